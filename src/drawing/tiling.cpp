#include "drawing/tiling.h"

#include <algorithm>

#include "drawing/scoped_gdi.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/rectangle.h"

namespace {

// Where a coordinate falls within its tile.
int WithinTile(int coordinate, int tileSize) { return (coordinate % tileSize + tileSize) % tileSize; }

}  // namespace

void TileBitmap(HDC dc, const RECT& rect, HBITMAP tile, POINT offset) {
  const BitmapDC source(tile);
  RECT visible;
  if (!source || !GetClipBox(dc, &visible) || !IntersectRect(&visible, &visible, &rect)) return;

  const SIZE size = BitmapSize(tile);
  for (int x = visible.left; x < visible.right;) {
    const int column = WithinTile(x + offset.x, size.cx);
    const int width = std::min(size.cx - column, visible.right - x);
    for (int y = visible.top; y < visible.bottom;) {
      const int row = WithinTile(y + offset.y, size.cy);
      const int height = std::min(size.cy - row, visible.bottom - y);
      BitBlt(dc, x, y, width, height, source, column, row, SRCCOPY);
      y += height;
    }
    x += width;
  }
}
