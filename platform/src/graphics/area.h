// A set of pixels of any shape.
#pragma once

#include <pixman.h>

#include <span>
#include <vector>

#include "vxplatform/types.h"

namespace Platform {

struct Vertex {
  double x, y;
};
using Outline = std::vector<Vertex>;

// The common part of two rectangles, which may come out inside out.
RECT Overlap(const RECT& a, const RECT& b);
constexpr bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

// The same rectangle with each pair of edges in order.
RECT Ordered(const RECT& rect);

class Area {
 public:
  Area();
  explicit Area(const RECT& rect);
  explicit Area(std::span<const RECT> rects);
  Area(const Area& other);
  Area& operator=(const Area& other);
  ~Area();

  // The pixels of `limit` whose coordinates lie inside the outlines or on a left or top edge.
  static Area Polygons(std::span<const Outline> outlines, int fillMode, const RECT& limit);
  static Area Polygon(std::span<const POINT> points, int fillMode);
  static Area Ellipse(const RECT& bounds);

  void Add(const Area& other);
  void Intersect(const Area& other);
  void Subtract(const Area& other);
  void Offset(int dx, int dy);

  bool IsEmpty() const { return Boxes().empty(); }
  bool Contains(int x, int y) const;
  RECT Bounds() const;
  int Kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION.

  // Calls `visit` with rectangles that together cover the area's part of `rect`, each pixel once.
  template <class Visit>
  void ForEachBoxIn(const RECT& rect, Visit visit) const {
    for (const pixman_box32_t& box : Boxes()) {
      const RECT part = Overlap({box.x1, box.y1, box.x2, box.y2}, rect);
      if (!Platform::IsEmpty(part)) visit(part);
    }
  }

 private:
  std::span<const pixman_box32_t> Boxes() const;

  mutable pixman_region32_t m_region;  // pixman takes no pointers to const.
};

}  // namespace Platform
