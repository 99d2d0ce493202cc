#include <cstdlib>
#include <cstring>

#include "vxplatform/graphics/blit.h"
#include "vxtools/drawing/imports/capset_dib.h"

bool DibInfo(const void* dib, BITMAPINFOHEADER* header) {
  if (!dib) return false;
  std::memcpy(header, dib, sizeof *header);
  header->biHeight = static_cast<LONG>(std::abs(int64_t{header->biHeight}));
  return true;
}

bool DibBlt(HDC dc, int x, int y, int width, int height, const void* dib, int sourceX, int sourceY) {
  const HBITMAP bitmap = CreateDIBitmap(dib);
  const HDC source = CreateCompatibleDC(dc);
  const bool drawn =
      SelectObject(source, bitmap) && BitBlt(dc, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
  DeleteDC(source);
  DeleteObject(bitmap);
  return drawn;
}
