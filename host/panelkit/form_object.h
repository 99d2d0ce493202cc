#pragma once

#include "panelkit/form_definitions.h"
#include "vxhost/appearance.h"

struct FormObjTag {
  const Host::FormObjectDefinition& definition;
  HWND window;
  Host::FormObjectLook look = {};
};
