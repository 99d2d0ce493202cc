/*
 * Checks CreateShadow pixel by pixel against a slow blur in double precision, and the dash
 * patterns a pen leaves on the line leading to an arc. The first test gives the same shape to the
 * icon, as pixels, and to ExpectedShadow, as flags, then compares alpha at equal coordinates. The
 * second draws on a Canvas and reads back one row of it.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "drawing/drawing_fixture.h"
#include "vxtools/drawing/icon_shadow.h"

namespace {

using ShadowTest = DrawingTest;

// The shadow worked out the long way: a bell curve across the rows of the shape, then down the columns.
std::vector<int> ExpectedShadow(const std::vector<bool>& opaque, int width, int height, int radius) {
  // The curve is symmetric, so one half is stored and each weight but the middle one counts twice
  // in the total. Radius 1 gives 1 and 0.368, a total of 1.736, and weights of 0.576 and 0.212.
  std::vector<double> weights(radius + 1);
  double total = 0;
  for (int i = 0; i <= radius; ++i) {
    weights[i] = std::exp(-double(i * i) / (radius * radius));
    total += i == 0 ? weights[i] : 2 * weights[i];
  }
  for (double& weight : weights) weight /= total;

  const int outWidth = width + 2 * radius, outHeight = height + 2 * radius;
  std::vector<double> across(outWidth * outHeight), down(outWidth * outHeight);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!opaque[y * width + x]) continue;
      for (int d = -radius; d <= radius; ++d)
        across[(y + radius) * outWidth + x + radius + d] += weights[std::abs(d)];
    }
  }
  // Rows outside this range are still empty, and within it y + d cannot leave the buffer.
  for (int y = radius; y < outHeight - radius; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      for (int d = -radius; d <= radius; ++d)
        down[(y + d) * outWidth + x] += across[y * outWidth + x] * weights[std::abs(d)];
    }
  }
  std::vector<int> alpha(down.size());
  // Where the whole curve falls on opaque pixels the sum is 1 and alpha reaches about 172; a lone
  // pixel at radius 1 gives 0.576 * 0.576 * 172, cut to 57.
  for (size_t i = 0; i < down.size(); ++i) alpha[i] = static_cast<int>(down[i] * 172);
  return alpha;
}

TEST_F(ShadowTest, AShadowIsTheShapeBlurredByABellCurve) {
  // An L with a hole, and a pixel that is only faintly there: any alpha but 0 casts a full shadow.
  const int width = 7, height = 6;
  const char* shape[] = {"##.....", "##.....", "##..#..", "##.....", "#######", "######+"};
  std::vector<uint32_t> pixels;
  std::vector<bool> opaque;
  for (const char* row : shape) {
    for (const char* c = row; *c; ++c) {
      // The clear pixels carry a colour too, which must cast nothing without alpha.
      pixels.push_back(*c == '#' ? 0xFF0000FF : *c == '+' ? 0x01FFFFFF : 0x00FF0000);
      opaque.push_back(*c != '.');
    }
  }
  const HICON icon = Platform::CreateIcon(width, height, pixels);
  for (const int radius : {1, 3, 5}) {
    SCOPED_TRACE(radius);
    const std::unique_ptr<Gdiplus::Bitmap> shadow(CreateShadow(icon, radius));
    ASSERT_NE(shadow, nullptr);
    ASSERT_EQ(shadow->GetWidth(), width + 2 * radius);
    ASSERT_EQ(shadow->GetHeight(), height + 2 * radius);
    const std::vector<int> expected = ExpectedShadow(opaque, width, height, radius);
    for (int y = 0; y < height + 2 * radius; ++y) {
      for (int x = 0; x < width + 2 * radius; ++x) {
        Gdiplus::Color color;
        shadow->GetPixel(x, y, &color);
        const int wanted = expected[y * (width + 2 * radius) + x];
        // Single precision may round the other way right at a step.
        EXPECT_NEAR(color.GetA(), wanted, 1) << x << ", " << y;
        EXPECT_EQ(color.GetValue() & 0xFFFFFF, 0u) << x << ", " << y;
      }
    }
  }
  DestroyIcon(icon);
}

TEST_F(ShadowTest, EveryDashStyleOfThePenIsKeptOnAnArc) {
  const struct {
    int style;
    const char* lead;
  } cases[] = {{PS_DASHDOT, "rr.r.rrr"}, {PS_DASHDOTDOT, "rr.r.r.r"}};
  for (const auto& [style, lead] : cases) {
    Canvas canvas(40, 30);
    canvas.SetFG(CMGR_BLUE);
    const HPEN pen = CreatePen(style, 0, kRed);
    canvas.ChangePen(pen);
    canvas.MoveTo(0, 20);
    // The row read below belongs to the line from the current position to the start of the arc at
    // (30, 20).
    EXPECT_TRUE(canvas.AngleArc({20, 20}, 10, 0, 90));
    EXPECT_EQ(SketchOf(canvas, {1, 20, 9, 21}), Sketch{lead});
    DeleteObject(pen);
  }
}

}  // namespace
