/*
 * Fills the table of well-known colours and keeps it in step with the system's colours, the
 * desktop scheme and the skin. ColorMgrInitMod must run first, as it creates the ids that
 * ColorMgrUpdateColors later recolours in place. An update takes the system or scheme colours
 * first, then the colours derived from them, and only then rebuilds the fonts, notifies listeners
 * and refreshes the merged palette. ColorMgrTermMod releases fonts, colours and palette.
 */
#include "vxtools/drawing/color_manager.h"

#include <algorithm>

#include "drawing/colors/color_store.h"
#include "drawing/colors/merged_palette.h"
#include "drawing/colors/scheme.h"
#include "drawing/colors/well_known_colors.h"
#include "drawing/scoped_gdi.h"
#include "drawing/standard_fonts.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxtools/core/appearance.h"
#include "vxtools/core/imports/skin.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/imports/viewkit_appearance.h"

namespace {

constexpr GlueColorTag kLumatoggleButtonFace = Rgb(0xF0F0F0);
constexpr GlueColorTag kPowerbarGray = Rgb(0xEFEFEF);
constexpr GlueColorTag kToolbarGray = Rgb(0xE0E0E0);
constexpr GlueColorTag kWarmTint = Rgb(0xFFF7E8);
constexpr GlueColorTag kCoolTint = Rgb(0xF0F5FA);

// High-contrast schemes use it for disabled text.
constexpr GlueColorTag kPureGreen = Rgb(0x00FF00);

// A snapshot from the last ColorMgrUpdateColors, so IsStandardScheme does not see a system change
// before that runs.
constinit bool standardScheme = true;

bool IsPaletteDisplay() {
  const DesktopDC desktop;
  const int colors = GetDeviceCaps(desktop, NUMCOLORS);
  // NUMCOLORS is -1 for displays of more than 8 bits per pixel, which fails the lower bound.
  // Without a desktop DC the display is treated as a palette one, which turns the scheme off.
  return !desktop || (colors >= 1 && colors <= LOGPALETTE::kMaxEntries);
}

bool SystemColorsAreStandard() {
  // Window text that is not black rules out a standard scheme at once. With black text, a white
  // button face does so too, unless a skin is active.
  if (GetSysColor(COLOR_WINDOWTEXT) != RGB(0, 0, 0)) return false;
  const bool skinned = GlueIsLumatoggleSkinEnabled() && SkinManager() && SkinManager()->isSkinActive;
  return skinned || GetSysColor(COLOR_BTNFACE) != RGB(255, 255, 255);
}

GlueColorTag ThemedSystemColor(ColorId id, int systemColor) {
  if (GlueIsLumatoggleThemeEnabled()) {
    // These two ids are white under the theme whatever system colour their row names, so they must
    // be tested before the button face.
    if (id == CMGR_FORMFACE || id == CMGR_DEFBK) return kWhite;
    if (systemColor == COLOR_BTNFACE) return kLumatoggleButtonFace;
  }
  const GlueColorTag color = ToGlueColor(GetSysColor(systemColor));
  return id == CMGR_GRAYTEXT && color == kPureGreen ? ToGlueColor(GetSysColor(COLOR_BTNSHADOW)) : color;
}

void FollowSystemColors() {
  // A scheme's colours would be dithered on a palette display.
  const VXScheme* scheme = IsPaletteDisplay() ? nullptr : &VXScheme::GetCurrentDesktopScheme();
  for (const WellKnownColor& row : kWellKnownColors) {
    // Rows without a system colour keep the colour they were created with.
    if (!row.systemColor) continue;
    GlueColorTag color = ThemedSystemColor(row.id, *row.systemColor);
    const HBITMAP pattern = scheme ? scheme->GetPattern(row.id) : nullptr;
    // A pattern wins over a plain scheme colour. `color` already holds the system colour when the
    // scheme is asked.
    if (scheme && !pattern) scheme->GetRGBColor(row.id, &color);
    Colors().ResetWellKnownColor(row.id, color, pattern);
  }
}

// Keeps the track of a scroll bar apart from the buttons and the window beside it.
void AdjustScrollbarColor() {
  constexpr int kLift = 2;
  const COLORREF track = GetSysColor(COLOR_SCROLLBAR);
  COLORREF other = track;
  if (track == GetSysColor(COLOR_BTNFACE)) {
    other = GetSysColor(COLOR_BTNHIGHLIGHT);
  } else if (track == GetSysColor(COLOR_WINDOW)) {
    other = GetSysColor(COLOR_BTNFACE);
  }
  if (other == CLR_INVALID) other = track;

  const auto mixed = [&](BYTE (*channel)(COLORREF)) {
    // The mean of both colours, slightly lifted: a track of 240 beside a highlight of 255 gives
    // 247 + 2 = 249. Two channels of 255 would give 257, hence the cap. A track that matches
    // neither neighbour is mixed with itself and rises by 2.
    return std::min((channel(track) + channel(other)) / 2 + kLift, 255);
  };
  Colors().AdjustWellKnownColor(CMGR_SCROLLBAR,
                                ToGlueColor(RGB(mixed(GetRValue), mixed(GetGValue), mixed(GetBValue))));
}

// A pale colour that goes with `base`.
GlueColorTag DeriveTintColor(ColorId base, GlueColorTag gray) {
  constexpr int kLeastSpreadOfAHue = 3;
  const auto [red, green, blue] = GetResolvedColor(base);
  // Channels that are nearly equal have no hue to follow, so white or a neutral gray yields
  // `gray`.
  if (std::max({red, green, blue}) - std::min({red, green, blue}) < kLeastSpreadOfAHue) return gray;
  // Blue wins ties, so a base with equal green and blue above its red gets the cool tint.
  return blue >= green && blue >= red ? kCoolTint : kWarmTint;
}

void AdjustPowerbarAndIPMColors() {
  // GetResolvedColor supplies the base, so a pattern from the scheme is judged by its measured
  // average. This is why the scheme's colours must be in place before.
  Colors().AdjustWellKnownColor(CMGR_POWERBAR, DeriveTintColor(CMGR_OPENWINLISTFACE, kPowerbarGray));
  const GlueColorTag tint = DeriveTintColor(CMGR_FORMFACE, kToolbarGray);
  Colors().AdjustWellKnownColor(CMGR_INPRODMSGBK, tint);
  Colors().AdjustWellKnownColor(CMGR_FORMTOOLBARFACE, tint);
}

void PublishScreenConditions() {
  const bool largeFonts = IsSystemFontSizeLarge();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const std::pair<const char*, bool> conditions[] = {{"LargeFonts", largeFonts},
                                                     {"ScreenWidthGE800", width >= 800},
                                                     {"ScreenWidthGE1024", width >= 1024},
                                                     {"LowResolution", width < (largeFonts ? 1024 : 800)}};
  AConstrictorManager& manager = GetVXConstrictorManager();
  for (const auto& [name, holds] : conditions) manager.SetCondition(manager.RegisterCondition(name), holds);
}

}  // namespace

bool IsStandardScheme() { return standardScheme; }

void ColorMgrInitMod() {
  BuildStandardFonts();
  Colors().Clear();
  // Takes id 0. The rows that follow must then receive their own ids in table order, which works
  // only while the store is empty.
  CreateVeskColor(kBlack, MONO_BLACK);
  for (const WellKnownColor& row : kWellKnownColors) {
    VX_VERIFY_AS(CreateVeskColor(row.color, row.mono) == row.id, row.check);
  }
  ColorMgrUpdateColors();
  PublishScreenConditions();
}

void ColorMgrTermMod() {
  FreeAllFonts();
  Colors().Clear();
  AMergedPalette::Instance().ReleaseMerged();
}

void ColorMgrUpdateColors() {
  standardScheme = SystemColorsAreStandard();
  // Must precede the two adjustments, because it resets the rows that name a system colour and
  // would wipe out an adjusted value.
  FollowSystemColors();
  AdjustScrollbarColor();
  AdjustPowerbarAndIPMColors();
  if (StandardFontsExist()) BuildStandardFonts();
  // Listeners may read colours and fonts at once, so both are up to date by now.
  CNotifyColorAndFontChange().NotifyAll();
  AMergedPalette::Instance().Refresh();
}
