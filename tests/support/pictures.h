// Pixels as text, so that a test can show what it draws and what it expects.
//
// A sketch has one character for each pixel: '.' is white, '#' black, 'r', 'g' and 'b' the pure colours, 'o'
// the grey 808080, and '?' anything else.
#pragma once

#include <string>
#include <vector>

#include "vxplatform/graphics/device_context.h"

namespace Support {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kGray = RGB(128, 128, 128);

using Sketch = std::vector<std::string>;

Sketch SketchOf(HDC dc, const RECT& rect);
std::vector<COLORREF> PixelsOf(HDC dc, const RECT& rect);

// The box round the pixels of `rect` that are not white; all zeros when there are none.
RECT InkBounds(HDC dc, const RECT& rect);

// The caller deletes the bitmap and destroys the icon. An icon is 32 pixels square, and clear wherever the
// sketch has a blank or does not reach.
HBITMAP BitmapOf(const Sketch& sketch);
HICON IconOf(const Sketch& sketch);

// With 24 bits a pixel.
std::string PackedDibOf(const Sketch& sketch);

// A font in which all characters are equally wide, for the caller to delete.
HFONT FixedWidthFont();

// A memory context over a bitmap that is white, or has the pixels of a sketch.
class Sheet {
 public:
  Sheet(int width, int height) : Sheet(Sketch(height, std::string(width, '.'))) {}
  explicit Sheet(const Sketch& sketch);
  Sheet(const Sheet&) = delete;
  ~Sheet() { DeleteDC(m_dc); }

  operator HDC() const { return m_dc; }
  Sketch Look() const { return SketchOf(m_dc, m_bounds); }
  std::vector<COLORREF> Pixels() const { return PixelsOf(m_dc, m_bounds); }
  RECT Ink() const { return InkBounds(m_dc, m_bounds); }

 private:
  HDC m_dc = CreateCompatibleDC(nullptr);
  RECT m_bounds;
};

}  // namespace Support
