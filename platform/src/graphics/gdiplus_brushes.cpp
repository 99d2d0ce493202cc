/*
 * Computes the colour that a brush has at a given point. The linear brush projects the point onto
 * its axis and looks the result up in a ramp mixed beforehand, while the path brush measures how
 * far the point lies between centre and outline and mixes two stops on the spot. Both find their
 * place in a list of stops through Between, which relies on the lists being checked before they
 * are stored.
 */
#include <algorithm>
#include <cmath>

#include "vxplatform/graphics/gdiplus.h"

namespace Gdiplus {
namespace {

constexpr int kRampSteps = 255;
constexpr float kDisplayGamma = 2.2f;
constexpr Color kClear = Color(0x00000000);

BYTE ToChannel(float value) { return static_cast<BYTE>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

// `share` of the second colour. Each colour counts as far as it is opaque, so fading out does not darken.
Color Mix(Color first, Color second, float share, float gamma = 1) {
  // Half way from opaque red to a fully transparent black, alpha is 127.5 and the weight of black
  // 0, so the result is still pure red. Returning early at alpha 0 avoids a division by zero.
  const float alpha = std::lerp(float(first.GetA()), float(second.GetA()), share);
  if (alpha <= 0) return kClear;
  const float weight = share * second.GetA() / alpha;
  const auto channel = [&](float a, float b) {
    // With a gamma the mixing happens on the powers: half way from black to white gives 186 at
    // 2.2, against 128 without.
    if (gamma == 1) return ToChannel(std::lerp(a, b, weight));
    return ToChannel(std::pow(std::lerp(std::pow(a, gamma), std::pow(b, gamma), weight), 1 / gamma));
  };
  return {ToChannel(alpha), channel(first.GetR(), second.GetR()), channel(first.GetG(), second.GetG()),
          channel(first.GetB(), second.GetB())};
}

// Equal positions are allowed and make a hard step. The size is tested first because front and
// back need an element.
template <class Stop>
bool RunsFromZeroToOne(std::span<const Stop> stops) {
  const auto inRange = [](const Stop& stop) { return stop.position >= 0 && stop.position <= 1; };
  return stops.size() >= 2 && stops.front().position == 0 && stops.back().position == 1 &&
         std::ranges::all_of(stops, inRange) && std::ranges::is_sorted(stops, {}, &Stop::position);
}

// The two stops round a position, and how far it is from the first to the second.
template <class Stop>
struct Between {
  // Needs at least two stops. At a position that two stops share, the search halts at the earlier
  // one, unless both are at the very start; then the length is 0 and the share of 1 picks the
  // second.
  Between(const std::vector<Stop>& stops, float position) {
    size_t i = 1;
    while (i + 1 < stops.size() && stops[i].position < position) ++i;
    before = stops[i - 1];
    after = stops[i];
    const float length = after.position - before.position;
    share = length > 0 ? (position - before.position) / length : 1;
  }

  Stop before, after;
  float share;
};

}  // namespace

Brush::~Brush() = default;

Color SolidBrush::ColorAt(PointF) const { return m_color; }

LinearGradientBrush::LinearGradientBrush(PointF from, PointF to, Color first, Color second)
    : m_from(from), m_to(to), m_first(first), m_second(second), m_blend{{0, 0}, {1, 1}} {
  // Fills the ramp, without which ColorAt would have nothing to index.
  SetGammaCorrection(false);
}

Status LinearGradientBrush::SetBlend(std::span<const BlendPoint> blend) {
  if (GetLastStatus() != Ok || !RunsFromZeroToOne(blend)) return InvalidParameter;
  m_blend.assign(blend.begin(), blend.end());
  return Ok;
}

void LinearGradientBrush::SetGammaCorrection(bool corrected) {
  m_ramp.resize(kRampSteps + 1);
  for (int step = 0; step <= kRampSteps; ++step) {
    m_ramp[step] = Mix(m_first, m_second, float(step) / kRampSteps, corrected ? kDisplayGamma : 1);
  }
}

Color LinearGradientBrush::ColorAt(PointF point) const {
  const PointF axis = {m_to.X - m_from.X, m_to.Y - m_from.Y};
  // The position is 0 at `m_from` and 1 at `m_to`, and the gradient repeats beyond them: on an
  // axis from x 0 to 10, x 12.5 gives 1.25, which wraps to 0.25 and, with the default blend, picks
  // step 64.
  float position =
      ((point.X - m_from.X) * axis.X + (point.Y - m_from.Y) * axis.Y) / (axis.X * axis.X + axis.Y * axis.Y);
  // The end point keeps its colour, or the last row of a shape that ends there would show the first again.
  if (position != 1) position -= std::floor(position);
  const Between around(m_blend, position);
  const float factor = around.before.factor + (around.after.factor - around.before.factor) * around.share;
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and this runs for every pixel.
  return m_ramp[factor > 0 ? static_cast<size_t>(std::min(factor, 1.0f) * kRampSteps + 0.5f) : 0];
}

PathGradientBrush::PathGradientBrush(const GraphicsPath& path)
    : m_stops{{0, Color(0xFFFFFFFF)}, {1, Color(0xFF000000)}} {
  const RectF bounds = path.GetBounds();
  m_center = {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
  for (const GraphicsPath::Figure& figure : path.GetFigures()) {
    PointF from = figure.points.back();
    for (const PointF& to : figure.points) {
      const PointF normal = {to.Y - from.Y, from.X - to.X};
      const float distance = normal.X * (to.X - m_center.X) + normal.Y * (to.Y - m_center.Y);
      // The line through this edge is where the stored vector, multiplied with the offset from the
      // centre, gives 1. In a square from 0 to 10 the right edge becomes (0.2, 0), so x 7.5 scales
      // to 0.5. Dividing by the signed distance makes the winding irrelevant. Edges in line with
      // the centre are skipped, as are repeated points.
      if (distance != 0) m_edges.push_back({normal.X / distance, normal.Y / distance});
      from = to;
    }
  }
}

Status PathGradientBrush::SetInterpolationColors(std::span<const Stop> stops) {
  if (!RunsFromZeroToOne(stops)) return InvalidParameter;
  m_stops.assign(stops.begin(), stops.end());
  return Ok;
}

Color PathGradientBrush::ColorAt(PointF point) const {
  // By how much the outline must be scaled to pass through the point.
  float scale = 0;
  for (const PointF& edge : m_edges) {
    scale = std::max(scale, edge.X * (point.X - m_center.X) + edge.Y * (point.Y - m_center.Y));
  }
  if (scale > 1) return kClear;
  // Stop 0 lies on the outline and stop 1 at the centre. With a focus of 1 the first branch takes
  // every scale left, so the division by zero is never reached.
  const Between around(m_stops, scale <= m_focus ? 1 : (1 - scale) / (1 - m_focus));
  return Mix(around.before.color, around.after.color, around.share);
}

}  // namespace Gdiplus
