#pragma once

#include <map>
#include <vector>

#include "panelkit/form_definitions.h"
#include "vxhost/appearance.h"
#include "vxtools/core/imports/panelkit_forms.h"

struct FormObjTag {
  const Host::FormObjectDefinition& definition;
  HWND window;
  FormMgrTag& manager;
  Host::FormObjectLook look = {};
  uint32_t flags = 0;

  // Of a tab set.
  int16_t selectedTab = 0;
  std::map<int16_t, int16_t> tabOfShownObject = {};
};

struct FormMgrTag {
  std::vector<FormObjTag> objects;
};
