/*
 * Draws shapes on small canvases and compares the pixels with values worked out from geometry:
 * rounded corners, gradients, shadows, arcs and the framed rectangle of LtDrawRect. Blended pixels
 * are skipped or get a tolerance, while plain areas must match exactly. Unusable input has to be
 * refused with false. The remote session is switched on after the drawing that needs a local one.
 */
#include <cmath>

#include "drawing/drawing_fixture.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxtools/drawing/rounded_corners.h"

namespace {

using SmoothShapeTest = DrawingTest;

TEST_F(SmoothShapeTest, ACornerIsAnArcBetweenTwoCuts) {
  const Point square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  RoundedCornerVertex corners[4];
  ASSERT_TRUE(CalcRoundedCorners(square, 4, 10, corners));
  // Corner 1 is the vertex (100, 0). With radius 10 the cuts lie 10 before and after it, and the
  // arc is a quarter of the circle in the box from (80, 0) to (100, 20).
  const auto& [arc, start, sweep, cut1, cut2] = corners[1];
  EXPECT_THAT(
      (std::vector{arc.X, arc.Y, arc.Width, arc.Height, cut1.X, cut1.Y, cut2.X, cut2.Y, start, sweep}),
      testing::Pointwise(testing::FloatNear(0.1f), {80, 0, 20, 20, 90, 0, 100, 10, 270, 90}));

  // Equal neighbours fold the outline back on itself, which is refused silently. This call has to
  // come first, because the ones below fill the log that must still be empty here.
  EXPECT_FALSE(CalcRoundedCorner({5, 5}, {0, 0}, {5, 5}, 10, corners[0]));
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
  EXPECT_FALSE(CalcRoundedCorner({50, 0}, {0, 0}, {100, 0}, 10, corners[0]));
  EXPECT_FALSE(CalcRoundedCorner({0, 0}, {0, 0}, {100, 0}, 10, corners[0]));
  EXPECT_FALSE(CalcRoundedCorner({0, 0}, {9, 0}, {100, 0}, 10, corners[0]));
  EXPECT_FALSE(CalcRoundedCorners(square, 2, 10, corners));
  EXPECT_FALSE(CalcRoundedCorners(square, 4, 0, corners));
  for (const char* check :
       {"radius < vertexToCenter", "line1Len > 0.0", "pointsLen > 0.0", "count > 2", "radius > 0.0"}) {
    EXPECT_TRUE(log.HasFailedCheck(check)) << check;
  }
}

TEST_F(SmoothShapeTest, ARoundedRectangleHasNoSeams) {
  for (const int radius : {3, 7, 10}) {
    Canvas canvas(47, 33);
    canvas.SetFG(CMGR_RED);
    ASSERT_TRUE(canvas.FillRoundedRect({3, 2, 44, 31}, radius));
    for (int y = 0; y < 33; ++y) {
      for (int x = 0; x < 47; ++x) {
        // Signed distance from the pixel centre to the outline: the distance to the rectangle
        // shrunk by the radius, less the radius. For radius 10, pixel (3, 16) gives 9.5 - 10 =
        // -0.5 and is skipped as an edge. Deeper pixels must be pure red, so a seam would fail.
        const double outside = std::hypot(std::max({3 + radius - (x + 0.5), x + 0.5 - (44 - radius), 0.0}),
                                          std::max({2 + radius - (y + 0.5), y + 0.5 - (31 - radius), 0.0})) -
                               radius;
        if (std::abs(outside) < 0.75) continue;
        ASSERT_EQ(canvas.At(x, y), outside < 0 ? kRed : kWhite) << x << ',' << y << " radius " << radius;
      }
    }
  }
}

TEST_F(SmoothShapeTest, AnInnerCornerIsFilledInAndAPenIsHalfCovered) {
  const Point ell[] = {{5, 5}, {30, 5}, {30, 30}, {55, 30}, {55, 55}, {5, 55}};
  Canvas solid(60, 60), outlined(60, 60);
  solid.SetFG(CMGR_RED);
  outlined.SetFG(CMGR_RED);
  const Gdiplus::Pen pen = {0xFF0000FF, 5};
  const Gdiplus::SolidBrush brush(0xFFFF0000);
  EXPECT_TRUE(solid.FillRoundedPolygon(ell, 6, 10));
  EXPECT_TRUE(outlined.FillRoundedPolygon(ell, 6, 10, &pen, &brush));
  // The inner corner (30, 30) is rounded about (40, 20). Pixel (31, 28) is 12 away from there and
  // thus filled, although it lies outside the polygon; pixel (36, 24) is under 6 away and stays
  // white.
  EXPECT_EQ(solid.At(31, 28), kRed);
  EXPECT_EQ(solid.At(36, 24), kWhite);
  // A pen 5 wide, centred on the edge x = 5, reaches from 2.5 to 7.5. Columns 6 and 7 are red all
  // the same, so the fill has to cover the inner half of the pen.
  EXPECT_EQ(SketchOf(outlined, {2, 30, 8, 31}), Sketch{".bb?rr"});
}

TEST_F(SmoothShapeTest, TheLumatoggleRectangleHasFiveParts) {
  Canvas canvas(7, 7);
  canvas.SetFG(CMGR_HIGHLIGHT);
  RECT rect = {0, 0, 6, 6};
  canvas.LtDrawRect(rect, -1, kColorBlack, CMGR_RED, kColorNone, CMGR_BLUE, CMGR_RED);
  EXPECT_EQ(canvas.Look(),
            (Sketch{"#######", "#bbbbb#", "#brrrb#", "#brrrb#", "#bbbbb#", "#######", ".rrrrr."}));
  // The rectangle comes back as the box of the blue ring with inclusive edges: columns 1 to 5,
  // rows 1 to 4.
  EXPECT_EQ(rect, (RECT{1, 1, 5, 4}));
  EXPECT_EQ(canvas.GetFG(), CMGR_HIGHLIGHT);

  Canvas shaded(40, 40);
  rect = {5, 5, 35, 35};
  shaded.LtDrawRect(rect, 8, kColorNone, kColorBlack, kColorWhite, kColorNone, kColorNone);
  EXPECT_EQ(rect, (RECT{5, 5, 35, 35}));
  // Row 20 is halfway down. Mixing light at a gamma of 2.2 gives 255 * 0.5^(1/2.2), about 186;
  // mixing the stored values would give 127.
  EXPECT_NEAR(GetRValue(shaded.At(20, 20)), 186, 2) << "half the light, not half the value";
  EXPECT_EQ(shaded.At(5, 20), shaded.At(20, 20));
  EXPECT_EQ(shaded.At(5, 5), kWhite);
}

TEST_F(SmoothShapeTest, GradientsRunOneWayOrThereAndBack) {
  const Point strip[] = {{0, 0}, {8, 0}, {8, 1}, {0, 1}};
  const auto reds = [&](PolyFillGradientTypeTag type) {
    Canvas canvas(8, 1);
    EXPECT_TRUE(canvas.FillPolygonGradient(strip, 4, {0, 0}, {4, 0}, Rgb(0), Rgb(0xC80000), type));
    // Had one of these two refused calls painted, its black would show in the pixels returned
    // below.
    EXPECT_FALSE(canvas.FillPolygonGradient(strip, 4, {1, 1}, {1, 1}, Rgb(0), Rgb(0), type));
    EXPECT_FALSE(canvas.FillPolygonGradient(strip, 2, {0, 0}, {4, 0}, Rgb(0), Rgb(0), type));
    return canvas.Pixels();
  };
  // Column 4 is the end of the axis and keeps the full 200; column 5 starts over at a quarter, 50.
  // Mirrored, the peak is already at column 2.
  EXPECT_THAT(reds(kGradientLinear), testing::ElementsAre(0, 50, 100, 150, 200, 50, 100, 150));
  EXPECT_THAT(reds(kGradientMirrored), testing::ElementsAre(0, 100, 200, 100, 0, 100, 200, 100));
}

// Pixel centres lie on whole coordinates; beyond its two ends a gradient starts again.
TEST_F(SmoothShapeTest, EachPixelOfAGradientHasTheColourOfItsPlaceAlongTheAxis) {
  const Point square[] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}};
  const struct {
    Point from, to;
  } axes[] = {{{2, 0}, {10, 0}}, {{0, 10}, {0, 3}}, {{1, 1}, {9, 9}}, {{11, 2}, {5, 6}}};
  for (const auto& [from, to] : axes) {
    for (const PolyFillGradientTypeTag type : {kGradientLinear, kGradientMirrored}) {
      Canvas canvas(12, 12);
      ASSERT_TRUE(canvas.FillPolygonGradient(square, 4, from, to, Rgb(0x00C800), Rgb(0xC80000), type));
      const double axisX = to.x - from.x, axisY = to.y - from.y;
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
          const double along =
              ((x - from.x) * axisX + (y - from.y) * axisY) / (axisX * axisX + axisY * axisY);
          // The floor also wraps places before the start: on the axis from 2 to 10, x = 0 lies at
          // -0.25 and counts as 0.75, which is red 150, or 100 when mirrored.
          const double t = along == 1 ? 1 : along - std::floor(along);
          const double share = type == kGradientMirrored ? 1 - std::abs(2 * t - 1) : t;
          const COLORREF pixel = canvas.At(x, y);
          ASSERT_NEAR(GetRValue(pixel), 200 * share, 1.5) << x << ',' << y << " type " << type;
          ASSERT_NEAR(GetGValue(pixel), 200 * (1 - share), 1.5) << x << ',' << y << " type " << type;
          ASSERT_EQ(GetBValue(pixel), 0);
        }
      }
    }
  }
}

TEST_F(SmoothShapeTest, ARadialGradientFadesFromItsFocus) {
  Canvas canvas(81, 41);
  canvas.SetFG(CMGR_RED);
  EXPECT_FALSE(canvas.RadialGradient({0, 0, 80, 0}, Rgb(0xFF0000), 0.5));
  EXPECT_TRUE(canvas.RadialGradient({0, 0, 80, 40}, Rgb(0xFF0000), 0.5));
  // The colour is full out to half the radius, and this pixel lies at 19/40. At 30/40 and 15/20
  // the fade is half done; (5, 5) is outside the ellipse.
  EXPECT_EQ(canvas.At(59, 20), kRed);
  EXPECT_NEAR(GetGValue(canvas.At(70, 20)), 127, 2);
  EXPECT_NEAR(GetGValue(canvas.At(40, 5)), 127, 2);
  EXPECT_EQ(canvas.At(5, 5), kWhite);
}

TEST_F(SmoothShapeTest, ShadowsAreRings) {
  Canvas solid(5, 4);
  solid.DrawShadowRect({0, 0, 3, 2}, {1, 1, 4, 3}, -2, CMGR_BLUE);
  EXPECT_EQ(solid.Look(), (Sketch{".....", "...b.", ".bbb.", "....."}));

  const RECT inner = {10, 10, 50, 50}, outer = {0, 0, 60, 60};
  Canvas soft(61, 61), remote(61, 61);
  soft.DrawGradientShadow(inner, {0, 60, 60, 60}, 5);
  EXPECT_EQ(soft.Ink(), RECT{});
  soft.DrawGradientShadow(inner, outer, 5);
  // The alpha falls with the square of the distance left: 51 at the inner edge and, halfway out, a
  // quarter of that, 12, rather than half.
  for (const auto& [y, alpha] : {std::pair{49, 0}, {50, 0x33}, {55, 0x0C}, {60, 0}}) {
    EXPECT_NEAR(GetRValue(soft.At(30, y)), 255 - alpha, 1) << y;
  }
  Platform::SetSystemMetric(SM_REMOTESESSION, 1);
  remote.DrawGradientShadow(inner, outer, 5);
  EXPECT_EQ(remote.Ink(), RECT{});
}

TEST_F(SmoothShapeTest, AnAngleArcStartsAndEndsAtTheCurrentPosition) {
  const struct {
    int style;
    bool drawn;
    const char* lead;
  } cases[] = {{PS_SOLID, true, "rrrrrrrr"},
               {PS_DASH, true, "rr.rrr.r"},
               {PS_DOT, true, ".r.r.r.r"},
               {PS_NULL, true, "........"},
               {PS_INSIDEFRAME, false, "........"}};
  for (const auto& [style, drawn, lead] : cases) {
    Canvas canvas(40, 30);
    canvas.SetFG(CMGR_BLUE);
    const HPEN pen = CreatePen(style, 0, kRed);
    canvas.ChangePen(pen);
    canvas.MoveTo(0, 20);
    EXPECT_EQ(canvas.AngleArc({20, 20}, 10, 0, 90), drawn);
    EXPECT_EQ(SketchOf(canvas, {1, 20, 9, 21}), Sketch{lead});
    POINT position;
    // Called for the old position it reports. A refused pen leaves the position alone, while the
    // null pen moves it without painting.
    MoveToEx(canvas, 0, 0, &position);
    EXPECT_EQ(position, drawn ? (POINT{20, 10}) : (POINT{0, 20}));
    DeleteObject(pen);
  }
}

}  // namespace
