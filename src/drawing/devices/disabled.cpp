// The embossed look of what cannot be used at present.
#include "drawing/devices/plain_text.h"
#include "drawing/scoped_gdi.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/shapes.h"
#include "vxtools/drawing/device.h"
#include "vxtools/drawing/palette.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The raster operation that paints the brush where the source is black, and leaves the rest.
constexpr DWORD kPaintThroughStencil = 0xB8074A;

COLORREF ShadowColor() {
  constexpr COLORREF kPureGreen = RGB(0, 255, 0);
  const COLORREF color = GetSysColor(COLOR_GRAYTEXT);
  // Gray text of the same colour as a button would vanish on it.
  if (color == GetSysColor(COLOR_BTNFACE)) return GetSysColor(COLOR_BTNSHADOW);
  return color == kPureGreen ? RGB(128, 128, 128) : color;
}

// A white sheet on which something is drawn, to be embossed elsewhere.
class Stencil {
 public:
  Stencil(HDC like, SIZE size)
      : m_size(size),
        m_sheet(CreateCompatibleBitmap(like, size.cx, size.cy)),
        m_mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr)) {
    HPALETTE previous;
    GDrawSetUpPalette(m_sheet, &previous, true);
    // White stands for nothing drawn, so what stays white is kept out of the ink when Emboss makes
    // the mask.
    PatBlt(m_sheet, 0, 0, size.cx, size.cy, WHITENESS);
  }

  bool IsMade() const { return m_sheet && m_mask; }

  int16_t AddText(HFONT font, GDObjType type, const void* text, int count, UINT format) {
    // Smoothed edges would all count as ink, and fatten the letters.
    LOGFONTA description = {};
    GetObjectA(font, sizeof description, &description);
    description.lfQuality = NONANTIALIASED_QUALITY;
    const ScopedObject<HFONT> sharp(CreateFontIndirectA(&description));
    // Without the font nothing is drawn, and the height is 0.
    if (!SelectObject(m_sheet, sharp)) return 0;
    SetBkMode(m_sheet, TRANSPARENT);
    RECT box = {0, 0, m_size.cx, m_size.cy};
    return DrawPlainText(m_sheet, type, text, count, &box, format);
  }

  void AddIcon(POINT corner, HICON icon) { DrawIcon(m_sheet, corner.x, corner.y, icon); }

  void AddBitmap(POINT corner, HBITMAP bitmap) {
    const BitmapDC picture(bitmap);
    const SIZE whole = BitmapSize(bitmap);
    BitBlt(m_sheet, corner.x, corner.y, whole.cx, whole.cy, picture, 0, 0, SRCCOPY);
    // The pixel at (1, 1) gives the transparent colour. A bitmap one pixel wide or high has no
    // such pixel, so GetPixel reports CLR_INVALID and white stays in force.
    if (const COLORREF pixel = GetPixel(picture, 1, 1); pixel != CLR_INVALID) m_transparent = pixel;
  }

  void Emboss(HDC dc, POINT corner) {
    // The two passes leave 0 bits for ink alone. The first gives 1 to white pixels, and the second
    // ORs in 1 for the transparent colour. With gray 192 as that colour, a gray pixel gets 0 and
    // then 0 | 1 = 1, while a black one stays at 0 | 0 = 0.
    MaskOut(kWhite, SRCCOPY);
    MaskOut(m_transparent, SRCPAINT);
    // These turn the mask's 0 bits into black and its 1 bits into white as it is copied, which the
    // raster operation in Stamp relies on.
    SetTextColor(dc, kBlack);
    SetBkColor(dc, kWhite);
    // The highlight goes first, one pixel right and down, so that the shadow covers it where they
    // overlap and a bright rim is left.
    Stamp(dc, {corner.x + 1, corner.y + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    Stamp(dc, corner, ShadowColor());
  }

 private:
  void MaskOut(COLORREF color, DWORD operation) {
    // Copying to a one-bit bitmap gives 1 where a pixel equals the source's background colour, and
    // 0 elsewhere.
    SetBkColor(m_sheet, color);
    BitBlt(m_mask, 0, 0, m_size.cx, m_size.cy, m_sheet, 0, 0, operation);
  }

  void Stamp(HDC dc, POINT corner, COLORREF color) const {
    const ScopedObject<HBRUSH> brush(CreateSolidBrush(color));
    const int saved = SaveDC(dc);
    if (SelectObject(dc, brush))
      BitBlt(dc, corner.x, corner.y, m_size.cx, m_size.cy, m_mask, 0, 0, kPaintThroughStencil);
    // Takes the brush out of the context before the end of the scope, as a brush must not be
    // deleted while it is selected.
    RestoreDC(dc, saved);
  }

  SIZE m_size;
  ScratchDC m_sheet;
  ScratchDC m_mask;
  COLORREF m_transparent = kWhite;
};

}  // namespace

int16_t GDrawDeviceType::DrawObjectDisabled(GDObjType type, int16_t x, int16_t y, const RECT* rect,
                                            intptr_t object, int16_t count, UINT format, int16_t) {
  if (!VX_VERIFY(rect)) return 0;
  Stencil stencil(m_Device, SizeOf(*rect));
  if (!stencil.IsMade()) return 0;

  // From device to stencil coordinates: x = 14 in a rectangle that starts at 10 becomes 4. Text
  // does not use this, as it is laid out in the whole rectangle.
  const POINT corner = {x - rect->left, y - rect->top};
  // Stays 0 for icons and bitmaps; text alone has a height to report.
  int16_t height = 0;
  switch (type) {
    case GDOBJ_ICON: stencil.AddIcon(corner, reinterpret_cast<HICON>(object)); break;
    case GDOBJ_BITMAP: stencil.AddBitmap(corner, reinterpret_cast<HBITMAP>(object)); break;
    case GDOBJ_TEXT:
    case GDOBJ_WIDETEXT:
      height = stencil.AddText(GetFont(), type, reinterpret_cast<const void*>(object), count, format);
  }
  stencil.Emboss(m_Device, {rect->left, rect->top});
  return height;
}

int16_t GDrawDeviceType::DrawTextGray(const char* text, int16_t count, const RECT* rect, UINT format,
                                      int16_t) {
  return DrawObjectDisabled(GDOBJ_TEXT, 0, 0, rect, reinterpret_cast<intptr_t>(text), count, format, 0);
}

int16_t GDrawDeviceType::DrawTextGrayW(const wchar_t* text, int16_t count, const RECT* rect, UINT format,
                                       int16_t) {
  return DrawObjectDisabled(GDOBJ_WIDETEXT, 0, 0, rect, reinterpret_cast<intptr_t>(text), count, format, 0);
}

void GDrawDeviceType::DrawIconGray(int16_t x, int16_t y, const RECT* rect, HICON icon, int16_t) {
  DrawObjectDisabled(GDOBJ_ICON, x, y, rect, reinterpret_cast<intptr_t>(icon), 0, 0, 0);
}

void GDrawDeviceType::DrawBitmapGray(int16_t x, int16_t y, const RECT* rect, HBITMAP bitmap, int16_t) {
  DrawObjectDisabled(GDOBJ_BITMAP, x, y, rect, reinterpret_cast<intptr_t>(bitmap), 0, 0, 0);
}
