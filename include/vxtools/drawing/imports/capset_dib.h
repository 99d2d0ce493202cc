// Capset's device-independent bitmaps. A `dib` is the address of a packed one.
#pragma once

#include "vxplatform/graphics/images.h"
#include "vxtools/export.h"

// The header, with a positive height whichever way the rows run. False for null.
VXTOOLS_IMPORT bool DibInfo(const void* dib, BITMAPINFOHEADER* header);

// Copies the part whose top left is (sourceX, sourceY).
VXTOOLS_IMPORT bool DibBlt(HDC dc, int x, int y, int width, int height, const void* dib, int sourceX,
                           int sourceY);

// The bitmap `id` among a module's resources, which keeps it; null when it is missing or too short for its
// colour table. `*palette` is a new palette of that table, for the caller to delete, or null without one.
VXTOOLS_IMPORT const void* LoadDibResource(HINSTANCE module, int id, HPALETTE* palette);
