// What stands behind an HDC.
#pragma once

#include <optional>
#include <vector>

#include "graphics/object.h"
#include "vxplatform/graphics/device_context.h"

namespace Platform {

// Callers give coordinates relative to the origin; `ToPixels` makes them the surface's own.
class Context final : public ObjectOf<HDC> {
 public:
  // All that SaveDC remembers.
  struct State {
    std::shared_ptr<Pen> pen = Share<Pen>(GetStockPen(BLACK_PEN));
    std::shared_ptr<Brush> brush = Share<Brush>(GetStockBrush(WHITE_BRUSH));
    std::shared_ptr<Font> font = Share<Font>(GetStockFont(SYSTEM_FONT));
    std::shared_ptr<Bitmap> bitmap = Share<Bitmap>(StockBitmap());
    std::shared_ptr<Palette> palette = Share<Palette>(StockPalette());
    bool paletteInBackground = false;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int mixMode = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    UINT textAlignment = TA_LEFT | TA_TOP;
    int justificationExtra = 0;
    int justificationBreaks = 0;
    POINT position = {};
    POINT origin = {};
    POINT brushOrigin = {};
    std::optional<Area> clip;
  };

  // The figures since BeginPath, in pixels.
  struct Path {
    std::vector<Outline> figures;
    bool recording = true;
  };

  // A memory context.
  Context();

  // The context of a window, which draws only inside `reach`.
  Context(HWND window, std::shared_ptr<Surface> pixels, const Area& reach);

  HWND Window() const { return m_window; }
  Surface& Target() const { return m_windowPixels ? *m_windowPixels : *state.bitmap->surface; }

  // The pixels that drawing may change.
  const Area& Drawable() const { return m_drawable; }

  // To be called after the bitmap or the clip region has changed.
  void UpdateDrawable();

  POINT ToPixels(POINT point) const;
  RECT ToPixels(const RECT& rect) const;

  State state;
  std::vector<State> savedStates;
  std::optional<Path> path;

 private:
  HWND m_window = nullptr;
  std::shared_ptr<Surface> m_windowPixels;
  Area m_reach;
  Area m_drawable;
};

// Brings a sum of coordinates back to where further sums cannot overflow. That is still far off every
// surface.
LONG Confine(int64_t coordinate);

// The rectangle with a corner and a size.
RECT RectAt(int x, int y, int width, int height);

}  // namespace Platform
