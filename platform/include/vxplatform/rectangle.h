// Rectangle arithmetic. A rectangle is empty unless it has both a positive width and a positive height.
#pragma once

#include "vxplatform/types.h"

constexpr bool IsRectEmpty(const RECT* rect) {
  return rect->right <= rect->left || rect->bottom <= rect->top;
}

constexpr void SetRectEmpty(RECT* rect) { *rect = {}; }

constexpr bool PtInRect(const RECT* rect, POINT point) {
  return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

constexpr void OffsetRect(RECT* rect, int dx, int dy) {
  *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
}

// Moves every edge outwards, or inwards for a negative amount.
constexpr void InflateRect(RECT* rect, int dx, int dy) {
  *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
}

// Gives `out`, which may be `a` or `b`, what the two have in common. False, and all zeros, when that is
// nothing.
constexpr bool IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  const RECT common{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                    a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
  const bool overlap = !IsRectEmpty(&common);
  *out = overlap ? common : RECT{};
  return overlap;
}
