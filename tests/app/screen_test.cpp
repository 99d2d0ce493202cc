/*
 * Checks the screen's colour class and form colours, and the marks, icons and debug outlines drawn
 * on it. Drawing goes through a GDrawNativeDevice onto an in-memory Sheet, whose pixels or ink
 * bounds are then compared with exact values. The colour tests change the simulated display or
 * theme first and then have the colour state refreshed before they read it.
 */
#include <gmock/gmock.h>

#include <set>

#include "support/pictures.h"
#include "support/recorders.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/module.h"
#include "vxplatform/rectangle.h"
#include "vxtools/app/marks.h"
#include "vxtools/app/screen_colors.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/palette.h"
#include "vxtools/drawing/window_devices.h"

namespace {

using Support::Sheet;
using namespace VxEnumerations;

// A box of 8 by 2 pixels, 2 from the left of the icon and 5 from its top.
constexpr int16_t kMinusIcon = 1136;

// Keeps the colour manager initialised for the length of a test and records events, so that a test
// can look for failed checks.
class Screen : public testing::Test {
 protected:
  Screen() { ColorMgrInitMod(); }
  ~Screen() override { ColorMgrTermMod(); }

  // Returns the bounds of what was drawn on a blank 100 by 100 sheet. It also requires the clip
  // box to be the whole sheet afterwards, so a drawing function that clips has to undo it.
  template <class Draw>
  RECT InkOf(Draw draw) {
    const Sheet sheet(100, 100);
    GDrawNativeDevice device(sheet);
    draw(&device);
    RECT clip;
    device.GetClipBox(&clip);
    EXPECT_EQ(clip, (RECT{0, 0, 100, 100}));
    return sheet.Ink();
  }

  Support::EventRecorder log;
};

TEST_F(Screen, TheColorClassIsMeasuredAndCanBeToggled) {
  for (const auto& [bits, colorClass] : {std::pair{1, 1}, {4, 4}, {8, 8}, {32, 8}}) {
    Platform::SetDisplayMode({.bitsPerPixel = bits});
    // The class is measured again only after this reset. A depth of 32 bits counts as class 8, the
    // one class here that has a palette.
    ResetSystemColorCap();
    EXPECT_EQ(GlueGetPixelDepth(), colorClass);
    EXPECT_EQ(GetHVXPalette() != nullptr, colorClass == 8);
  }
  ToggleSystemIsMono();
  EXPECT_TRUE(SystemIsMono());
  ToggleSystemIsMono();
  EXPECT_EQ(GlueGetPixelDepth(), 8);

  const GlueColorTag color = MakeGlueColor(1, 2, 3);
  uint32_t printed = 0;
  GlueColorToPRColorRef(&printed, &color);
  // The screen conversion may alter a colour, but the one for printing has to keep 1, 2, 3
  // exactly.
  EXPECT_NE(GlueColorToColorRef(color), RGB(1, 2, 3));
  EXPECT_EQ(printed, RGB(1, 2, 3));
}

TEST_F(Screen, WithoutAPaletteThereAreSixteenColors) {
  Platform::AddResource(GetVXWinInstance(), MAKEINTRESOURCEA(1054), MAKEINTRESOURCEA(RT_BITMAP),
                        Support::PackedDibOf({"r"}));
  ResetSystemColorCap();
  EXPECT_EQ(GlueGetPixelDepth(), 4);
}

TEST_F(Screen, FormsFollowAHighContrastTheme) {
  GlueColorTag first, second, face;
  GetDefaultFormColours(first, second);
  EXPECT_EQ(first, (GlueColorTag{0xF6F6, 0xF6F6, 0xF6F6}));
  EXPECT_EQ(second, (GlueColorTag{0xEEEE, 0xEEEE, 0xEEEE}));

  HIGHCONTRASTA theme{.dwFlags = HCF_HIGHCONTRASTON};
  SystemParametersInfoA(SPI_SETHIGHCONTRAST, sizeof theme, &theme, 0);
  Platform::SetSystemColor(COLOR_WINDOWTEXT, RGB(255, 255, 0));
  // The theme and the system colour are both set before the colour manager is told to take them
  // over.
  ColorMgrUpdateColors();
  GetDefaultFormColours(first, second);
  GetVeskColor(false, CMGR_FORMFACE, &face);
  EXPECT_EQ(first, MakeGlueColor(255, 255, 0));
  EXPECT_EQ(second, face);
}

TEST_F(Screen, EachKindOfCheckHasItsOwnMark) {
  const auto pixelsOf = [](int16_t kind) {
    const Sheet sheet(12, 12);
    GDrawNativeDevice device(sheet);
    const RECT cell = {0, 0, 12, 12};
    DrawCheckInRect(&device, &cell, kind);
    return sheet.Pixels();
  };
  std::set<std::vector<COLORREF>> marks;
  // An insertion fails when an earlier kind produced the same pixels, so the set proves that the
  // marks differ.
  for (const int16_t kind : {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 13})
    EXPECT_TRUE(marks.insert(pixelsOf(kind)).second) << kind;
  for (const int16_t kind : {6, 10, 14, -1}) EXPECT_EQ(pixelsOf(kind), pixelsOf(kCheckDot));
  EXPECT_EQ(pixelsOf(kCheckNone), Sheet(12, 12).Pixels());
}

TEST_F(Screen, IconsArePlacedAndClipped) {
  const RECT cell = {20, 30, 70, 71}, narrow = {20, 30, 24, 71};
  // The figures fit a centred mark of 12 by 12: (50 - 12) / 2 puts its left at 39 and (41 - 12) /
  // 2, rounded down, its top at 44. The box inside it then starts at 41, 49. In the narrow cell
  // the mark would start at 16, and the box from 18 to 26 is cut to 20 to 24.
  EXPECT_EQ(InkOf([&](auto* d) { DrawCheckInRect(d, &cell, kCheckMinus); }), (RECT{41, 49, 49, 51}));
  EXPECT_EQ(InkOf([&](auto* d) { DrawCheckInRect(d, &narrow, kCheckMinus); }), (RECT{20, 49, 24, 51}));
  EXPECT_EQ(InkOf([&](auto* d) { DrawIconInRect(d, &cell, kMinusIcon, 10, 12, kJustBottomCenter); }),
            (RECT{36, 45, 44, 47}));
  EXPECT_EQ(InkOf([&](auto* d) { DrawStatusIconInRect(d, &cell, kMinusIcon); }), (RECT{47, 43, 55, 45}));

  EXPECT_EQ(InkOf([&](auto* d) { DrawStatusIconInRect(d, &cell, 9); }), RECT{});
  EXPECT_EQ(InkOf([&](auto* d) { DrawStatusIconInRect(d, nullptr, kMinusIcon); }), RECT{});
  // InkOf supplies a device of its own, so the null device needs a direct call.
  DrawStatusIconInRect(nullptr, &cell, kMinusIcon);
  for (const char* check : {"hIcon", "rect", "theDevice"}) EXPECT_TRUE(log.HasFailedCheck(check)) << check;
}

TEST_F(Screen, DebugOutlinesLeaveTheDeviceAsItWas) {
  const Sheet sheet(Support::Sketch(40, std::string(80, 'r')));
  GDrawNativeDevice device(sheet);
  device.SetFG(CMGR_BLUE);
  const HFONT font = device.GetFont();
  const RECT box = {1, 1, 79, 39};
  ShowNibRect(&device, &box);
  ShowNibText(&device, &box, "42");

  EXPECT_EQ(device.GetFG(), CMGR_BLUE);
  EXPECT_EQ(device.GetFont(), font);
  const COLORREF frame = GlueColorIdToColorRef(CMGR_WINDOW_FRAME);
  // Along row 20, the pixel outside the box stays red, two pixels of frame follow and the inside
  // is white.
  EXPECT_THAT(Support::PixelsOf(sheet, {0, 20, 4, 21}),
              testing::ElementsAre(Support::kRed, frame, frame, Support::kWhite));
  // The search starts inside the frame, so the ink it finds is the text, which has to sit at the
  // lower right.
  const RECT label = Support::InkBounds(sheet, {3, 3, 77, 37});
  EXPECT_GT(label.left, 55);
  EXPECT_GT(label.top, 18);
}

}  // namespace
