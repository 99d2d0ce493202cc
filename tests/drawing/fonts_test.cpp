/*
 * Checks how fonts are chosen, cached, scaled to the display and measured. Handles are compared to
 * show that a font is shared, and DescriptionOf reads a font back to show what was really made.
 * Most tests use the common fixture, which starts the colour manager beforehand and afterwards
 * expects every graphics object to be gone. The test of the system font writes its setting first
 * and then starts the colour manager itself.
 */
#include "vxtools/drawing/fonts.h"

#include "drawing/drawing_fixture.h"

namespace {

LOGFONTA DescriptionOf(HFONT font) {
  // Zeroed first, so a handle that cannot be read gives an empty description.
  LOGFONTA description = {};
  GetObjectA(font, sizeof description, &description);
  return description;
}

using FontTest = DrawingTest;

TEST_F(FontTest, TheStandardFontsComeFromOneCache) {
  EXPECT_STREQ(GetDefFontName(), "Arial");
  EXPECT_TRUE(IsVXUsingTrueTypeFont());
  EXPECT_EQ(GetFontMetricsPlain().height, 15);
  EXPECT_EQ(GetFontMetricsBold().ascent + GetFontMetricsBold().descent, 15);
  // Equal handles mean that asking by size and style finds the very font that the named getter
  // returns.
  EXPECT_EQ(GlueGetFont(kLumatoggleFontSize, FW_NORMAL, kFontUnderline), GetVeskFontUnderline());
  EXPECT_EQ(GlueGetFont(kLumatoggleFontSize, FW_NORMAL, kFontItalic), GetVeskFontItalic());
  EXPECT_EQ(GetVeskFontButtons(1), GetVeskFontBold());
  const LOGFONTA both = DescriptionOf(GlueGetFont(kLumatoggleFontSize, FW_NORMAL, kFontItalicUnderline));
  EXPECT_TRUE(both.lfItalic && both.lfUnderline);

  const HFONT plain = GetVeskFontPlain();
  // A change of colours must not make the fonts anew, or handles already in use would go stale.
  ColorMgrUpdateColors();
  EXPECT_EQ(GDrawDefaultFont(), plain);

  // From here on no object can be made. Size 30 has not been asked for before, so it needs a new
  // font and falls back on a stock one.
  const ScarceObjects none(0);
  EXPECT_EQ(GlueGetFont(LumatoggleFontSize{30}, FW_NORMAL, kFontPlain), GetStockFont(ANSI_VAR_FONT));
}

TEST_F(FontTest, EachStandardFontHasItsFaceSizeAndWeight) {
  const struct {
    HFONT font;
    LONG weight;
    bool italic, underline;
  } cases[] = {
      {GetVeskFontPlain(), FW_NORMAL, false, false},    {GetVeskFontBold(), FW_BOLD, false, false},
      {GetVeskFontItalic(), FW_NORMAL, true, false},    {GetVeskFontUnderline(), FW_NORMAL, false, true},
      {GetVeskFontButtons(0), FW_NORMAL, false, false}, {GetVeskFontButtons(1), FW_BOLD, false, false}};
  for (const auto& [font, weight, italic, underline] : cases) {
    const LOGFONTA description = DescriptionOf(font);
    EXPECT_STREQ(description.lfFaceName, "Arial");
    EXPECT_EQ(description.lfHeight, 15);  // 11 points at 96 pixels an inch
    EXPECT_EQ(description.lfWeight, weight);
    EXPECT_EQ(description.lfItalic != 0, italic);
    EXPECT_EQ(description.lfUnderline != 0, underline);
    EXPECT_EQ(description.lfQuality, PROOF_QUALITY);
  }
  // The button fonts are the plain and bold fonts themselves, and the bold twin of the plain font
  // is that same shared one.
  EXPECT_EQ(GetVeskFontButtons(0), GetVeskFontPlain());
  EXPECT_EQ(GetCustomBoldFont(GetVeskFontButtons(0)), GetVeskFontButtons(1));
}

TEST_F(FontTest, ADoubtfulAverageWidthIsMeasuredOnTheSamples) {
  int measured = 0;
  // The two figures are close, so it takes many sizes to find some at which they round apart.
  for (int dpi = 96; dpi < 3200; dpi += 100) {
    Platform::SetDisplayMode({.pixelsPerInch = dpi});
    // Restarting the colour manager makes the fonts and their metrics anew for the resolution just
    // set.
    ColorMgrTermMod();
    ColorMgrInitMod();
    GDrawTempDevice device;
    device.SetFont(GetVeskFontPlain());
    TEXTMETRICA metrics;
    device.GetTextMetricsA(&metrics);
    // The samples have 61 + 73 = 134 characters, so the width divided by 134 is their mean.
    const int width = device.stringwidth(
        "Posting Status11/22/97Ned ParvoIvor TamblaneHi Mom 1234567890"
        "A Random Sentence With Some Average Small Characters and Only a Few Caps.");
    // An average below half the widest character is not believed, and the measured mean takes its
    // place.
    const bool doubtful = metrics.tmAveCharWidth < metrics.tmMaxCharWidth / 2;
    EXPECT_NEAR(GetFontMetricsPlain().averageWidth, doubtful ? width / 134.0 : metrics.tmAveCharWidth, 0.5);
    measured += GetFontMetricsPlain().averageWidth != metrics.tmAveCharWidth;
  }
  // Without at least one size where the two figures differ, the loop would pass even if nothing
  // were ever measured.
  EXPECT_GT(measured, 0);
}

TEST(SystemFontTest, ServesWhenTheLumatoggleFontIsOff) {
  WriteSetting("UIREFRESH", "LumatoggleFont", "0");
  ColorMgrInitMod();
  const LOGFONTA system = DescriptionOf(GetStockFont(DEFAULT_GUI_FONT));
  const LOGFONTA bold = DescriptionOf(GetVeskFontBold());
  EXPECT_STREQ(GetDefFontName(), system.lfFaceName);
  EXPECT_EQ(bold.lfHeight, system.lfHeight);
  EXPECT_EQ(bold.lfWeight, FW_BOLD);
  EXPECT_TRUE(DescriptionOf(GetVeskFontUnderline()).lfUnderline);
}

TEST_F(FontTest, PointsAreRoundedToPixelsButAnExactHalfStays) {
  const struct {
    // Pixels are points * dpi / 72: 11 at 96 is 14.67 and gives 15, while 9 at 100 is 12.5 and
    // gives 12. A negative height keeps its sign and rounds alike.
    int points, dpi, pixels;
  } cases[] = {{11, 96, 15}, {9, 96, 12}, {11, 120, 18}, {-11, 96, -15}, {9, 100, 12}, {-9, 100, -12}};
  for (const auto& [points, dpi, pixels] : cases) {
    Platform::SetDisplayMode({.pixelsPerInch = dpi});
    LOGFONTA description = {.lfHeight = points};
    const HFONT font = GDrawCreateFont(&description);
    EXPECT_EQ(DescriptionOf(font).lfHeight, pixels);
    // The caller's height stays in points, but the quality is written into the caller's
    // description.
    EXPECT_EQ(description.lfHeight, points);
    EXPECT_EQ(description.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(IsSystemFontSizeLarge(), dpi > 96);
    DeleteObject(font);
  }
}

TEST_F(FontTest, ACustomFontAndItsTwinAreMadeOnce) {
  const size_t before = Platform::GraphicsObjectCount();
  LOGFONTA description = {.lfHeight = 18, .lfWeight = 300, .lfFaceName = "Times New Roman"};
  const HFONT font = CreateCustomFont(&description);
  EXPECT_EQ(CreateCustomFont(&description), font);
  // The first call makes the font and its bold twin, the second nothing. Neither is deleted here,
  // as the colour manager frees them when it ends.
  EXPECT_EQ(Platform::GraphicsObjectCount(), before + 2);
  EXPECT_EQ(description.lfWeight, 300);

  const LOGFONTA twin = DescriptionOf(GetCustomBoldFont(font));
  EXPECT_EQ(twin.lfWeight, FW_BOLD);
  // 18 points * 96 / 72 = 24 pixels.
  EXPECT_EQ(twin.lfHeight, 24);
  EXPECT_EQ(GetCustomBoldFont(GetVeskFontItalic()), GetVeskFontBold());
}

}  // namespace
