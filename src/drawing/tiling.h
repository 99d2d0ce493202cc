#pragma once

#include "vxplatform/graphics/handles.h"

// Covers `rect` with copies of `tile`, laid so that the point (0, 0) shows the tile's pixel at `offset`.
void TileBitmap(HDC dc, const RECT& rect, HBITMAP tile, POINT offset = {});
