#include "vxtools/app/screen_colors.h"

#include <utility>

#include "vxplatform/graphics/display.h"
#include "vxtools/core/appearance.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/imports/capset_dib.h"
#include "vxtools/drawing/palette.h"
#include "vxtools/drawing/window_devices.h"

namespace {

enum ColorClass : uint8_t { kMonochrome = 1, kSixteenColors = 4, kManyColors = 8 };

constexpr int kPaletteBitmap = 1054;
constexpr COLORREF kChannelBits = 0x00FFFFFF;

bool InstallHostPalette() {
  HPALETTE palette = nullptr;
  LoadDibResource(GetVXWinInstance(), kPaletteBitmap, &palette);
  if (!palette) return false;

  // The colour manager only borrows it.
  static HPALETTE installed = nullptr;
  SetHVXPalette(palette);
  if (const HPALETTE earlier = std::exchange(installed, palette)) DeleteObject(earlier);
  return true;
}

ColorClass MeasureColorClass() {
  switch (GetDeviceCaps(GDrawTempDevice().GetDC(), NUMCOLORS)) {
    case 2: return kMonochrome;
    case 16: return kSixteenColors;
    default: return GetHVXPalette() || InstallHostPalette() ? kManyColors : kSixteenColors;
  }
}

}  // namespace

void ResetSystemColorCap() { VXGetSystemMetrics().pixelDepth = MeasureColorClass(); }

void ToggleSystemIsMono() {
  VXGetSystemMetrics().pixelDepth = SystemIsMono() ? MeasureColorClass() : kMonochrome;
}

void GetDefaultFormColours(GlueColorTag& first, GlueColorTag& second) {
  if (GlueIsHighContrastThemeOn()) {
    GetVeskColor(/*mono=*/false, CMGR_DEFTEXT, &first);
    GetVeskColor(/*mono=*/false, CMGR_FORMFACE, &second);
  } else {
    first = MakeGlueColor(0xF6, 0xF6, 0xF6);
    second = MakeGlueColor(0xEE, 0xEE, 0xEE);
  }
}

void GlueColorToPRColorRef(uint32_t* out, const GlueColorTag* color) {
  *out = GlueColorToColorRef(*color) & kChannelBits;
}

void PRColorRefToGlueColor(GlueColorTag* out, const uint32_t* colorRef) {
  GlueColorRefToColor(*colorRef, out);
}

void LogfontToPRLogfont(LOGFONTA* out, const LOGFONTA* in) { *out = *in; }
