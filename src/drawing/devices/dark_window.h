// Whether windows are all but black, as they are in some high-contrast schemes.
#pragma once

#include "vxplatform/types.h"

// Every channel is below 32.
constexpr bool IsDark(COLORREF color) { return (color & 0xE0E0E0) == 0; }

// The first call starts following the colour manager's refreshes, until GDrawDevTermMod.
void WatchWindowColor();

bool IsWindowColorDark();
