// Smooth and translucent drawing on a device context: paths, gradient brushes and pictures with alpha.
//
// The centres of pixels lie on whole coordinates, so a one-pixel pen along them is sharp and a fill up to
// them half covers its edge. Angles are in degrees, clockwise from the x axis.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vxplatform/graphics/handles.h"

namespace Gdiplus {

enum Status { Ok = 0, InvalidParameter = 2, OutOfMemory = 3 };

using ARGB = uint32_t;  // 0xAARRGGBB, not premultiplied.

class Color {
 public:
  constexpr Color(ARGB value = 0xFF000000) : m_value(value) {}
  constexpr Color(BYTE alpha, BYTE red, BYTE green, BYTE blue)
      : m_value(ARGB{alpha} << 24 | ARGB{red} << 16 | ARGB{green} << 8 | blue) {}

  constexpr ARGB GetValue() const { return m_value; }
  constexpr BYTE GetA() const { return static_cast<BYTE>(m_value >> 24); }
  constexpr BYTE GetR() const { return static_cast<BYTE>(m_value >> 16); }
  constexpr BYTE GetG() const { return static_cast<BYTE>(m_value >> 8); }
  constexpr BYTE GetB() const { return static_cast<BYTE>(m_value); }

 private:
  ARGB m_value;
};

struct PointF {
  float X = 0, Y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
  float X = 0, Y = 0, Width = 0, Height = 0;
};

// Figures of lines and arcs. What is added goes on the open figure, joined to its end by a straight line.
class VXPLATFORM_API GraphicsPath {
 public:
  // Arcs are kept as lines too short to be told from a curve.
  struct Figure {
    std::vector<PointF> points;
    bool closed = false;
  };

  Status AddLine(PointF from, PointF to);
  Status AddArc(const RectF& bounds, float startAngle, float sweepAngle);  // Fails for empty bounds.
  Status CloseFigure();

  // These add closed figures of their own.
  Status AddEllipse(const RectF& bounds);
  Status AddPolygon(std::span<const PointF> points);

  // Adds the figures of `other`, apart from this path's.
  Status AddPath(const GraphicsPath& other);

  Status GetLastPoint(PointF* point) const;
  RectF GetBounds() const;
  std::span<const Figure> GetFigures() const { return m_figures; }

  // The last failure of any call on this path.
  Status GetLastStatus() const { return m_lastStatus; }

 private:
  std::vector<PointF>& OpenFigure();

  std::vector<Figure> m_figures;
  Status m_lastStatus = Ok;
};

// The whole pixels inside one path and outside any number of others.
class Region {
 public:
  explicit Region(const GraphicsPath& outline) : m_outline(outline) {}
  void Exclude(const GraphicsPath& hole) { m_holes.push_back(hole); }

 private:
  friend class Graphics;
  GraphicsPath m_outline;
  std::vector<GraphicsPath> m_holes;
};

// A colour for every point of the plane.
class VXPLATFORM_API Brush {
 public:
  virtual ~Brush();
  virtual Color ColorAt(PointF point) const = 0;

  // A brush that was made from nonsense cannot be drawn with.
  virtual Status GetLastStatus() const { return Ok; }
};

class VXPLATFORM_API SolidBrush : public Brush {
 public:
  explicit SolidBrush(Color color) : m_color(color) {}
  Color ColorAt(PointF point) const override;

 private:
  Color m_color;
};

// Runs from one colour at `from` to another at `to`, and repeats beyond them. The points must differ.
class VXPLATFORM_API LinearGradientBrush : public Brush {
 public:
  // How much of the second colour there is at a position; both run from 0 to 1.
  struct BlendPoint {
    float position, factor;
  };

  LinearGradientBrush(PointF from, PointF to, Color first, Color second);

  // The positions ascend from 0 to 1.
  Status SetBlend(std::span<const BlendPoint> blend);

  // Mixes amounts of light rather than channel values, which keeps the middle from looking dark.
  void SetGammaCorrection(bool corrected);

  Color ColorAt(PointF point) const override;
  Status GetLastStatus() const override { return m_from == m_to ? InvalidParameter : Ok; }

 private:
  PointF m_from, m_to;
  Color m_first, m_second;
  std::vector<BlendPoint> m_blend;
  std::vector<Color> m_ramp;  // By factor.
};

// Runs from the outline of a convex path, at position 0, to the middle of its bounds, at 1. Outside it is
// clear.
class VXPLATFORM_API PathGradientBrush : public Brush {
 public:
  struct Stop {
    float position;
    Color color;
  };

  // From white at the outline to black in the middle.
  explicit PathGradientBrush(const GraphicsPath& path);

  void SetSurroundColor(Color color) { m_stops.front().color = color; }
  void SetCenterColor(Color color) { m_stops.back().color = color; }

  // The positions ascend from 0 to 1.
  Status SetInterpolationColors(std::span<const Stop> stops);

  // Position 1 is reached already at the outline scaled by this about the middle.
  void SetFocusScale(float scale) { m_focus = scale; }

  Color ColorAt(PointF point) const override;
  Status GetLastStatus() const override { return m_edges.empty() ? InvalidParameter : Ok; }

 private:
  PointF m_center;
  std::vector<PointF> m_edges;  // For each edge, its outward normal divided by its distance from the middle.
  std::vector<Stop> m_stops;
  float m_focus = 0;
};

enum DashStyle { DashStyleSolid, DashStyleDash, DashStyleDot, DashStyleDashDot, DashStyleDashDotDot };
enum PenAlignment { PenAlignmentCenter, PenAlignmentInset };

// A pen is never thinner than one pixel.
struct Pen {
  Color color;
  float width = 1;
  DashStyle dashStyle = DashStyleSolid;
  PenAlignment alignment = PenAlignmentCenter;
};

// A picture with an alpha value for each pixel.
class VXPLATFORM_API Bitmap {
 public:
  Bitmap(int width, int height);  // Clear.
  explicit Bitmap(HICON icon);    // Of no size when there is no such icon.

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  Status GetPixel(int x, int y, Color* color) const;
  Status SetPixel(int x, int y, Color color);

 private:
  friend class Graphics;
  bool Contains(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

  int m_width = 0, m_height = 0;
  std::vector<ARGB> m_pixels;
};

// The last two are the same.
enum SmoothingMode { SmoothingModeDefault, SmoothingModeHighQuality, SmoothingModeAntiAlias };

// With the second, whole coordinates are the corners of pixels, as they are for FillRect.
enum PixelOffsetMode { PixelOffsetModeDefault, PixelOffsetModeHalf };

// Draws on a device context, with its origin and inside its clip region. Paths are filled by the rule
// ALTERNATE.
class VXPLATFORM_API Graphics {
 public:
  explicit Graphics(HDC dc) : m_dc(dc) {}

  void SetSmoothingMode(SmoothingMode mode) { m_smoothing = mode; }
  void SetPixelOffsetMode(PixelOffsetMode mode) { m_pixelOffset = mode; }

  Status DrawPath(const Pen& pen, const GraphicsPath& path);
  Status FillPath(const Brush& brush, const GraphicsPath& path);
  Status FillRegion(const Brush& brush, const Region& region);
  Status DrawImage(const Bitmap& image, int x, int y);

 private:
  // From the corner of a pixel to the point in it that has whole coordinates.
  double PixelOffset() const { return m_pixelOffset == PixelOffsetModeHalf ? 0 : 0.5; }

  HDC m_dc;
  SmoothingMode m_smoothing = SmoothingModeDefault;
  PixelOffsetMode m_pixelOffset = PixelOffsetModeDefault;
};

}  // namespace Gdiplus
