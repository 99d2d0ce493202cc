/*
 * Draws one line in layers: background cells, glyphs, then underline and strike-out, so that the
 * later ones lie on top. Widths come from the caller's advances or, when those are null, from an
 * Advances object. LineWidth and DrawGlyphs each start a fresh one, because it counts the spaces
 * it has seen; sharing one would shift the justification. All painting is cut to the clip.
 */
#include "graphics/text_line.h"

#include <vector>

#include "graphics/raster.h"

namespace Platform {
namespace {

// With a height of 16 and an ascent of 13, the underline takes the one row at corner.y + 14, and
// the strike-out the one at corner.y + 9.
void DrawRule(const Context& context, POINT corner, LONG width, int belowBaseline, const RECT& clip) {
  const Typeface& typeface = Typeface::Of(*context.state.font);
  const int top = corner.y + typeface.Metrics().tmAscent + belowBaseline;
  Paint(context, Overlap(RectAt(corner.x, top, width, typeface.RuleThickness()), clip),
        context.state.textColor);
}

void DrawGlyphs(const Context& context, std::wstring_view text, POINT corner, const RECT& clip,
                const int* advances) {
  Typeface& typeface = Typeface::Of(*context.state.font);
  const TEXTMETRICA& metrics = typeface.Metrics();
  // Glyphs may reach out of their cells, but not by as much as this.
  const LONG overhang = metrics.tmHeight + metrics.tmMaxCharWidth;
  const RECT rows = {clip.left, corner.y - overhang, clip.right, corner.y + metrics.tmHeight + overhang};
  const RECT visible = Overlap(Overlap(rows, clip), context.Drawable().Bounds());
  if (IsEmpty(visible)) return;

  const CairoScope cairo(context.Target(), context.Drawable(), visible);
  cairo.SetColor(context.Target().PixelFor(context.state.textColor));
  cairo_scaled_font_t* font = nullptr;
  std::vector<cairo_glyph_t> run;
  run.reserve(text.size());
  // Shows the collected glyphs with the font they were collected for, so it must run before `font`
  // changes.
  const auto flush = [&] {
    if (run.empty()) return;
    cairo_set_scaled_font(cairo, font);
    cairo_show_glyphs(cairo, run.data(), static_cast<int>(run.size()));
    run.clear();
  };

  Advances natural(context);
  int64_t x = corner.x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Typeface::Glyph& glyph = typeface.GlyphOf(text[i]);
    // Blanks and glyphs too far off to reach the visible part are skipped, but x still moves on
    // for them below.
    if (glyph.font && x > visible.left - overhang && x < visible.right + overhang) {
      if (glyph.font != font) flush();
      font = glyph.font;
      run.push_back({glyph.index, double(x), double(corner.y + metrics.tmAscent)});
    }
    x += advances ? advances[i] : natural.Next(text[i]);
  }
  // The last run has no change of font after it to send it out.
  flush();
}

}  // namespace

LONG LineWidth(const Context& context, std::wstring_view text, const int* advances) {
  Advances natural(context);
  int64_t width = 0;
  for (size_t i = 0; i < text.size(); ++i) width += advances ? advances[i] : natural.Next(text[i]);
  return Confine(width);
}

void DrawLine(const Context& context, std::wstring_view text, POINT corner, const RECT& clip,
              const int* advances) {
  const Context::State& state = context.state;
  const Typeface& typeface = Typeface::Of(*state.font);
  const LONG width = LineWidth(context, text, advances);
  if (state.backgroundMode == OPAQUE) {
    const RECT cells = RectAt(corner.x, corner.y, width, typeface.Metrics().tmHeight);
    Paint(context, Overlap(cells, clip), state.backgroundColor);
  }
  DrawGlyphs(context, text, corner, clip, advances);
  if (state.font->description.lfUnderline) DrawUnderline(context, corner, width, clip);
  if (state.font->description.lfStrikeOut) DrawRule(context, corner, width, typeface.StrikeOutOffset(), clip);
}

void DrawUnderline(const Context& context, POINT corner, LONG width, const RECT& clip) {
  DrawRule(context, corner, width, Typeface::Of(*context.state.font).UnderlineOffset(), clip);
}

}  // namespace Platform
