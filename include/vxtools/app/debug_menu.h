// The menus for the application's developers.
#pragma once

#include "vxtools/export.h"

// Whether the environment variable VESK is "ON", in any case.
VXTOOLS_API bool UtilInVeskLand();

// Adds a separator and the debug menu to the main menu. The extension's menu follows if UtilInVeskLand, or if
// [TivraExtension] TivraExtensionLoad of the data ini file is not 0; that is settled at the first call.
VXTOOLS_API void UtilAddDebugMenu();
