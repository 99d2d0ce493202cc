// Small things to draw into the cell of a list or form: the host's icons, and outlines for debugging. The
// device is left as it was. When an argument or an icon is missing, a failed check is logged and nothing is
// drawn.
#pragma once

#include <cstdint>

#include "vxtools/drawing/device.h"
#include "vxtools/export.h"

// Any other kind is drawn as kCheckDot.
enum CheckMarkKind : int16_t {
  kCheckNone = 0,
  kCheckTick = 1,
  kCheckAsterisk = 2,
  kCheckCross = 3,
  kCheckDiamond = 4,
  kCheckBolt = 5,
  kCheckClock = 7,
  kCheckLock = 8,
  kCheckDot = 9,
  kCheckPlus = 12,
  kCheckMinus = 13,
};

// The mark, which is 12 pixels square, is centred in `rect` and clipped to it.
VXTOOLS_API void DrawCheckInRect(GDrawDeviceType* device, const RECT* rect, int16_t kind);

// Draws an icon of the main module, clipped to `rect`. It is centred vertically, and horizontally for
// kJustBottomCenter; for any other `just` it stands at the right. `width` and `height` then shift it to the
// right and down: by `width` at the right, and by half of each where it is centred.
VXTOOLS_API void DrawIconInRect(GDrawDeviceType* device, const RECT* rect, int16_t iconId, int16_t width,
                                int16_t height, VxEnumerations::FieldJustType just);
// At the right, with 7 for both.
VXTOOLS_API void DrawStatusIconInRect(GDrawDeviceType* device, const RECT* rect, int16_t iconId);

// Show where an object lies: as a blank box with a double frame, and as a label inside that. The last
// argument is not used.
VXTOOLS_API void ShowNibRect(GDrawDeviceType* device, const RECT* rect);
VXTOOLS_API void ShowNibText(GDrawDeviceType* device, const RECT* rect, const char* text, int16_t = 0);
