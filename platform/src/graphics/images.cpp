/*
 * Turns packed DIBs into bitmaps and icons, and draws icons. Dib checks the header and works out
 * where the colour table, the rows and the mask lie, after which pixels are read one at a time as
 * 0xAARRGGBB. An icon is decoded once into a Picture, which the drawing functions then scale and
 * blend onto a context. Failures give a null handle or false.
 */
#include "vxplatform/graphics/images.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "graphics/raster.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxplatform/graphics/shapes.h"
#include "vxplatform/module.h"

using namespace Platform;

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

// Rows are padded to 32 bits: 5 pixels of 24 bits take 15 bytes and occupy 16.
size_t DibRowBytes(int width, int bitsPerPixel) { return (size_t(width) * bitsPerPixel + 31) / 32 * 4; }

// The value of pixel `x` of a row.
uint32_t ReadPixel(const BYTE* row, int x, int bitsPerPixel) {
  const size_t bit = size_t(x) * bitsPerPixel;
  // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 is shifted down by 4 and pixel
  // 1 by 0.
  if (bitsPerPixel < 8) return row[bit / 8] >> (8 - bitsPerPixel - bit % 8) & ((1 << bitsPerPixel) - 1);
  uint32_t value = 0;
  // Copied because the row need not be aligned for a uint32_t. At 24 bits the top byte stays 0.
  std::memcpy(&value, row + bit / 8, bitsPerPixel / 8);
  return value;
}

// Where the parts of a packed DIB lie.
class Dib {
 public:
  // The header's height counts `layers` sets of rows. Nothing for a format that is not supported.
  static std::optional<Dib> At(const BYTE* start, int layers) {
    Dib dib;
    dib.m_start = start;
    // The caller must make sure that a whole header can be read here.
    std::memcpy(&dib.m_header, start, sizeof dib.m_header);
    const BITMAPINFOHEADER& header = dib.m_header;
    // An icon's header counts the colour rows and the mask rows together, so 64 with two layers
    // means 32. The wider type lets even the lowest negative height be negated.
    const int64_t height = std::abs(int64_t{header.biHeight}) / layers;
    const int depth = header.biBitCount;
    if (header.biSize < sizeof header || header.biPlanes != 1 || header.biCompression != 0) return {};
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return {};
    if (header.biWidth < 1 || height < 1 || std::max<int64_t>(header.biWidth, height) > Surface::kMaxSide)
      return {};
    dib.m_height = static_cast<int>(height);
    // Zero stands for a full table at up to 8 bits. Deeper formats may carry a table too, and its
    // size must be known to skip it.
    dib.m_colorCount = header.biClrUsed == 0 && depth <= 8 ? 1u << depth : header.biClrUsed;
    return dib;
  }

  int Width() const { return m_header.biWidth; }
  int Height() const { return m_height; }
  size_t SizeWithMask() const { return MaskOffset() + DibRowBytes(Width(), 1) * m_height; }

  // With the spare byte of a 32-bit pixel as its alpha, and otherwise 0.
  uint32_t ColorAt(int x, int y) const {
    const int depth = m_header.biBitCount;
    const uint32_t value = ReadPixel(Row(RowsOffset(), y, depth), x, depth);
    if (depth > 8) return value;
    // An index beyond the colour table gives black instead of reading the rows as colours. The
    // mask drops the spare byte of a table entry.
    return value < m_colorCount ? ReadPixel(m_start + m_header.biSize, value, 32) & kColorBits : 0;
  }

  bool IsMaskedAt(int x, int y) const { return ReadPixel(Row(MaskOffset(), y, 1), x, 1); }

 private:
  size_t RowsOffset() const { return m_header.biSize + m_colorCount * sizeof(RGBQUAD); }
  size_t MaskOffset() const { return RowsOffset() + DibRowBytes(Width(), m_header.biBitCount) * m_height; }

  const BYTE* Row(size_t offset, int y, int depth) const {
    // A positive height means that the rows are stored from the bottom up, so y 0 is the last one.
    // The mask follows the same order.
    return m_start + offset + DibRowBytes(Width(), depth) * (m_header.biHeight < 0 ? y : m_height - 1 - y);
  }

  const BYTE* m_start = nullptr;
  BITMAPINFOHEADER m_header = {};
  int m_height = 0;
  size_t m_colorCount = 0;
};

Picture ReadIcon(const Dib& dib) {
  Picture picture = {dib.Width(), dib.Height()};
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) picture.pixels.push_back(dib.ColorAt(x, y));
  }
  // The mask serves the icons that have no alpha values of their own.
  if (std::ranges::any_of(picture.pixels, [](uint32_t pixel) { return pixel & kOpaque; })) return picture;
  auto pixel = picture.pixels.begin();
  for (int y = 0; y < dib.Height(); ++y) {
    // A set mask bit leaves the pixel transparent, a clear one makes it opaque.
    for (int x = 0; x < dib.Width(); ++x) *pixel++ |= dib.IsMaskedAt(x, y) ? 0 : kOpaque;
  }
  return picture;
}

}  // namespace

HBITMAP CreateDIBitmap(const void* packedDib) {
  const auto dib = packedDib ? Dib::At(static_cast<const BYTE*>(packedDib), 1) : std::nullopt;
  // No DIB also means no surface, so one test below covers both failures.
  const auto surface = dib ? Surface::Create(dib->Width(), dib->Height()) : nullptr;
  if (!surface) return nullptr;
  for (int y = 0; y < dib->Height(); ++y) {
    for (int x = 0; x < dib->Width(); ++x) surface->Row(y)[x] = dib->ColorAt(x, y);
  }
  return Create<Bitmap>(surface);
}

HICON LoadIconA(HINSTANCE module, int id) {
  const std::span<const BYTE> bytes = FindResource(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(RT_ICON));
  // Two checks guard the reads: this one comes before the header is copied, and the one on
  // SizeWithMask before any pixel is touched.
  if (bytes.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  const auto dib = Dib::At(bytes.data(), 2);
  return dib && dib->SizeWithMask() <= bytes.size() ? Create<Icon>(ReadIcon(*dib)) : nullptr;
}

HICON Platform::CreateIcon(int width, int height, std::span<const uint32_t> pixels) {
  if (width < 1 || height < 1 || pixels.size() != size_t(width) * size_t(height)) return nullptr;
  return Create<Icon>(Picture{width, height, {pixels.begin(), pixels.end()}});
}

BOOL DestroyIcon(HICON icon) { return Delete<Icon>(icon); }

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT /*frame*/, HBRUSH background,
                UINT flags) {
  const Context* context = Find<Context>(dc);
  const Icon* found = Find<Icon>(icon);
  if (!context || !found) return false;
  const Picture& picture = found->picture;
  // Each side is chosen on its own, so a caller may fix the width and leave the height at 0.
  if (width == 0) width = flags & DI_DEFAULTSIZE ? GetSystemMetrics(SM_CXICON) : picture.width;
  if (height == 0) height = flags & DI_DEFAULTSIZE ? GetSystemMetrics(SM_CYICON) : picture.height;

  const RECT rect = RectAt(x, y, width, height);
  // Has to come first, as the picture is blended over what is already there.
  if (background) FillRect(dc, &rect, background);
  return Blend(*context, context->ToPixels(rect), picture.width, picture.height, picture.pixels);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  // The zero sizes together with DI_DEFAULTSIZE select the system's icon size, not the picture's.
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// Writes the whole surface behind the context, regardless of any clipping.
bool Platform::SavePng(HDC dc, const char* path) {
  const Context* context = Find<Context>(dc);
  return context && path &&
         cairo_surface_write_to_png(cairo_get_target(context->Target().Cairo()), path) ==
             CAIRO_STATUS_SUCCESS;
}
