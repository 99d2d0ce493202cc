// The shape of the mouse pointer. Nothing draws it: an application that has a screen asks GetCursor.
#pragma once

#include "vxplatform/export.h"

enum class HCURSOR { kArrow, kWait };

// Answers the shape that it replaces.
VXPLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
VXPLATFORM_API HCURSOR GetCursor();
