/*
 * Checks the basic drawing calls pixel by pixel: patterns, polygons, frames, lines, regions,
 * inverted marks, the percent bar and arcs, and also the unpacking of bitmap resources. Most tests
 * draw on a small white Canvas and compare it with a Sketch written by hand or with pixels worked
 * out by a simple rule in a loop. Drawing modes that invert are used where a pixel touched twice
 * has to show up. For the packed bitmaps, Load builds a resource from a Packed description, so
 * that sound and broken data take the same way to the loader.
 */
#include <set>

#include "drawing/drawing_fixture.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/module.h"
#include "vxtools/drawing/memory_device.h"
#include "vxtools/drawing/packed_bitmap.h"
#include "vxtools/drawing/regions.h"

namespace {

using namespace std::string_view_literals;
using PrimitiveTest = DrawingTest;

TEST_F(PrimitiveTest, PatternsLineUpWhateverTheRectangleAndOffset) {
  // The pattern takes over the bitmap: nothing here deletes it, and the fixture still expects no
  // object to be left.
  const ColorId pattern = CreateVeskPattern(BitmapOf({"rgb", "#oo"}), nullptr, 0, 0);
  const struct {
    // Tiles count from the origin of the canvas, not from the rectangle, so a rectangle starting
    // at x 1 begins with "g". With offsets -1 and 1 the pixel (1, 1) takes tile place (0, 0),
    // which is "r".
    RECT rect;
    int16_t x, y;
    Sketch expected;
  } cases[] = {{{1, 0, 6, 2}, 0, 0, {".gbrgb.", ".oo#oo."}},
               {{1, 1, 6, 2}, -1, 1, {".......", ".rgbrg."}},
               {{-5, -3, 4, 1}, 0, 0, {"rgbr...", "......."}}};
  for (const auto& [rect, x, y, expected] : cases) {
    Canvas canvas(7, 2);
    canvas.SetFG(pattern);
    canvas.FillRect(&rect, x, y);
    // With a pattern as the colour a line leaves no mark; in the second case the top row stays
    // white.
    canvas.HLine(0, 0, 6);
    EXPECT_EQ(canvas.Look(), expected);
  }
}

TEST_F(PrimitiveTest, EveryPixelOfATiledRectangleComesFromItsPlaceInTheTile) {
  const Sketch tile = {"rgb", "#o."};
  const HBITMAP bitmap = BitmapOf(tile);
  // The ranges include rectangles that begin left of or above the canvas, and offsets beyond the
  // tile's size in both directions.
  for (int left = -4; left <= 3; ++left) {
    for (int16_t offset = -7; offset <= 7; ++offset) {
      const RECT rect = {left, left / 2, left + 9, 5};
      const auto xOffset = offset, yOffset = static_cast<int16_t>(offset / 2 - 1);
      Canvas canvas(Sketch(6, std::string(8, 'b')));
      canvas.FillRectPattern(&rect, bitmap, xOffset, yOffset);
      Sketch expected(6, std::string(8, 'b'));
      // The bottom is 5 and the canvas has 6 rows, so only the right side has to be cut as well.
      for (int y = std::max<int>(rect.top, 0); y < rect.bottom; ++y) {
        for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, 8); ++x) {
          // The remainder of a negative number is negative in C++, so the size is added once more:
          // for -4 and 3, -1 becomes 2.
          const auto within = [](int at, int size) { return (at % size + size) % size; };
          expected[y][x] = tile[within(y + yOffset, 2)][within(x + xOffset, 3)];
        }
      }
      ASSERT_EQ(canvas.Look(), expected) << "left " << left << ", offset " << offset;
    }
  }
  DeleteObject(bitmap);
}

TEST_F(PrimitiveTest, PolygonsAreFilledFramedAndTiled) {
  const Point triangle[] = {{1, 0}, {4, 0}, {1, 3}};
  Canvas filled(5, 4), framed(5, 4);
  filled.SetFG(CMGR_RED);
  // A brush given here fills the inside while the outline keeps the foreground colour. Without
  // one, as in the next call, the inside takes the foreground too.
  filled.FillPolygon(triangle, 3, GetVeskBrush(false, CMGR_BLUE));
  EXPECT_EQ(filled.Look(), (Sketch{".rrrr", ".rbr.", ".rr..", ".r..."}));
  filled.FillPolygon(triangle, 3);
  EXPECT_EQ(filled.At(2, 1), kRed);
  framed.SetFG(CMGR_RED);
  framed.FramePolygon(triangle, 3);
  // The frame is not closed: the side from the last point back to the first is missing, and the
  // last point itself, (1, 3), stays white.
  EXPECT_EQ(framed.Look(), (Sketch{".rrrr", "...r.", "..r..", "....."}));

  // The picture is looked at after the block, when the memory device is gone and its content has
  // reached the window. Column 1 shows "g", so the pattern counts from the window's origin and not
  // from the left of the area.
  const HWND window = WhiteWindow(5, 3);
  {
    GDrawDevice target(window);
    const RECT area = {1, 0, 5, 3};
    GDrawMemDevice device(&target, &area, true, false);
    device.SetFG(CreateVeskPattern(BitmapOf({"rg"}), nullptr, 0, 0));
    device.FillPolygon(triangle, 3);
  }
  EXPECT_EQ(LookOf(window), (Sketch{".grg#", ".gr##", ".g###"}));
}

TEST_F(PrimitiveTest, FramesLinesAndErasing) {
  Canvas canvas(Sketch(4, "ggggggg"));
  RECT rect = {0, 0, 3, 3}, last = {6, 0, 7, 2}, corner = {6, 3, 7, 4};
  canvas.SetFG(CMGR_RED);
  // The blue frame includes column 3 and row 3, while FrameRect stops at 2, so the two lie side by
  // side without touching the same pixel.
  canvas.FrameTrueRect(&rect, GetVeskPen(false, CMGR_BLUE), R2_COPYPEN);
  canvas.FrameRect(&rect);
  // Both ends belong to these lines: rows 1 and 2 here, and a single pixel in the next call, where
  // start and end are equal.
  canvas.VLine(5, 1, 2);
  canvas.HLine(4, 3, 4);
  canvas.SetBK(kColorBlack);
  // With true the background colour set above is used; with false the corner comes out white
  // although that colour is black.
  canvas.EraseRect(&last, true);
  canvas.EraseRect(&corner, false);
  EXPECT_EQ(canvas.Look(), (Sketch{"rrrbgg#", "rgrbgr#", "rrrbgrg", "bbbbrg."}));
}

// Drawn inverting, a pixel that a figure reached twice would come back white.
TEST_F(PrimitiveTest, FramesReachTheirRightAndBottomAndLinesStopShortOfTheirEnd) {
  const auto inked = [](const Canvas& canvas) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (canvas.At(x, y) != kWhite) pixels.insert({x, y});
    return pixels;
  };

  // In the last rectangle only the low 16 bits of each coordinate count, which makes it {2, 1, 8,
  // 6}.
  for (const RECT& rect : {RECT{0, 0, 10, 10}, {3, 2, 4, 9}, {5, 7, 15, 8}, {0x10002, 1, 0x10008, 0x20006}}) {
    Canvas canvas(16, 16);
    canvas.SetFG(CMGR_RED);
    canvas.FrameTrueRect(&rect, GetVeskPen(false, CMGR_BLUE), R2_NOT);
    const auto [left, top, right, bottom] =
        RECT{int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom)};
    std::set<std::pair<int, int>> edge;
    // The loops run to right and bottom inclusive, since this frame covers both.
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (x == left || x == right || y == top || y == bottom) edge.insert({x, y});
    EXPECT_EQ(inked(canvas), edge) << rect.left << ',' << rect.top;
    EXPECT_EQ(canvas.GetFG(), CMGR_RED);
  }

  for (const auto& [dx, dy] :
       {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
    Canvas canvas(16, 16);
    canvas.SetFG(CMGR_RED);
    canvas.SetDrawMode(R2_NOT);
    canvas.MoveTo(8, 8);
    canvas.LineTo(static_cast<int16_t>(8 + 5 * dx), static_cast<int16_t>(8 + 5 * dy));
    std::set<std::pair<int, int>> line;
    // The line aims at step 5, which is (13, 8) in the first direction, and draws steps 0 to 4.
    for (int step = 0; step < 5; ++step) line.insert({8 + step * dx, 8 + step * dy});
    EXPECT_EQ(inked(canvas), line) << dx << ',' << dy;
  }
}

TEST_F(PrimitiveTest, RegionsCoverWhatTheirShapesEnclose) {
  const RECT box = {1, 2, 7, 5};
  // The outline goes round the box twice in the same direction. WINDING counts 2 and fills it,
  // whereas ALTERNATE sees an even number of crossings and leaves it empty.
  const Point twice[] = {{1, 2}, {7, 2}, {7, 5}, {1, 5}, {1, 2}, {7, 2}, {7, 5}, {1, 5}};
  const auto look = [](HRGN region) {
    Canvas canvas(9, 7);
    canvas.SetFG(CMGR_RED);
    canvas.SetClipRgn(region);
    // The region still belongs to the caller after SetClipRgn and is deleted before the filling,
    // which must be clipped all the same.
    DeleteObject(region);
    const RECT all = {0, 0, 9, 7};
    canvas.FillRect(&all, 0, 0);
    canvas.SetClipRgn(nullptr);
    return canvas.Look();
  };
  const Sketch filled = {".........", ".........", ".rrrrrr..", ".rrrrrr..",
                         ".rrrrrr..", ".........", "........."};
  EXPECT_EQ(look(GDrawCreateRectRgn(&box)), filled);
  EXPECT_EQ(look(GDrawCreatePolygonRgn(twice, 8, WINDING)), filled);
  EXPECT_EQ(look(GDrawCreatePolygonRgn(twice, 8, ALTERNATE)), Sketch(7, "........."));

  // Each pixel whose centre lies inside the ellipse, and none beyond its bounds.
  const RECT bounds = {0, 0, 9, 7};
  const Sketch ellipse = look(GDrawCreateEllipticRgn(&bounds));
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 9; ++x) {
      const double across = (x + 0.5 - 4.5) / 4.5, down = (y + 0.5 - 3.5) / 3.5;
      const double reach = across * across + down * down;
      // Pixels close to the curve are left out, as rounding may put them on either side. The
      // corner pixel (0, 0) has a reach of about 1.53 and must be white.
      if (std::abs(reach - 1) > 0.25) {
        EXPECT_EQ(ellipse[y][x], reach < 1 ? 'r' : '.') << x << ',' << y;
      }
    }
  }
}

TEST_F(PrimitiveTest, IndicatorsTakeThemselvesAway) {
  Canvas canvas(30, 3);
  RECT rect = {0, 0, 4, 3};
  canvas.SetFG(CMGR_RED);
  // The marks invert what is there, so they come out black although the colour is red, and a
  // second drawing removes them. The long line shows a dash of 18, a gap of 6 and the first 2
  // pixels of the next dash, 26 in all.
  const std::pair<std::function<void()>, const char*> marks[] = {
      {[&] { canvas.HIndLine(1, 0, 26); }, ".##################......##..."},
      {[&] { canvas.VIndLine(2, 0, 2); }, "..#..........................."},
      {[&] { canvas.DrawFocusRect(&rect); }, ".#.#.........................."},
      {[&] { canvas.HiliteRect(&rect); }, "####.........................."}};
  for (const auto& [draw, topRow] : marks) {
    draw();
    EXPECT_EQ(canvas.Look()[0], topRow);
    draw();
    EXPECT_EQ(canvas.Ink(), RECT{});
  }
  // An ordinary line is red again, so the marks have not left the inverting mode behind.
  canvas.HLine(0, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kRed);
}

TEST_F(PrimitiveTest, ThePercentBarChangesColourAtTheSplit) {
  Canvas plain(5, 1);
  RECT rect = {1, 0, 5, 1};
  // The split is a position on the canvas, not a width: at 1, the left edge of the bar, the first
  // colour has no room, and at 2 it gets one pixel.
  plain.DrawPercentBar(&rect, 1, nullptr, CMGR_RED, 0, kColorBlack, 0);
  EXPECT_EQ(plain.Look(), Sketch{".####"});
  plain.DrawPercentBar(&rect, 2, "", CMGR_RED, 0, CMGR_BLUE, 0);
  EXPECT_EQ(plain.Look(), Sketch{".rbbb"});

  // Each side mixes only its own two colours: red with black, and blue with black.
  Canvas canvas(60, 20);
  rect = {0, 0, 60, 20};
  canvas.DrawPercentBar(&rect, 30, "MMM", CMGR_RED, kColorBlack, kColorBlack, CMGR_BLUE);
  for (const auto& [part, channel, background] :
       {std::tuple{RECT{0, 0, 30, 20}, kRed, kRed}, {{30, 0, 60, 20}, kBlue, kBlack}}) {
    const std::vector<COLORREF> pixels = PixelsOf(canvas, part);
    EXPECT_THAT(pixels, testing::Contains(testing::Ne(background)));
    // The mask leaves only the channels foreign to this side, so a single blue bit left of the
    // split would fail.
    for (const COLORREF pixel : pixels) ASSERT_EQ(pixel & ~channel, 0u);
  }
}

TEST_F(PrimitiveTest, ArcsRunInTheDirectionAsked) {
  Canvas clockwise(21, 21), counter(21, 21);
  clockwise.SetFG(CMGR_RED);
  counter.SetFG(CMGR_RED);
  // A direction that is neither of the two known ones is refused.
  EXPECT_FALSE(clockwise.Arc({0, 0, 21, 21}, {20, 10}, {10, 20}, 3));
  EXPECT_TRUE(clockwise.Arc({0, 0, 21, 21}, {20, 10}, {10, 20}, AD_CLOCKWISE));
  EXPECT_EQ(clockwise.Ink(), (RECT{11, 10, 21, 21}));
  // The call returns the direction set before it, which shows that Arc has put back the default
  // after drawing clockwise.
  EXPECT_EQ(SetArcDirection(clockwise, AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
  counter.Arc({0, 0, 21, 21}, {20, 10}, {10, 0}, AD_COUNTERCLOCKWISE);
  EXPECT_EQ(counter.Ink(), (RECT{11, 0, 21, 11}));
}

// Describes a bitmap resource. The header fields are stored as given, even when they make no
// sense, and lengthError moves the stored length away from the real one.
struct Packed {
  LONG width, height;
  std::string_view data;
  int lengthError = 0;
  WORD planes = 1, depth = 1;
};

HBITMAP Load(const Packed& packed) {
  const BITMAPINFOHEADER header = {40, packed.width, packed.height, packed.planes, packed.depth};
  const uint32_t length = static_cast<uint32_t>(packed.data.size()) + packed.lengthError;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  // After the header come 8 bytes for the two colours of a one-bit bitmap, then the length of the
  // packed data in 4 bytes, then the data.
  bytes.append(8, '\0').append(reinterpret_cast<const char*>(&length), 4).append(packed.data);
  static const HMODULE module = Platform::CreateModule("bitmaps");
  // The name is the same each time, so a loader call has to follow at once to get the bitmap just
  // added.
  Platform::AddResource(module, "tile", MAKEINTRESOURCEA(RT_BITMAP), bytes);
  return GDrawLoadCompressedMonochromeBitmap(module, "tile");
}

TEST_F(PrimitiveTest, APackedBitmapIsUnpackedFromTheTopRowDown) {
  // The suffix sv keeps the zero bytes inside the data; as a plain C string it would end at the
  // first byte.
  const HBITMAP bitmap = Load({10, 3, "\x00\x04\xFF\x00\xA5\x40\x00\x02\xFF\x04"sv});
  Canvas canvas(10, 3);
  const RECT all = {0, 0, 10, 3};
  canvas.DrawBitmap(bitmap, &all);
  EXPECT_EQ(canvas.Look(), (Sketch{"##########", ".#.##.#.#.", ".........."}));
  DeleteObject(bitmap);
}

TEST_F(PrimitiveTest, AMalformedPackedBitmapGivesNull) {
  constexpr std::string_view kGood = "\x00\x04\xFF\x04"sv;
  // Among the cases, a length error of -5 on 4 bytes wraps round to 0xFFFFFFFF, and the largest
  // width and height would overflow when multiplied. Heights of 1 and 3 show that the same data
  // must not be accepted for fewer or more rows.
  const Packed cases[] = {{8, 2, kGood, -1},      {8, 2, kGood, 1},       {8, 2, kGood, -5},
                          {8, 1, kGood},          {8, 3, kGood},          {0, 2, ""},
                          {8, -2, kGood},         {-8, 2, kGood},         {INT32_MAX, INT32_MAX, kGood},
                          {8, 2, kGood, 0, 2, 1}, {8, 2, kGood, 0, 1, 8}, {8, 1, "\x00\x04\xFF"sv}};
  // The difference of the pointers prints the index of the case that failed.
  for (const Packed& packed : cases) EXPECT_EQ(Load(packed), nullptr) << &packed - cases;
  EXPECT_EQ(GDrawLoadCompressedMonochromeBitmap(nullptr, "tile"), nullptr);
}

}  // namespace
