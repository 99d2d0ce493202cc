/*
 * Reads, draws and loads packed bitmaps, in which a header is followed by the color table and the
 * pixels. Loading also turns the table into a palette for the caller.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vxplatform/graphics/blit.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/module.h"
#include "vxtools/drawing/imports/capset_dib.h"

bool DibInfo(const void* dib, BITMAPINFOHEADER* header) {
  if (!dib) return false;
  std::memcpy(header, dib, sizeof *header);
  // A negative height marks a top-down bitmap. It is widened first, because the lowest LONG has no
  // positive counterpart.
  header->biHeight = static_cast<LONG>(std::abs(int64_t{header->biHeight}));
  return true;
}

bool DibBlt(HDC dc, int x, int y, int width, int height, const void* dib, int sourceX, int sourceY) {
  const HBITMAP bitmap = CreateDIBitmap(dib);
  const HDC source = CreateCompatibleDC(dc);
  const bool drawn =
      SelectObject(source, bitmap) && BitBlt(dc, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
  // The DC goes first, as a bitmap should not be deleted while selected into one.
  DeleteDC(source);
  DeleteObject(bitmap);
  return drawn;
}

const void* LoadDibResource(HINSTANCE module, int id, HPALETTE* palette) {
  *palette = nullptr;
  const auto dib = Platform::FindResource(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(RT_BITMAP));
  BITMAPINFOHEADER header;
  if (dib.size() < sizeof header || !DibInfo(dib.data(), &header)) return nullptr;

  // Zero means the full table for up to 8 bits: 256 entries at 8, none at 24.
  const size_t colors =
      header.biClrUsed == 0 && header.biBitCount <= 8 ? 1u << header.biBitCount : header.biClrUsed;
  if (dib.size() < header.biSize + colors * sizeof(RGBQUAD)) return nullptr;

  LOGPALETTE table{.palVersion = LOGPALETTE::kVersion,
                   .palNumEntries = static_cast<WORD>(std::min<size_t>(colors, LOGPALETTE::kMaxEntries))};
  for (size_t i = 0; i < table.palNumEntries; ++i) {
    RGBQUAD color;
    std::memcpy(&color, &dib[header.biSize + i * sizeof color], sizeof color);
    table.palPalEntry[i] = {color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
  }
  if (colors > 0) *palette = CreatePalette(&table);
  // Points into the module's resource, so it is not the caller's to free.
  return dib.data();
}
