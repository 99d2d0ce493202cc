// The switches that decide how the application looks. Those from the data ini file are read at their first
// use and keep that value for the life of the process.
#pragma once

#include "vxtools/export.h"

// [ACCESSIBILITY] VXACCESSIBILITY is 1.
VXTOOLS_API bool GlueIsAccessibiltyEnabled();

// The system's high-contrast setting, as it is now.
VXTOOLS_API bool GlueIsHighContrastThemeOn();

// The three parts of the Lumatoggle look, each on unless its key in [UIREFRESH] says otherwise. The theme
// gives way to accessibility and to high contrast, and the skin needs the theme.
VXTOOLS_API bool GlueIsLumatoggleFontEnabled();
VXTOOLS_API bool GlueIsLumatoggleThemeEnabled();
VXTOOLS_API bool GlueIsLumatoggleSkinEnabled();

// Turns the skin off for the rest of the process.
VXTOOLS_API void GlueSetLumatoggleDisabled();

// Whether the screen is at the other end of a network, where elaborate drawing is slow.
VXTOOLS_API bool IsRemoteSessionOn();
