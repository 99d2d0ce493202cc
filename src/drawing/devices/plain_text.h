#pragma once

#include "vxtools/drawing/device.h"

// DrawTextA for GDOBJ_TEXT and DrawTextW for GDOBJ_WIDETEXT, as far as the system can draw wide text.
int16_t DrawPlainText(HDC dc, GDObjType type, const void* text, int count, RECT* rect, UINT format);
