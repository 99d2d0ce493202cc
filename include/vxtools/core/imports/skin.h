// The skin framework, which may draw the frames of windows in place of the system.
#pragma once

#include "vxtools/export.h"

struct SkinManagerState {
  bool isSkinActive = false;
};

// Null when the framework is not running.
VXTOOLS_IMPORT const SkinManagerState* SkinManager();
