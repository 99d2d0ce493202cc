// What the forms look like.
#pragma once

#include <span>

#include "vxplatform/types.h"

namespace Host {

enum class FormObjectKind { kLabel, kEdit, kButton, kTabSet };

struct FormObjectDefinition {
  int16_t id;
  FormObjectKind kind;
  const char* caption;
  RECT rect;
};

struct FormDefinition {
  SIZE size;
  std::span<const FormObjectDefinition> objects;
};

// Null when the module has no such form.
const FormDefinition* FindFormDefinition(HINSTANCE module, int16_t formId);

}  // namespace Host
