/*
 * Builds sets of pixels from rectangles, outlines and ellipses, and combines them as pixman
 * regions. Curved and slanted shapes are cut into spans one row high, which the constructor for
 * rectangles joins into a region. Coordinates are rounded up at both ends, so a left or top edge
 * belongs to the shape and a right or bottom edge does not. Shapes that share an edge therefore
 * neither overlap nor leave a gap.
 */
#include "graphics/area.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vxplatform/graphics/objects.h"

namespace Platform {
namespace {

// No surface has pixels beyond these, so curved and slanted shapes are not worked out any further.
constexpr RECT kCoordinateRange = {-0x10000, -0x10000, 0x10000, 0x10000};

// The first whole coordinate at or after `value`, within the limits.
LONG CeilingWithin(double value, LONG lowest, LONG highest) {
  // Infinities land on the limits and NaN on the lowest, because fmax prefers a number to NaN. The
  // cast thus gets a value that fits.
  return static_cast<LONG>(std::fmin(std::fmax(std::ceil(value), lowest), highest));
}

// Where an edge meets a row; the direction is 1 when the edge runs towards greater y and -1 when
// it runs back.
struct Crossing {
  double x;
  int direction;
};

void FindCrossings(const Outline& outline, double y, std::vector<Crossing>& crossings) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vertex a = outline[i];
    const Vertex b = outline[i + 1 == outline.size() ? 0 : i + 1];
    // A vertex exactly on the row counts as above it. Of two edges from y 0 to 5 and from 5 to 10,
    // row 5 crosses the second alone, so their common vertex counts once. Level edges are skipped
    // too, which keeps the division below from having a zero divisor.
    if ((a.y <= y) == (b.y <= y)) continue;
    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    // Infinite coordinates can give NaN, which would leave the sort without a valid order.
    if (!std::isnan(x)) crossings.push_back({x, a.y < b.y ? 1 : -1});
  }
}

}  // namespace

RECT Overlap(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

RECT Ordered(const RECT& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

Area::Area() { pixman_region32_init(&m_region); }

// The region is set up first because pixman's reset releases what it held before; an empty
// rectangle leaves it empty.
Area::Area(const RECT& rect) : Area() {
  pixman_box32_t box = {rect.left, rect.top, rect.right, rect.bottom};
  if (!Platform::IsEmpty(rect)) pixman_region32_reset(&m_region, &box);
}

Area::Area(std::span<const RECT> rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const RECT& rect : rects) {
    if (!Platform::IsEmpty(rect)) boxes.push_back({rect.left, rect.top, rect.right, rect.bottom});
  }
  pixman_region32_init_rects(&m_region, boxes.data(), static_cast<int>(boxes.size()));
}

// The copy needs a region that is already set up, since pixman may reuse or release the target's
// storage.
Area::Area(const Area& other) : Area() { *this = other; }

Area& Area::operator=(const Area& other) {
  pixman_region32_copy(&m_region, &other.m_region);
  return *this;
}

Area::~Area() { pixman_region32_fini(&m_region); }

Area Area::Polygons(std::span<const Outline> outlines, int fillMode, const RECT& limit) {
  // Without any vertex, top stays above bottom and the loop over rows does not run.
  double top = std::numeric_limits<double>::infinity();
  double bottom = -top;
  for (const Outline& outline : outlines) {
    for (const Vertex& vertex : outline) {
      top = std::fmin(top, vertex.y);
      bottom = std::fmax(bottom, vertex.y);
    }
  }

  std::vector<RECT> spans;
  std::vector<Crossing> crossings;
  const LONG endRow = CeilingWithin(bottom, limit.top, limit.bottom);
  for (LONG y = CeilingWithin(top, limit.top, limit.bottom); y < endRow; ++y) {
    crossings.clear();
    for (const Outline& outline : outlines) FindCrossings(outline, y, crossings);
    std::ranges::sort(crossings, {}, &Crossing::x);

    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].direction;
      // Two nested squares drawn in the same direction give windings of 1, 2 and 1 across a middle
      // row. WINDING fills the three spans; the other mode leaves out the one with the even 2.
      if (fillMode == WINDING ? winding == 0 : winding % 2 == 0) continue;
      // Crossings at 1.2 and 4 give the pixels 2 and 3. Spans that come out empty are dropped by
      // the constructor.
      spans.push_back({CeilingWithin(crossings[i].x, limit.left, limit.right), y,
                       CeilingWithin(crossings[i + 1].x, limit.left, limit.right), y + 1});
    }
  }
  return Area(spans);
}

Area Area::Polygon(std::span<const POINT> points, int fillMode) {
  Outline outline;
  for (const POINT& point : points) outline.push_back({double(point.x), double(point.y)});
  return Polygons({&outline, 1}, fillMode, kCoordinateRange);
}

Area Area::Ellipse(const RECT& bounds) {
  const double radiusX = (double(bounds.right) - bounds.left) / 2;
  const double radiusY = (double(bounds.bottom) - bounds.top) / 2;
  // Measured between the centres of pixels, which keeps the shape symmetrical.
  const Vertex center = {bounds.left + radiusX - 0.5, bounds.top + radiusY - 0.5};

  const RECT limit = Overlap(bounds, kCoordinateRange);
  // Leaves before the division by radiusY, which is zero for bounds without height.
  if (Platform::IsEmpty(limit)) return {};
  std::vector<RECT> spans;
  for (LONG y = limit.top; y < limit.bottom; ++y) {
    const double height = (y - center.y) / radiusY;
    // The outermost rows lie half a pixel inside the radius, so the root is never taken of a
    // negative number. For bounds from 0 to 4 both ways, row 0 reaches 1.32 from the centre at 1.5
    // and gets the pixels 1 and 2, while row 1 gets all four.
    const double reach = radiusX * std::sqrt(1 - height * height);
    spans.push_back({CeilingWithin(center.x - reach, limit.left, limit.right), y,
                     CeilingWithin(center.x + reach, limit.left, limit.right), y + 1});
  }
  return Area(spans);
}

void Area::Add(const Area& other) { pixman_region32_union(&m_region, &m_region, &other.m_region); }
void Area::Intersect(const Area& other) { pixman_region32_intersect(&m_region, &m_region, &other.m_region); }
void Area::Subtract(const Area& other) { pixman_region32_subtract(&m_region, &m_region, &other.m_region); }
void Area::Offset(int dx, int dy) { pixman_region32_translate(&m_region, dx, dy); }

bool Area::Contains(int x, int y) const { return pixman_region32_contains_point(&m_region, x, y, nullptr); }

RECT Area::Bounds() const {
  if (IsEmpty()) return {};
  const pixman_box32_t& box = *pixman_region32_extents(&m_region);
  return {box.x1, box.y1, box.x2, box.y2};
}

int Area::Kind() const {
  const size_t count = Boxes().size();
  return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The span points into the region's own storage, so it must not be used after the area is changed
// or destroyed.
std::span<const pixman_box32_t> Area::Boxes() const {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &count);
  return {boxes, static_cast<size_t>(count)};
}

}  // namespace Platform
