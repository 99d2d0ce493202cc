/*
 * Draws on sheets a few pixels in size and compares them with sketches in which one character is
 * one pixel: '#' is black, '.' white, and r, g and b are red, green and blue. The sheets stand in
 * for device contexts, so the tests call the drawing functions on them directly. Most new pens,
 * brushes and fonts go in through Use, which leaves their lifetime to the device context. Text is
 * measured in character cells, and the last test paints a window instead of a sheet.
 */
#include <gtest/gtest.h>

#include <climits>

#include "support/folders.h"
#include "support/pictures.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/graphics/gdiplus.h"
#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/painting.h"
#include "vxplatform/graphics/shapes.h"
#include "vxplatform/graphics/text.h"
#include "vxplatform/module.h"

namespace {

using namespace Support;

// Selects a new object, which then lives only as long as it is selected.
template <class Handle>
void Use(HDC dc, Handle object) {
  // Selecting has to come first, as an object deleted while nothing has it selected is gone at
  // once.
  SelectObject(dc, object);
  DeleteObject(object);
}

TEST(GraphicsObjectTest, OneDeletedWhileSelectedLivesUntilItIsDeselected) {
  const Sheet sheet(2, 1);
  const size_t before = Platform::GraphicsObjectCount();
  const HBRUSH brush = CreateSolidBrush(kRed);
  Use(sheet, brush);
  // The saved state now holds the red brush too, which keeps it alive while black is selected.
  // RestoreDC brings it back for the second pixel.
  const int saved = SaveDC(sheet);
  EXPECT_TRUE(DeleteObject(GetStockBrush(BLACK_BRUSH)));
  SelectObject(sheet, GetStockBrush(BLACK_BRUSH));
  PatBlt(sheet, 0, 0, 1, 1, PATCOPY);
  RestoreDC(sheet, saved);
  PatBlt(sheet, 1, 0, 1, 1, PATCOPY);
  EXPECT_EQ(sheet.Look(), Sketch{"#r"});

  // Deselecting returns the handle one last time and frees the brush. The saved state was used up
  // by the first RestoreDC, so a second one fails.
  EXPECT_EQ(SelectObject(sheet, GetStockBrush(WHITE_BRUSH)), brush);
  EXPECT_EQ(Platform::GraphicsObjectCount(), before);
  EXPECT_EQ(SelectObject(sheet, brush), nullptr);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(RestoreDC(sheet, saved));
}

TEST(RasterTest, EveryOperationFollowsItsTruthTable) {
  // Bit by bit, these three bytes run through all eight combinations, so the result is the table itself.
  for (DWORD table = 0; table < 256; ++table) {
    const Sheet source(1, 1), target(1, 1);
    for (const auto& [dc, value] : {std::pair<HDC, int>{source, 0xCC}, {target, 0xAA}}) {
      Use(dc, CreateSolidBrush(RGB(value, value, value)));
      PatBlt(dc, 0, 0, 1, 1, PATCOPY);
    }
    // Bit 1, for example, is 0 in 0xF0, 0 in 0xCC and 1 in 0xAA, so it shows what becomes of a bit
    // set in the target alone. That is bit 1 of the table, which a raster operation code keeps in
    // bits 16 to 23.
    Use(target, CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0)));
    ASSERT_TRUE(BitBlt(target, 0, 0, 1, 1, source, 0, 0, table << 16));
    ASSERT_EQ(GetPixel(target, 0, 0), RGB(table, table, table));
  }
}

TEST(RasterTest, BlitsMayOverlapAndReachOutsideTheSource) {
  const Sheet sheet({"rgb#o"});
  BitBlt(sheet, 1, 0, 4, 1, sheet, 0, 0, SRCCOPY);
  EXPECT_EQ(sheet.Look(), Sketch{"rrgb#"});
  // Columns 0, 1 and 4 would take source columns -2, -1 and 2, which do not exist, so they keep
  // their pixels.
  BitBlt(sheet, 0, 0, 5, 1, Sheet({"oo"}), -2, 0, SRCCOPY);
  EXPECT_EQ(sheet.Look(), Sketch{"rroo#"});
  // Position plus size exceeds the range of int here. Nothing is left to draw, which still counts
  // as success.
  EXPECT_TRUE(BitBlt(sheet, INT_MIN, INT_MAX, INT_MAX, INT_MAX, sheet, INT_MAX, INT_MIN, SRCINVERT));
}

TEST(RasterTest, MonochromeGoesByTheTextAndBackgroundColours) {
  const Sheet picture({"rgr."}), mask(1, 1);
  Use(mask, CreateBitmap(4, 1, 1, 1, nullptr));
  // From colour to monochrome, pixels in the source's background colour become white and others
  // black. On the way back, black takes the target's text colour and white its background colour.
  SetBkColor(picture, kRed);
  BitBlt(mask, 0, 0, 4, 1, picture, 0, 0, SRCCOPY);
  EXPECT_EQ(SketchOf(mask, {0, 0, 4, 1}), Sketch{".#.#"});
  SetTextColor(picture, kBlue);
  BitBlt(picture, 0, 0, 4, 1, mask, 0, 0, SRCCOPY);
  EXPECT_EQ(picture.Look(), Sketch{"rbrb"});
}

TEST(RasterTest, StretchModesDecideWhatBecomesOfSeveralPixels) {
  const Sheet source({".#r."});
  // White and black share the first target pixel, red and white the second. BLACKONWHITE combines
  // them with AND, WHITEONBLACK with OR, and COLORONCOLOR keeps one of them, here the first.
  for (const auto& [mode, look] :
       {std::pair{BLACKONWHITE, "#r"}, {WHITEONBLACK, ".."}, {COLORONCOLOR, ".r"}}) {
    const Sheet target({"gg"});
    SetStretchBltMode(target, mode);
    StretchBlt(target, 0, 0, 2, 1, source, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(target.Look(), Sketch{look});
  }
  const Sheet wide({"gggggg"});
  StretchBlt(wide, 0, 0, 6, 1, source, 2, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(wide.Look(), Sketch{"rr..gg"});
  SetStretchBltMode(wide, HALFTONE);
  StretchBlt(wide, 0, 0, 1, 1, source, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(wide, 0, 0), RGB(127, 127, 127));
}

TEST(ShapeTest, LinesLeaveOutTheirEndPointsAndObeyOriginAndClip) {
  const Sheet sheet(6, 4);
  // Point (13, 23) lands on pixel (3, 3) and the excluded rectangle on pixel (4, 3). Inner corners
  // are drawn because each starts the next segment; only the last point, pixel (5, 0), stays
  // white.
  SetWindowOrgEx(sheet, 10, 20, nullptr);
  ExcludeClipRect(sheet, 14, 23, 15, 24);
  const POINT points[] = {{10, 20}, {13, 23}, {15, 23}, {15, 20}};
  Polyline(sheet, points, 4);
  EXPECT_EQ(GetPixel(sheet, 14, 23), CLR_INVALID);
  SelectClipRgn(sheet, nullptr);
  SetWindowOrgEx(sheet, 0, 0, nullptr);
  EXPECT_EQ(sheet.Look(), (Sketch{"#.....", ".#...#", "..#..#", "...#.#"}));
}

TEST(ShapeTest, PensHaveStylesAndWidths) {
  const Sheet sheet(12, 6);
  Use(sheet, CreatePen(PS_DOT, 1, kRed));
  SetBkColor(sheet, kBlue);
  LineTo(sheet, 11, 0);
  // A dotted pen wider than one pixel draws a solid line. It also reaches one pixel past both
  // ends, here from column 1 to column 10.
  Use(sheet, CreatePen(PS_DOT, 3, kBlack));
  MoveToEx(sheet, 2, 3, nullptr);
  LineTo(sheet, 9, 3);
  EXPECT_EQ(sheet.Look(), (Sketch{"rrrbbbrrrbb.", "............", ".##########.", ".##########.",
                                  ".##########.", "............"}));
}

TEST(ShapeTest, RegionsFollowTheirFillRule) {
  const POINT star[] = {{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}};
  for (const int rule : {ALTERNATE, WINDING}) {
    const HRGN region = CreatePolygonRgn(star, 5, rule);
    // The star's outline winds twice around its middle, so WINDING counts that as inside, while
    // ALTERNATE goes by odd and even crossings and leaves a hole.
    EXPECT_EQ(PtInRegion(region, 50, 55), rule == WINDING);
    EXPECT_TRUE(PtInRegion(region, 50, 20));
    DeleteObject(region);
  }

  const Sheet sheet(6, 4);
  const RECT all = {0, 0, 6, 4};
  const HRGN ellipse = CreateEllipticRgnIndirect(&all);
  EXPECT_EQ(SelectClipRgn(sheet, ellipse), COMPLEXREGION);
  DeleteObject(ellipse);
  FillRect(sheet, &all, GetStockBrush(BLACK_BRUSH));
  SelectClipRgn(sheet, nullptr);
  EXPECT_EQ(sheet.Look(), (Sketch{".####.", "######", "######", ".####."}));
}

TEST(SmoothDrawingTest, PixelCentresLieOnWholeCoordinates) {
  const Sheet sheet(7, 5);
  const Gdiplus::PointF corners[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}};
  Gdiplus::GraphicsPath path;
  path.AddPolygon(corners);
  Gdiplus::Graphics graphics(sheet);
  graphics.FillPath(Gdiplus::SolidBrush(0xFFFF0000), path);
  EXPECT_EQ(sheet.Look(), (Sketch{".......", ".rrrr..", ".rrrr..", ".......", "......."}));

  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // A width of 0 still gives a line one pixel wide. Around x = 1 it spans 0.5 to 1.5, exactly the
  // pixel centred there; with centres at half coordinates it would smear over two paler columns.
  graphics.DrawPath({.width = 0}, path);
  EXPECT_EQ(sheet.Look(), (Sketch{".......", ".#####.", ".#rrr#.", ".#####.", "......."}));
}

class TextTest : public testing::Test {
 protected:
  TextTest() {
    Use(sheet, FixedWidthFont());
    GetTextExtentPoint32A(sheet, "x", 1, &cell);
  }

  // In characters and lines.
  SIZE Measure(const char* text, int columns, UINT format) {
    RECT rect = {0, 0, columns * cell.cx, 0};
    // The width going in is the limit for breaking and shortening lines. DT_CALCRECT draws nothing
    // and replaces the rectangle with the size that the text needs.
    DrawTextA(sheet, text, -1, &rect, format | DT_CALCRECT);
    return {rect.right / cell.cx, rect.bottom / cell.cy};
  }

  Sheet sheet{120, 40};
  SIZE cell;
};

TEST_F(TextTest, LayoutBreaksLinesWhereItShould) {
  EXPECT_EQ(cell.cy, 16);
  // The space at a break is not counted, so "one two" fills 7 columns exactly. A word that is too
  // long keeps its 11 columns on a line of its own, and a newline at the very end adds no line.
  const struct {
    const char* text;
    UINT format;
    SIZE size;
  } cases[] = {{"one two three", DT_WORDBREAK, {7, 2}},
               {"one two three", 0, {13, 1}},
               {"a unbreakable b", DT_WORDBREAK, {11, 3}},
               {"a\r\n\nbb\n", 0, {2, 3}},
               {"a\nb", DT_SINGLELINE, {2, 1}},
               {"&a && b&", 0, {5, 1}},
               {"&a && b&", DT_NOPREFIX, {8, 1}},
               {"ab\tc", DT_EXPANDTABS, {9, 1}},
               {"far too long to fit", DT_SINGLELINE | DT_END_ELLIPSIS, {7, 1}}};
  for (const auto& [text, format, size] : cases) EXPECT_EQ(Measure(text, 7, format), size) << text;
}

TEST_F(TextTest, AlignmentPlacesTheCellsAndMovesThePosition) {
  SetBkColor(sheet, kRed);
  // TA_UPDATECP makes TextOutA use the current position and ignore its 0, 0. Afterwards the
  // position is the left edge of the text, five cells and the 5 justification pixels further left.
  SetTextAlign(sheet, TA_RIGHT | TA_BOTTOM | TA_UPDATECP);
  MoveToEx(sheet, 100, 30, nullptr);
  SetTextJustification(sheet, 5, 2);
  TextOutA(sheet, 0, 0, "a b c", 5);
  const LONG left = 100 - 5 * cell.cx - 5;
  EXPECT_EQ(sheet.Ink(), (RECT{left, 30 - cell.cy, 100, 30}));
  POINT position;
  MoveToEx(sheet, 0, 0, &position);
  EXPECT_EQ(position, (POINT{left, 30}));
}

TEST_F(TextTest, NarrowTextIsWindows1252) {
  const Sheet wide(120, 40), other(120, 40);
  RECT rect = {0, 0, 120, 40};
  for (const HDC dc : {HDC{wide}, HDC{other}}) Use(dc, FixedWidthFont());
  DrawTextA(sheet, "\x80\xE9", -1, &rect, 0);
  DrawTextW(wide, L"\x20AC\xE9", -1, &rect, 0);
  // Guards the comparison above: two sheets that both fell back to question marks would match as
  // well.
  DrawTextA(other, "??", -1, &rect, 0);
  EXPECT_EQ(sheet.Pixels(), wide.Pixels());
  EXPECT_NE(sheet.Pixels(), other.Pixels());
}

TEST(ImageTest, AnIconResourceIsReadWithItsMaskUnlessItIsCutShort) {
  // An icon's height counts colour rows and mask rows together, so 4 means two pixels high. Rows
  // are padded to four bytes, which makes each half 8 bytes long.
  const BITMAPINFOHEADER header = {
      .biSize = 40, .biWidth = 3, .biHeight = 4, .biPlanes = 1, .biBitCount = 4, .biClrUsed = 2};
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append("\0\0\xFF\0\xFF\0\0\0", 8);    // Red and blue.
  bytes.append("\x11\x10\0\0\x01\0\0\0", 8);  // The bottom row first.
  bytes.append("\x80\0\0\0\x20\0\0\0", 8);
  const HMODULE module = Platform::CreateModule("icons");
  Platform::AddResource(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(RT_ICON), bytes);
  Platform::AddResource(module, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(RT_ICON),
                        bytes.substr(0, bytes.size() - 1));

  const Sheet sheet({"ggg", "ggg"});
  const HICON icon = LoadIconA(module, 1);
  EXPECT_TRUE(DrawIconEx(sheet, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(sheet.Look(), (Sketch{"rbg", "gbb"}));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_EQ(LoadIconA(module, 2), nullptr);
  EXPECT_EQ(LoadIconA(module, 3), nullptr);

  ASSERT_TRUE(Platform::SavePng(sheet, "icon.png"));
  EXPECT_TRUE(ReadFile("icon.png").starts_with("\x89PNG"));
  EXPECT_FALSE(Platform::SavePng(sheet, "missing/icon.png"));
}

TEST(PaintingTest, APaintPassReachesOnlyWhatIsInvalid) {
  const HWND window = Platform::MakeWindow({.rect = {50, 50, 54, 51}});
  UpdateWindow(window);
  EXPECT_FALSE(GetUpdateRect(window, nullptr));

  const RECT second = {1, 0, 2, 1}, all = {0, 0, 9, 9};
  InvalidateRect(window, &second, false);
  PAINTSTRUCT paint;
  FillRect(BeginPaint(window, &paint), &all, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(paint.rcPaint, second);
  EndPaint(window, &paint);

  // Only the two new columns become invalid, even though no repaint was asked for, so the black
  // pixel outlives both the move and the update.
  MoveWindow(window, 0, 0, 6, 1, false);
  RECT update;
  GetUpdateRect(window, &update);
  EXPECT_EQ(update, (RECT{4, 0, 6, 1}));
  UpdateWindow(window);
  const HDC dc = GetDC(window);
  EXPECT_EQ(SketchOf(dc, {0, 0, 6, 1}), Sketch{".#...."});
  ReleaseDC(window, dc);

  DestroyWindow(window);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_EQ(Platform::GraphicsObjectCount(), 0u);
}

}  // namespace
