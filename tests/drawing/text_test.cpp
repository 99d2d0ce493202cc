/*
 * Tests text drawing mostly by comparison: a call draws into one canvas, DrawTextA draws the
 * expected text into another, and the pixels must be equal. Widths are given in cells of a
 * fixed-width font, so a case can say how many characters fit. Placement and clipping are read
 * from the box of painted pixels instead, and measuring from returned numbers. The conversions
 * between narrow and wide text need no canvas.
 */
#include "drawing/drawing_fixture.h"
#include "vxbasekit/resources.h"
#include "vxhost/appearance.h"
#include "vxplatform/version.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/wide_text.h"

namespace {

using namespace VxEnumerations;

// The font is made with the fixture object and deleted in TearDown; cell is valid once SetUp has
// measured an x in that font.
class TextTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    GDrawTempDevice device;
    device.SetFont(font);
    cell = {device.stringwidth("x"), device.TextHeight("x")};
  }

  void TearDown() override {
    DeleteObject(font);
    DrawingTest::TearDown();
  }

  // What `draw` puts into a rectangle of the given width, in the fixed-width font.
  std::vector<COLORREF> Drawn(int width, const std::function<void(Canvas&, RECT*)>& draw) const {
    // One column more than the rectangle, so that drawing past its right edge shows up in a
    // comparison.
    Canvas canvas(width + 1, cell.cy);
    canvas.SetFont(font);
    RECT rect = {0, 0, width, cell.cy};
    draw(canvas, &rect);
    return canvas.Pixels();
  }

  // Holds if DrawTextClip leaves the same pixels as the expected text does. The returned height is
  // checked on the way: one cell, or 0 when nothing is expected.
  bool ClipsTo(const std::string& text, int width, DTClipTag clip, const std::string& expected) const {
    return Drawn(width, [&](Canvas& canvas, RECT* rect) {
             EXPECT_EQ(canvas.DrawTextClip(text.c_str(), -1, rect, DT_SINGLELINE, clip),
                       expected.empty() ? 0 : cell.cy);
           }) == Drawn(width, [&](Canvas& canvas, RECT* rect) {
             canvas.DrawTextA(expected.c_str(), -1, rect, 0);
           });
  }

  HFONT font = FixedWidthFont();
  SIZE cell;
};

TEST_F(TextTest, ClippingKeepsTheEndThatIsAskedFor) {
  // Twelve letters meet different widths. With an ellipsis, eight columns hold four letters and
  // three dots, one column staying free, and four columns hold nothing.
  const struct {
    int columns;
    DTClipTag clip;
    const char* expected;
  } cases[] = {{12, kClipAsterisks, "abcdefghijkl"},
               {8, kClipEllipsisLast, "abcd..."},
               {8, kClipEllipsisFirst, "...ijkl"},
               {8, kClipEllipsisMiddle, "ab...kl"},
               {7, kClipAsterisks, "*******"},
               {4, kClipEllipsisLast, ""},
               {0, kClipAsterisks, ""},
               {8, DTClipTag{4}, ""}};
  for (const auto& [columns, clip, expected] : cases) {
    EXPECT_TRUE(ClipsTo("abcdefghijkl", columns * cell.cx, clip, expected)) << columns << ' ' << clip;
  }
  EXPECT_TRUE(ClipsTo("abcdefghijkl", 9 * cell.cx - 1, kClipEllipsisLast, "abcde...")) << "it may overshoot";
}

TEST_F(TextTest, AShortenedTextHasItsLimits) {
  // The two ends differ, which shows the one that was kept. There is room for 300 columns, yet the
  // result stops at 217 characters with an ellipsis, 214 + 3 or 105 + 3 + 109, and at 209
  // asterisks.
  const std::string text = "<" + std::string(398, '-') + ">";
  const int width = 300 * cell.cx;
  EXPECT_TRUE(ClipsTo(text, width, kClipEllipsisLast, text.substr(0, 214) + "..."));
  EXPECT_TRUE(ClipsTo(text, width, kClipEllipsisFirst, "..." + text.substr(400 - 214)));
  EXPECT_TRUE(
      ClipsTo(text, width, kClipEllipsisMiddle, text.substr(0, 105) + "..." + text.substr(400 - 109)));
  EXPECT_TRUE(ClipsTo(text, width, kClipAsterisks, std::string(209, '*')));

  // The ellipsis is taken from a string list, and a long one is itself cut. This comes last
  // because the new text would spoil the comparisons above.
  Util::AddStringList(GetVXWinInstance(), kPunctuationList, {{PunctuationTexts::kEllipsis, "[and so on]"}});
  EXPECT_TRUE(ClipsTo(text, 10 * cell.cx, kClipEllipsisLast, "<-[and so"));
}

TEST_F(TextTest, EachJustificationHasItsPlace) {
  const LONG right = 100 - 2 * cell.cx, bottom = 40 - cell.cy;
  // Values 0 to 2 sit at the bottom and 5 to 7 at half height, from left to right; 99 ends up
  // bottom right.
  const std::pair<int, POINT> cases[] = {
      {0, {0, bottom}},     {1, {right / 2, bottom}},     {2, {right, bottom}},
      {5, {0, bottom / 2}}, {6, {right / 2, bottom / 2}}, {7, {right, bottom / 2}},
      {99, {right, bottom}}};
  for (const auto& [just, corner] : cases) {
    Canvas canvas(100, 40);
    canvas.SetFont(font);
    // The opaque background turns the cells of both characters into ink, so the ink's box gives
    // the exact place and shows that the ampersand takes up a cell.
    canvas.SetBK(CMGR_RED);
    canvas.SetBkMode(OPAQUE);
    RECT rect = {0, 0, 100, 40};
    canvas.TextInBox(&rect, FieldJustType{just}, "&-");
    EXPECT_EQ(canvas.Ink(), (RECT{corner.x, corner.y, corner.x + 2 * cell.cx, corner.y + cell.cy})) << just;
    EXPECT_EQ(GetTextAlign(canvas), 25u);
  }
  EXPECT_EQ(Drawn(5 * cell.cx,
                  [](Canvas& c, RECT* r) { c.TextInBox(r, kJustBottomLeft, "abcdefg", nullptr, true); }),
            Drawn(5 * cell.cx, [](Canvas& c, RECT* r) { c.DrawTextA("ab...", -1, r, 0); }));
}

TEST_F(TextTest, TextStaysInItsRectangleUnlessToldNotTo) {
  for (const UINT format :
       {UINT{DT_CENTER}, UINT{DT_RIGHT | DT_VCENTER | DT_SINGLELINE}, UINT{DT_WORDBREAK}}) {
    for (const bool clipped : {true, false}) {
      Canvas canvas(12 * cell.cx, 3 * cell.cy);
      canvas.SetFont(font);
      // Three columns wide and 6 pixels less high than a line, so eight letters spill over on both
      // axes. Centred, they would reach from column 1.5 to 9.5.
      RECT rect = {4 * cell.cx, cell.cy + 3, 7 * cell.cx, 2 * cell.cy - 3};
      const RECT box = rect;
      canvas.SetBK(CMGR_RED);
      canvas.SetBkMode(OPAQUE);
      canvas.DrawTextA("MMMMMMMM", -1, &rect, format | (clipped ? 0 : DT_NOCLIP));
      RECT ink = canvas.Ink(), within;
      IntersectRect(&within, &ink, &box);
      EXPECT_EQ(within == ink, clipped) << format;
      EXPECT_EQ(within, box) << format;
    }
  }
}

TEST_F(TextTest, WideAndThemedTextLookLikePlainText) {
  // The literals are split because a hex escape would take the 5 as a further digit. Byte 0x80 is
  // the euro sign in code page 1252, U+20AC in the wide text.
  const auto plain = Drawn(60, [](Canvas& c, RECT* r) {
    c.SetFG(CMGR_RED);
    c.DrawTextA(
        "\x80"
        "5",
        -1, r, 0);
  });
  const auto wide = [](Canvas& c, RECT* r) {
    c.SetFG(CMGR_RED);
    EXPECT_GT(c.DrawTextW(L"\x20AC"
                          "5!",
                          2, r, 0),
              0);
  };
  EXPECT_EQ(Drawn(60, wide), plain);
  Platform::SetSystemVersion({3, 51});
  EXPECT_EQ(Drawn(60, wide), plain);

  // The red comes from the theme's entry for 4 and 2, as no foreground is set below. The themed
  // call returns 0 and draws both characters although its count is 1.
  const VisualTheme theme = {{{{4, 2}, kRed}}};
  GDrawStyleInfoType style = {&theme, 4, 2};
  EXPECT_EQ(Drawn(60,
                  [&](Canvas& c, RECT* r) {
                    EXPECT_EQ(c.DrawTextA("\x80"
                                          "5",
                                          1, r, 0, &style),
                              0);
                  }),
            plain);
}

TEST_F(TextTest, StringsFollowOneAnotherOnTheBaseline) {
  EXPECT_EQ(Drawn(60,
                  [](Canvas& c, RECT*) {
                    int16_t ascent;
                    c.GetFontInfo(&ascent, nullptr, nullptr, nullptr, nullptr, nullptr);
                    // A baseline one ascent down puts the top of the line at 0, where DrawTextA
                    // starts; the second string goes on where the first ended.
                    c.MoveTo(0, ascent);
                    c.DrawString("ab");
                    c.DrawString("cd");
                  }),
            Drawn(60, [](Canvas& c, RECT* r) { c.DrawTextA("abcd", -1, r, 0); }));
}

TEST_F(TextTest, Measuring) {
  Canvas canvas(1, 1);
  EXPECT_EQ(canvas.TextExtent("abc", font), cell.cy << 16 | 3 * cell.cx);
  const int pixels = 40 * GetFontMetricsPlain().averageWidth / 4;
  EXPECT_EQ(canvas.TextExtentConsideringFont(std::string(99, 'x').c_str(), 40, font), pixels / cell.cx);
  // Measuring with a font that is passed in must not change the selected one, so this is checked
  // before SetFont.
  EXPECT_EQ(canvas.GetFont(), GetVeskFontPlain());

  canvas.SetFont(font);
  EXPECT_EQ(canvas.TextWidth("abc", 2), 2 * cell.cx);
  EXPECT_EQ(canvas.AvgCharWidth(), cell.cx);
  EXPECT_EQ(canvas.FontHeight(), cell.cy);
  // Six columns are too few for "one two", so each word gets a line; the eight below hold it,
  // leaving two lines, the wider one 7 columns.
  EXPECT_EQ(canvas.TextHeight("one two three", 6 * cell.cx), 3 * cell.cy);
  int16_t width, height;
  canvas.MultiLineTextWidthAndHeight("one two three", 8 * cell.cx, &width, &height);
  EXPECT_EQ((SIZE{width, height}), (SIZE{7 * cell.cx, 2 * cell.cy}));

  for (const auto& [format, count] : {std::pair{DT_SINGLELINE, 512}, {DT_WORDBREAK, 600}}) {
    RECT rect = {};
    canvas.DrawTextA(std::string(600, 'x').c_str(), 600, &rect, format | DT_CALCRECT);
    EXPECT_EQ(rect.right, count * cell.cx);
  }
  EXPECT_EQ(canvas.stringwidth(nullptr), 0);
  EXPECT_TRUE(log.HasFailedCheck("s"));
}

TEST(WideTextTest, ConvertsWhatFitsAndOtherwiseLeavesNothing) {
  wchar_t wide[3] = L"?";
  char narrow[3] = "?";
  // Two characters and the terminator just fill the three places. A character without a
  // counterpart becomes a question mark, and text that does not fit gives null and empties the
  // buffer.
  EXPECT_STREQ(GDrawMultiByteToWide(wide, "\x80z", 3, CP_THREAD_ACP), L"\x20ACz");
  EXPECT_STREQ(GDrawWideToMultiByte(narrow, L"\x20AC\x4E2D", 3, CP_ACP), "\x80?");
  EXPECT_EQ(GDrawWideToMultiByte(narrow, L"abc", 3, CP_ACP), nullptr);
  EXPECT_STREQ(narrow, "");
  EXPECT_EQ(GDrawMultiByteToWide(wide, nullptr, 3, CP_ACP), nullptr);
  EXPECT_EQ(GDrawMultiByteToWide(wide, "a", 3, 42), nullptr);
  EXPECT_STREQ(wide, L"");
}

}  // namespace
