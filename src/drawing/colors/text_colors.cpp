/*
 * Chooses text colours that can be read on their background and gives them to form objects or a
 * device. In a standard scheme SetFormTextColor and SetTextColorForUnknownBackground keep the
 * caller's colour; otherwise a known background goes to ColorOfText, and an unknown one is judged
 * from a pixel already drawn. Contrast is measured by brightness, so a difference in hue alone
 * does not count.
 */
#include "vxtools/drawing/text_colors.h"

#include "drawing/colors/color_store.h"
#include "drawing/colors/scheme.h"
#include "vxbasekit/bal_type.h"
#include "vxplatform/graphics/shapes.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/device.h"
#include "vxtools/drawing/imports/panelkit_objects.h"

namespace {

// Brightness is the sum of the three 8-bit channels.
constexpr int kFullBrightness = 3 * 255;
constexpr int kMidGray = 3 * 128;
constexpr int kBrightestDark = 3 * 127;

// Light text needs more contrast than dark text does.
constexpr int kTooLittleDarker = 192;
constexpr int kTooLittleLighter = 384;

// The shift keeps the high byte of a 16-bit channel: 0xFFFF gives 255, so white comes to 765.
int Brightness(GlueColorTag color) { return (color.red >> 8) + (color.green >> 8) + (color.blue >> 8); }
int Brightness(int id) { return Brightness(GetResolvedColor(static_cast<ColorId>(id))); }

bool StandsOut(int text, int background) {
  // Black on mid gray is 384 darker and passes; white on it is 381 lighter and fails.
  const int lighter = Brightness(text) - Brightness(background);
  return lighter > kTooLittleLighter || -lighter > kTooLittleDarker;
}

// Black for a light colour and white for a dark one.
ColorId FarthestFrom(int id) { return Brightness(id) > kMidGray ? kColorBlack : kColorWhite; }

void SetTextColor(FormObjTag* object, const GlueColorTag& color) {
  FormObjSetColor(object, &color, MONO_BLACK, nullptr, MONO_WHITE);
}

void SetTextColor(FormObjTag* object, int id) {
  GlueColorTag color;
  GetVeskColor(false, static_cast<ColorId>(id), &color);
  SetTextColor(object, color);
}

GlueColorTag ColorDrawnAt(const GDrawDeviceType& device, const RECT& rect) {
  COLORREF pixel = GetPixel(device.GetDC(), rect.left + 1, rect.top + 1);
  // GetPixel fails outside the clipping region, so the corner of what is visible is read instead.
  if (pixel == CLR_INVALID) {
    RECT visible = {};
    device.GetClipBox(&visible);
    pixel = GetPixel(device.GetDC(), visible.left, visible.top);
  }
  return ToGlueColor(pixel);
}

int ReadableOnWhatIsDrawn(const GDrawDeviceType& device, const RECT& rect, int id) {
  if (IsStandardScheme()) return id;
  if (device.IsMono()) return id == CMGR_DEFTEXT ? kColorBlack : id;

  const GlueColorTag background = ColorDrawnAt(device, rect);
  if (const ColorId known = FindExactColorId(background); known > 0) return ColorOfText(known, id);
  const bool lightBackground = Brightness(background) > kBrightestDark;
  const bool lightText = Brightness(id) > kBrightestDark;
  // Gray 127 sums to 381 and is dark, gray 128 to 384 and is light. Text on the other side from
  // its background is kept.
  if (lightBackground != lightText) return id;
  return lightBackground ? kColorBlack : kColorWhite;
}

}  // namespace

int ColorOfText(int background, int text) {
  if (background == kColorNone || text == kColorNone) return text;
  const int brightness = Brightness(text);
  // A caller's own pair of colours is left alone, unless its text is pure black or white and has
  // to pass StandsOut.
  const bool bothChosen = background >= kFirstCallerColor && text >= kFirstCallerColor;
  if ((bothChosen && brightness > 0 && brightness < kFullBrightness) || StandsOut(text, background))
    return text;

  switch (text) {
    case CMGR_DKGRAY: return CMGR_LTGRAY;
    case CMGR_LTGRAY: return CMGR_DKGRAY;
    // The text is close to its background in brightness here, so what is far from one is far from
    // the other: 600 on white differs by 165 and becomes black.
    default: return FarthestFrom(text);
  }
}

void SetColorForBalance(FormObjTag* object, const BalType& amount) {
  const bool reversed = FormObjGetAmountFlags(object) & kAmountSignReversed;
  // A positive amount with the reversed flag gives true != true, and so is red.
  const bool inTheBlack = amount.IsPositive() != reversed;
  SetTextColor(object, inTheBlack ? ColorOfText(FormObjGetBackground(object), CMGR_DEFTEXT) : int{CMGR_RED});
}

void SetFormTextColor(FormObjTag* object, int id) {
  SetTextColor(object, IsStandardScheme() ? id : ColorOfText(FormObjGetBackground(object), id));
}

void SetFormTextColor(FormObjTag* object, GlueColorTag color) {
  // An id of 0 leads to the exact colour below.
  const int id = IsStandardScheme() ? 0 : FindExactColorId(color);
  if (id > 0) {
    SetFormTextColor(object, id);
  } else {
    SetTextColor(object, color);
  }
}

int SetTextColorForUnknownBackground(GDrawDeviceType* device, const RECT* rect, int id) {
  return device->SetFG(static_cast<ColorId>(ReadableOnWhatIsDrawn(*device, *rect, id)));
}
