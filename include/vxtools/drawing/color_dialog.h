// Letting the user choose a colour.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/core/color.h"
#include "vxtools/export.h"

// True, with `color` replaced, only when the user confirms a different colour. The dialog's sixteen custom
// colours are read from the data ini file and written back, even if it is cancelled.
VXTOOLS_API bool ChooseVeskColor(HWND owner, GlueColorTag* color);
