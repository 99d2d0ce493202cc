// What the main module's forms look like.
#pragma once

#include "vxtools/app/imports/panelkit_definitions.h"

namespace Host {

// Null when the module has no such form.
const FormDefinition* FindFormDefinition(HINSTANCE module, int16_t formId);

}  // namespace Host
