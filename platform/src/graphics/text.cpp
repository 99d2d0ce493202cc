/*
 * Measures and draws char strings in the font of a device context. Without a context behind the
 * handle, a call fails and changes nothing. SetTextJustification only stores its two numbers;
 * Advances picks them up when a text is next measured or drawn. ExtTextOutA does the drawing:
 * first the opaque rectangle, then the line over it, then the move of the current position.
 */
#include "vxplatform/graphics/text.h"

#include "graphics/raster.h"
#include "graphics/text_line.h"
#include "vxplatform/text/code_page.h"
#include "vxplatform/text/wide_text.h"

using namespace Platform;

namespace {

// The top-left corner of a text of which `anchor` is the point that `alignment` names.
POINT AlignedCorner(POINT anchor, UINT alignment, LONG width, const TEXTMETRICA& metrics) {
  // TA_CENTER holds the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so they serve as masks
  // and the results are compared whole.
  const UINT across = alignment & TA_CENTER;
  const UINT down = alignment & TA_BASELINE;
  return {anchor.x - (across == TA_CENTER  ? width / 2
                      : across == TA_RIGHT ? width
                                           : 0),
          anchor.y - (down == TA_BASELINE ? metrics.tmAscent
                      : down == TA_BOTTOM ? metrics.tmHeight
                                          : 0)};
}

}  // namespace

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  const Context* context = Find<Context>(dc);
  if (!context || !metrics) return false;
  *metrics = Typeface::Of(*context->state.font).Metrics();
  return true;
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size) {
  return GetTextExtentExPointA(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointA(HDC dc, const char* text, int count, int maxWidth, int* fit, int* ends,
                           SIZE* size) {
  const Context* context = Find<Context>(dc);
  if (!context || !size || count < 0 || (count > 0 && !text)) return false;

  Advances advances(*context);
  int64_t width = 0;
  int fitting = 0;
  for (int i = 0; i < count; ++i) {
    width += advances.Next(ToCodePoint(text[i]));
    // The first character that does not fit ends the count, as `fitting` then stays below `i`.
    // Widths of 5, 6 and 4 with a maxWidth of 12 give a fit of 2 and ends of 5 and 11, while the
    // size still covers all 15.
    if (fitting < i || width > maxWidth) continue;
    if (ends) ends[i] = static_cast<int>(width);
    ++fitting;
  }
  if (fit) *fit = fitting;
  *size = {Confine(width), count ? Typeface::Of(*context->state.font).Metrics().tmHeight : 0};
  return true;
}

BOOL SetTextJustification(HDC dc, int extra, int breaks) {
  Context* context = Find<Context>(dc);
  if (!context) return false;
  context->state.justificationExtra = extra;
  context->state.justificationBreaks = breaks;
  return true;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* advances) {
  Context* context = Find<Context>(dc);
  // A negative count from TextOutA arrives here above INT32_MAX and is refused.
  if (!context || count > INT32_MAX || (count > 0 && !text)) return false;
  Context::State& state = context->state;

  RECT clip = context->Target().Bounds();
  if (rect && options & ETO_OPAQUE) Paint(*context, context->ToPixels(Ordered(*rect)), state.backgroundColor);
  if (rect && options & ETO_CLIPPED) clip = context->ToPixels(Ordered(*rect));

  const std::wstring line = ToWide({text, count});
  const LONG width = LineWidth(*context, line, advances);
  const bool fromPosition = state.textAlignment & TA_UPDATECP;
  const POINT anchor = context->ToPixels(fromPosition ? state.position : POINT{x, y});
  const POINT corner = AlignedCorner(anchor, state.textAlignment, width, Typeface::Of(*state.font).Metrics());
  DrawLine(*context, line, corner, clip, advances);

  // The position goes to the far end of the text. A centred text has none.
  const UINT across = state.textAlignment & TA_CENTER;
  if (fromPosition && across != TA_CENTER) {
    // From 100, a width of 30 leaves the position at 130, or at 70 when the text is right-aligned.
    state.position.x = Confine(int64_t{state.position.x} + (across == TA_RIGHT ? -width : width));
  }
  return true;
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
  return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
