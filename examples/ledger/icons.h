// The example's icons, 32 pixels square. The caller destroys each.
#pragma once

#include "vxplatform/graphics/images.h"

enum class IconShape { kBank, kPlus, kTick, kPrinter };

// `color` is 0xRRGGBB.
HICON MakeIcon(IconShape shape, uint32_t color);
