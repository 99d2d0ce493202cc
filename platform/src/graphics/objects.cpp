/*
 * Makes, describes and deletes the drawing objects that a program holds by handle. The creating
 * functions check their arguments, turn them into a description, a surface or an area, and pass
 * that to Create, or to CreateStock for the shared objects; a refused argument gives a null
 * handle. The other calls look a handle up by kind with Find or Delete and answer zero or false
 * when nothing matches. CreateBitmap and CreateCompatibleBitmap both end in CreateBitmapIndirect,
 * so depth, row length and size are checked in one place.
 */
#include "vxplatform/graphics/objects.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "graphics/context.h"

using namespace Platform;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

HFONT CreateStockFont(LONG height, LONG weight, std::string_view face) {
  LOGFONTA description = {.lfHeight = height, .lfWeight = weight};
  // Copying adds no terminator. One place is held back for it, and the zeroes from the initializer
  // supply it, so a longer face name is cut short but still ends properly.
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  return CreateStock<Font>(description);
}

// Rows are padded to whole 16-bit words: 17 pixels of 1 bit give (17 + 15) / 16 * 2 = 4 bytes, and
// 3 pixels of 32 bits give 12. The product is taken in 64 bits so that a huge width cannot
// overflow before it is checked.
int64_t WordAlignedRowBytes(int width, UINT bitsPerPixel) {
  return (int64_t{width} * bitsPerPixel + 15) / 16 * 2;
}

BITMAP Describe(const Surface& surface) {
  const WORD depth = surface.IsMonochrome() ? 1 : 32;
  return {.bmWidth = surface.Width(),
          .bmHeight = surface.Height(),
          .bmWidthBytes = static_cast<LONG>(WordAlignedRowBytes(surface.Width(), depth)),
          .bmPlanes = 1,
          .bmBitsPixel = depth};
}

// All or nothing: a null or too small buffer is left untouched and the answer is 0, otherwise it
// is the number of bytes written.
template <class Description>
int CopyOut(const Description& description, int room, void* out) {
  constexpr int kSize = sizeof description;
  if (!out || room < kSize) return 0;
  std::memcpy(out, &description, kSize);
  return kSize;
}

void LoadRow(Surface& surface, int y, const BYTE* bytes) {
  Pixel* row = surface.Row(y);
  if (!surface.IsMonochrome()) {
    std::memcpy(row, bytes, surface.Width() * sizeof(Pixel));
    return;
  }
  // The leftmost pixel is the top bit of its byte. Pixel 10 is in byte 1 under the mask 0x80 >> 2
  // = 0x20. A set bit becomes white.
  for (int x = 0; x < surface.Width(); ++x)
    row[x] = bytes[x / 8] & (0x80 >> x % 8) ? kWhitePixel : kBlackPixel;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
  // The handle does not tell its kind here, so each kind is tried until one deletion succeeds.
  // Drawing contexts are not among them.
  return Delete<Pen>(object) || Delete<Brush>(object) || Delete<Font>(object) || Delete<Bitmap>(object) ||
         Delete<Region>(object) || Delete<Palette>(object);
}

int GetObjectA(HGDIOBJ object, int size, void* description) {
  if (const Pen* pen = Find<Pen>(object)) return CopyOut(pen->description, size, description);
  if (const Brush* brush = Find<Brush>(object)) return CopyOut(brush->description, size, description);
  if (const Font* font = Find<Font>(object)) return CopyOut(font->description, size, description);
  // The description is built on the spot from the surface, and its bmBits stays null: callers
  // learn the size and depth but get no pointer to the pixels.
  if (const Bitmap* bitmap = Find<Bitmap>(object))
    return CopyOut(Describe(*bitmap->surface), size, description);
  return 0;
}

HBRUSH GetStockBrush(int number) {
  // The stock objects are made on the first call and kept in statics, so repeated calls answer the
  // same handle.
  static const HBRUSH white = CreateStock<Brush>(LOGBRUSH{BS_SOLID, kWhite});
  static const HBRUSH black = CreateStock<Brush>(LOGBRUSH{BS_SOLID, kBlack});
  static const HBRUSH none = CreateStock<Brush>(LOGBRUSH{BS_NULL, kBlack});
  return number == WHITE_BRUSH   ? white
         : number == BLACK_BRUSH ? black
         : number == NULL_BRUSH  ? none
                                 : nullptr;
}

HPEN GetStockPen(int number) {
  static const HPEN white = CreateStock<Pen>(LOGPEN{PS_SOLID, {}, kWhite});
  static const HPEN black = CreateStock<Pen>(LOGPEN{PS_SOLID, {}, kBlack});
  static const HPEN none = CreateStock<Pen>(LOGPEN{PS_NULL, {}, kBlack});
  return number == WHITE_PEN ? white : number == BLACK_PEN ? black : number == NULL_PEN ? none : nullptr;
}

HFONT GetStockFont(int number) {
  static const HFONT variable = CreateStockFont(13, FW_NORMAL, "MS Sans Serif");
  static const HFONT system = CreateStockFont(16, FW_BOLD, "System");
  static const HFONT gui = CreateStockFont(-11, FW_NORMAL, "MS Shell Dlg");
  switch (number) {
    case ANSI_VAR_FONT: return variable;
    case SYSTEM_FONT: return system;
    case DEFAULT_GUI_FONT: return gui;
    default: return nullptr;
  }
}

HBITMAP Platform::StockBitmap() {
  static const HBITMAP bitmap = CreateStock<Bitmap>(Surface::Create(1, 1, true));
  return bitmap;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (width < 0 || width > Surface::kMaxSide) return nullptr;
  // An unknown style falls back to a solid pen, while a width out of range is refused above.
  const UINT known = style >= PS_SOLID && style <= PS_INSIDEFRAME ? style : PS_SOLID;
  return Create<Pen>(LOGPEN{known, {width, 0}, color});
}

HBRUSH CreateSolidBrush(COLORREF color) { return Create<Brush>(LOGBRUSH{BS_SOLID, color}); }

HFONT CreateFontIndirectA(const LOGFONTA* description) {
  return description ? Create<Font>(*description) : nullptr;
}

HBITMAP CreateBitmapIndirect(const BITMAP* description) {
  if (!description) return nullptr;
  const BITMAP& wanted = *description;
  if (wanted.bmPlanes != 1 || (wanted.bmBitsPixel != 1 && wanted.bmBitsPixel != 32)) return nullptr;
  // LoadRow reads a full row's worth of bytes, so a stated row length below that minimum must be
  // refused before any pixels are read. A longer one is fine, since it serves only as the distance
  // between rows.
  if (wanted.bmWidthBytes < WordAlignedRowBytes(wanted.bmWidth, wanted.bmBitsPixel)) return nullptr;
  const auto surface = Surface::Create(wanted.bmWidth, wanted.bmHeight, wanted.bmBitsPixel == 1);
  if (!surface) return nullptr;

  if (const auto* bits = static_cast<const BYTE*>(wanted.bmBits)) {
    // The row number is widened first, because the offset into a large picture may not fit in an
    // int.
    for (int y = 0; y < wanted.bmHeight; ++y) LoadRow(*surface, y, bits + ptrdiff_t{y} * wanted.bmWidthBytes);
  }
  return Create<Bitmap>(surface);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const BITMAP description = {.bmWidth = width,
                              .bmHeight = height,
                              .bmWidthBytes = static_cast<LONG>(WordAlignedRowBytes(width, bitsPerPixel)),
                              .bmPlanes = static_cast<WORD>(planes),
                              .bmBitsPixel = static_cast<WORD>(bitsPerPixel),
                              .bmBits = bits};
  return CreateBitmapIndirect(&description);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  const Context* context = Find<Context>(dc);
  // The new bitmap takes its depth from the surface the context draws on now, so a context on a
  // monochrome surface yields a monochrome bitmap.
  return context ? CreateBitmap(width, height, 1, context->Target().IsMonochrome() ? 1 : 32, nullptr)
                 : nullptr;
}

HRGN CreateRectRgnIndirect(const RECT* rect) { return rect ? Create<Region>(Area(Ordered(*rect))) : nullptr; }

HRGN CreateEllipticRgnIndirect(const RECT* bounds) {
  return bounds ? Create<Region>(Area::Ellipse(Ordered(*bounds))) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return Create<Region>(Area::Polygon({points, static_cast<size_t>(count)}, fillMode));
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* found = Find<Region>(region);
  if (!found) return 0;
  found->area.Offset(dx, dy);
  // The answer is the kind of area left after the move, which is why 0 is free to mean that there
  // is no such region.
  return found->area.Kind();
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* found = Find<Region>(region);
  if (!found || !box) return 0;
  *box = found->area.Bounds();
  return found->area.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  const Region* found = Find<Region>(region);
  return found && found->area.Contains(x, y);
}
