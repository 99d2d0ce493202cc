/*
 * Turns a font description into a shared Typeface, and a character into a glyph index, a Cairo
 * font and an advance in whole pixels. Typeface::Of reduces the description to a Style and looks
 * that up in a map, building the Typeface if it is new. The constructor measures the family at a
 * large size, works out the em from that, and only then fills in the metrics. GlyphOf calls Shape
 * for a character it has not met, and Shape has Pango lay it out.
 */
#include "graphics/typeface.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "vxplatform/text/code_page.h"

namespace Platform {
namespace {

constexpr LONG kDefaultHeight = 16;
constexpr LONG kMaxHeight = 2048;
constexpr LONG kLightestBold = 600;

// At this size a font's proportions are free of rounding.
constexpr int kMeasuringEm = 2048;

constexpr std::string_view kDefaultFamily = "Liberation Sans";
constexpr std::pair<std::string_view, std::string_view> kSubstitutes[] = {
    {"", kDefaultFamily},
    {"Arial", kDefaultFamily},
    {"MS Sans Serif", kDefaultFamily},
    {"MS Shell Dlg", kDefaultFamily},
    {"System", kDefaultFamily},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

template <class T>
using GOwned = Owned<T, g_object_unref>;

// The families that may serve a face, the best first.
std::string FamilyOf(const LOGFONTA& description) {
  // A name that fills lfFaceName has no terminator.
  const std::string_view face(description.lfFaceName, strnlen(description.lfFaceName, LF_FACESIZE));
  for (const auto& [name, family] : kSubstitutes) {
    if (EqualIgnoringCase(face, name)) return std::string(family);
  }
  // Pango tries a comma-separated list in order, as in "Verdana,Liberation Sans".
  return ToUtf8(face).append(",").append(kDefaultFamily);
}

PangoContext* MakeContext(cairo_antialias_t antialias, cairo_hint_style_t hinting) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), antialias);
  cairo_font_options_set_hint_style(options.get(), hinting);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(context, options.get());
  return context;
}

PangoContext* ContextFor(bool smooth) {
  static PangoContext* const grey = MakeContext(CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_STYLE_SLIGHT);
  static PangoContext* const sharp = MakeContext(CAIRO_ANTIALIAS_NONE, CAIRO_HINT_STYLE_FULL);
  return smooth ? grey : sharp;
}

LONG Rounded(double value) { return static_cast<LONG>(std::lround(value)); }

}  // namespace

struct Typeface::Source {
  explicit Source(const Style& style) : context(ContextFor(style.smooth)) {
    pango_font_description_set_family(description.get(), style.family.c_str());
    pango_font_description_set_weight(description.get(),
                                      style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(),
                                     style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  }

  void SetEm(int pixels) {
    // An absolute size is in device units, not points, and is given in steps of 1/PANGO_SCALE.
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
  }

  // Keeps `font` alive, and answers what Cairo draws it with.
  cairo_scaled_font_t* Keep(PangoFont* font) {
    const auto isIt = [&](const GOwned<PangoFont>& kept) { return kept.get() == font; };
    // Glyphs hold a bare cairo_scaled_font_t that belongs to the PangoFont, so one reference to
    // each distinct font is kept here.
    if (std::ranges::none_of(fonts, isIt)) fonts.emplace_back(static_cast<PangoFont*>(g_object_ref(font)));
    return pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  }

  // In ems. A machine without any font gets plausible ones.
  cairo_font_extents_t Proportions() {
    SetEm(kMeasuringEm);
    const GOwned<PangoFont> font(pango_context_load_font(context, description.get()));
    cairo_font_extents_t size = {};
    if (cairo_scaled_font_t* scaled = font ? Keep(font.get()) : nullptr)
      cairo_scaled_font_extents(scaled, &size);
    if (size.ascent <= 0) return {.ascent = 0.9, .descent = 0.2, .height = 1.1, .max_x_advance = 1};
    return {size.ascent / kMeasuringEm, size.descent / kMeasuringEm, size.height / kMeasuringEm,
            size.max_x_advance / kMeasuringEm, 0};
  }

  PangoContext* context;
  Owned<PangoFontDescription, pango_font_description_free> description{pango_font_description_new()};
  std::vector<GOwned<PangoFont>> fonts;
};

Typeface& Typeface::Of(Font& font) {
  // Once the pointer is set, a later change to font.description is not noticed here.
  if (font.typeface) return *font.typeface;

  // Never destroyed, because fonts may still be used as the process ends.
  static auto& typefaces = *new std::map<Style, Typeface>;
  const LOGFONTA& wanted = font.description;
  // A positive height is that of the cell and a negative one that of the em. Clamping keeps the
  // sign, so -5000 becomes -2048.
  const Style style = {
      .family = FamilyOf(wanted),
      .height = wanted.lfHeight ? std::clamp(wanted.lfHeight, -kMaxHeight, kMaxHeight) : kDefaultHeight,
      .bold = wanted.lfWeight >= kLightestBold,
      .italic = wanted.lfItalic != 0,
      .smooth = wanted.lfQuality != NONANTIALIASED_QUALITY};
  // A std::map does not move its elements, so the pointer stays good as more are added.
  font.typeface = &typefaces.try_emplace(style, style).first->second;
  return *font.typeface;
}

Typeface::Typeface(const Style& style) : m_source(std::make_unique<Source>(style)) {
  const cairo_font_extents_t shape = m_source->Proportions();
  const double cell = shape.ascent + shape.descent;
  // With proportions of 0.9 and 0.2, a height of 16 gives an em of 15, an ascent of 13 and a
  // descent of 3. A height of -16 gives an em of 16 and a tmHeight of 14 + 3 = 17.
  const LONG em = style.height < 0 ? -style.height : std::max(Rounded(style.height / cell), 1);
  // Must come before GlyphOf, because a glyph is shaped at the current size and then kept for
  // good.
  m_source->SetEm(em);

  m_metrics.tmHeight =
      style.height > 0 ? style.height : Rounded(em * shape.ascent) + Rounded(em * shape.descent);
  m_metrics.tmAscent = Rounded(m_metrics.tmHeight * shape.ascent / cell);
  // Taken as the remainder, so that the two add up to tmHeight in spite of rounding.
  m_metrics.tmDescent = m_metrics.tmHeight - m_metrics.tmAscent;
  m_metrics.tmInternalLeading = std::max(m_metrics.tmHeight - em, 0);
  m_metrics.tmExternalLeading = std::max(Rounded(em * (shape.height - cell)), 0);
  m_metrics.tmAveCharWidth = GlyphOf('x').advance;
  m_metrics.tmMaxCharWidth = Rounded(em * shape.max_x_advance);
  m_metrics.tmWeight = style.bold ? FW_BOLD : FW_NORMAL;
  m_metrics.tmPitchAndFamily = TMPF_TRUETYPE;
}

Typeface::~Typeface() = default;

int Typeface::RuleThickness() const {
  constexpr int kHeightPerRow = 20;
  return std::max(m_metrics.tmHeight / kHeightPerRow, 1);
}

// GlyphOf stores the result under the character asked for, even when it is the glyph of '?'. The
// advance returned is 0 or more on every path, since a negative one marks a glyph as unknown.
Typeface::Glyph Typeface::Shape(char32_t character) {
  if (!g_unichar_validate(character)) return GlyphOf('?');
  if (g_unichar_iscntrl(character)) return {.advance = 0};

  char utf8[6];
  const GOwned<PangoLayout> layout(pango_layout_new(m_source->context));
  pango_layout_set_font_description(layout.get(), m_source->description.get());
  pango_layout_set_text(layout.get(), utf8, g_unichar_to_utf8(character, utf8));
  const GSList* runs = pango_layout_get_line_readonly(layout.get(), 0)->runs;
  const auto* run = runs ? static_cast<const PangoGlyphItem*>(runs->data) : nullptr;
  if (!run || run->glyphs->num_glyphs == 0 || !run->item->analysis.font) return {.advance = 0};

  const PangoGlyphInfo& shaped = run->glyphs->glyphs[0];
  // Without the second test, a '?' that no font has would make GlyphOf and Shape call each other
  // without end.
  if (shaped.glyph & PANGO_GLYPH_UNKNOWN_FLAG && character != '?') return GlyphOf('?');
  const int advance = std::max(PANGO_PIXELS(shaped.geometry.width), 0);
  // A blank has no font, so DrawGlyphs skips it but still moves on by its advance.
  if (shaped.glyph == PANGO_GLYPH_EMPTY) return {.advance = advance};
  // The layout lets go of its fonts on return, so Keep must take its reference before that.
  return {m_source->Keep(run->item->analysis.font), shaped.glyph, advance};
}

}  // namespace Platform
