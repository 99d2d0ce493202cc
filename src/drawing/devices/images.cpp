// Icons and bitmaps.
#include <algorithm>
#include <optional>

#include "drawing/devices/dark_window.h"
#include "drawing/scoped_gdi.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/shapes.h"
#include "vxplatform/rectangle.h"
#include "vxtools/drawing/device.h"
#include "vxtools/drawing/imports/capset_dib.h"
#include "vxtools/drawing/palette.h"

namespace {

constexpr int kIconSize = 32;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The raster operation that blackens the destination where the source is white.
constexpr DWORD kClearBySource = 0x220326;

// Black and white pass too, as their three channels are equal.
bool IsGray(COLORREF color) {
  return GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color);
}

// The box round the first run of rows in which an icon is not white. Nothing if there is colour down to
// there.
std::optional<RECT> GrayIconBox(HICON icon) {
  const ScratchDC sheet(CreateCompatibleBitmap(DesktopDC(), kIconSize, kIconSize));
  if (!PatBlt(sheet, 0, 0, kIconSize, kIconSize, WHITENESS) || !DrawIcon(sheet, 0, 0, icon)) return {};

  std::optional<RECT> box;
  // Goes on while the box reaches down to the row before. With ink in rows 5 to 8, bottom is 9, so
  // the white row 9 is still read and the loop ends at y = 10. Colour further down is not looked
  // at, and an all-white icon gives no box.
  for (int y = 0; y < kIconSize && (!box || box->bottom == y); ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const COLORREF pixel = GetPixel(sheet, x, y);
      if (!IsGray(pixel)) return {};
      if (pixel == kWhite) continue;
      // Right and bottom are exclusive, hence the + 1.
      box = box ? RECT{std::min(box->left, x), box->top, std::max(box->right, x + 1), y + 1}
                : RECT{x, y, x + 1, y + 1};
    }
  }
  return box;
}

void DrawWholeDib(HDC dc, POINT corner, const void* dib, HPALETTE palette) {
  const HPALETTE previous = SelectPalette(dc, palette ? palette : GetHVXPalette(), true);
  // With neither palette at hand SelectPalette fails and returns null, so there is nothing to
  // realize.
  if (previous) RealizePalette(dc);
  BITMAPINFOHEADER header;
  if (DibInfo(dib, &header)) DibBlt(dc, corner.x, corner.y, header.biWidth, header.biHeight, dib, 0, 0);
  SelectPalette(dc, previous, true);
}

// Null on failure.
HBITMAP BitmapFromDib(HDC like, const void* dib) {
  BITMAPINFOHEADER header;
  if (!DibInfo(dib, &header)) return nullptr;
  ScopedObject<HBITMAP> bitmap(CreateCompatibleBitmap(like, header.biWidth, header.biHeight));
  const BitmapDC dc(bitmap);
  if (!dc) return nullptr;
  DrawWholeDib(dc, {0, 0}, dib, nullptr);
  // Hands the bitmap over to the caller, who must delete it.
  return bitmap.Release();
}

// 1 where a picture has the colour of its top-left pixel. Null on failure.
HBITMAP MakeMask(HBITMAP bitmap, SIZE size) {
  const BitmapDC picture(bitmap);
  ScopedObject<HBITMAP> mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
  // Copying to one bit per pixel turns the source's background colour into 1 and other colours
  // into 0.
  SetBkColor(picture, GetPixel(picture, 0, 0));
  return BitBlt(BitmapDC(mask), 0, 0, size.cx, size.cy, picture, 0, 0, SRCCOPY) ? mask.Release() : nullptr;
}

// `dc` must have black text on white, so that the mask's bits reach it as they are.
void DrawThroughMask(HDC dc, POINT corner, HBITMAP bitmap, HBITMAP maskBitmap, const RECT& part) {
  const auto [width, height] = SizeOf(part);
  const BitmapDC picture(bitmap);
  const BitmapDC mask(maskBitmap);
  const ScratchDC cutOut(CreateCompatibleBitmap(dc, width, height));
  if (!picture || !mask || !cutOut) return;
  // Where the mask is 1, the cut-out becomes 0, AND with white keeps the destination and OR with 0
  // changes nothing. Where it is 0, AND with black clears the destination and OR puts the picture
  // there: 0x808080 becomes 0 and then, say, 0x336699. The clearing is done off the screen, so the
  // masked-out colour does not reach dc.
  BitBlt(cutOut, 0, 0, width, height, picture, part.left, part.top, SRCCOPY);
  BitBlt(cutOut, 0, 0, width, height, mask, part.left, part.top, kClearBySource);
  BitBlt(dc, corner.x, corner.y, width, height, mask, part.left, part.top, SRCAND);
  BitBlt(dc, corner.x, corner.y, width, height, cutOut, 0, 0, SRCPAINT);
}

}  // namespace

bool GDrawDeviceType::DrawIcon(int16_t x, int16_t y, HICON icon) {
  // A size of 0 with DI_DEFAULTSIZE means the system's icon size.
  return DrawIconEx(x, y, icon, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

bool GDrawDeviceType::DrawIconEx(int16_t x, int16_t y, HICON hIcon, int16_t width, int16_t height,
                                 HBRUSH background, UINT flags) {
  if (!VX_VERIFY(hIcon)) return false;
  // A gray or black icon could vanish on a dark background, so it gets a white box. The pixel is
  // checked as well, since this place may have been painted in a light colour.
  if (IsWindowColorDark() && !m_mono && IsDark(GetPixel(m_Device, x + 1, y + 1))) {
    if (std::optional<RECT> box = GrayIconBox(hIcon)) {
      OffsetRect(&*box, x, y);
      // Adds a margin of one pixel: a box of {4, 4, 20, 20} drawn at (100, 50) becomes {103, 53,
      // 121, 71}.
      InflateRect(&*box, 1, 1);
      FillRect(&*box, GetStockBrush(WHITE_BRUSH));
    }
  }
  return ::DrawIconEx(m_Device, x, y, hIcon, width, height, 0, background, flags);
}

void GDrawDeviceType::DrawBitmap(HBITMAP hBMap, const RECT* rect) {
  if (!VX_VERIFY(hBMap) || !VX_VERIFY(rect)) return;
  const SIZE whole = BitmapSize(hBMap);
  const SIZE room = SizeOf(*rect);
  // Cuts off what does not fit and does not scale: a 40 x 40 bitmap in a room of 32 x 50 is drawn
  // as 32 x 40.
  BitBlt(m_Device, rect->left, rect->top, std::min(whole.cx, room.cx), std::min(whole.cy, room.cy),
         BitmapDC(hBMap), 0, 0, SRCCOPY);
}

void GDrawDeviceType::DrawDIBitmap(void* hDib, HPALETTE palette, const RECT* rect) {
  if (VX_VERIFY(hDib) && VX_VERIFY(rect)) DrawWholeDib(m_Device, {rect->left, rect->top}, hDib, palette);
}

void GDrawDeviceType::DrawTransparentBitmap(HBITMAP hBitMap, HBITMAP* phMask, int16_t x, int16_t y,
                                            bool isDib, const RECT* source) {
  if (!VX_VERIFY(hBitMap) || !VX_VERIFY_AS(phMask && *phMask, "*phMask")) return;
  // The white background and black text are what DrawThroughMask requires; both are put back at
  // the end.
  const COLORREF background = SetBkColor(m_Device, kWhite);
  const ColorId foreground = SetFG(kColorBlack);

  // Owns the temporary bitmap. It stays empty when the caller passed a real bitmap, which is
  // therefore not deleted here.
  const ScopedObject<HBITMAP> converted(isDib ? BitmapFromDib(m_Device, hBitMap) : nullptr);
  const HBITMAP bitmap = isDib ? converted : hBitMap;
  const SIZE whole = BitmapSize(bitmap);
  const RECT part = source ? *source : RECT{0, 0, whole.cx, whole.cy};
  // kMaskNotMade asks for a mask, which then goes to the caller through phMask for reuse. It spans
  // from the bitmap's corner to the part's right and bottom, so that part.left and part.top are
  // valid offsets in both.
  const HBITMAP mask = *phMask == kMaskNotMade ? MakeMask(bitmap, {part.right, part.bottom}) : *phMask;

  const RECT place = {x, y, x + SizeOf(part).cx, y + SizeOf(part).cy};
  if (mask) {
    *phMask = mask;
    DrawThroughMask(m_Device, {x, y}, bitmap, mask, part);
  } else if (isDib) {
    // There is no mask, so the picture is drawn opaque.
    DrawDIBitmap(hBitMap, nullptr, &place);
  } else {
    DrawBitmap(bitmap, &place);
  }

  SetBkColor(m_Device, background);
  SetFG(foreground);
}

void GDrawDeviceType::GetBitmapSize(HBITMAP bitmap, Point* size) {
  const SIZE whole = BitmapSize(bitmap);
  *size = {whole.cx, whole.cy};
}

HBITMAP GDrawDeviceType::ResizeBitmap(HBITMAP hBMap, const Point* size, int stretchMode) {
  if (!VX_VERIFY(hBMap) || !size) return nullptr;
  ScopedObject<HBITMAP> resized(CreateCompatibleBitmap(m_Device, size->x, size->y));
  const BitmapDC target(resized);
  // A mode of 0 leaves the context's default in force.
  if (stretchMode) SetStretchBltMode(target, stretchMode);
  const SIZE whole = BitmapSize(hBMap);
  const bool drawn =
      StretchBlt(target, 0, 0, size->x, size->y, BitmapDC(hBMap), 0, 0, whole.cx, whole.cy, SRCCOPY);
  // The caller owns the result. On failure resized still owns the bitmap and disposes of it.
  return drawn ? resized.Release() : nullptr;
}

HBITMAP GDrawDeviceType::SaveBackground(const RECT* rect) {
  if (!VX_VERIFY(rect)) return nullptr;
  const auto [width, height] = SizeOf(*rect);
  ScopedObject<HBITMAP> copy(CreateCompatibleBitmap(m_Device, width, height));
  const bool copied = BitBlt(BitmapDC(copy), 0, 0, width, height, m_Device, rect->left, rect->top, SRCCOPY);
  // As in ResizeBitmap, the caller gets ownership, or null if the copying failed.
  return copied ? copy.Release() : nullptr;
}
