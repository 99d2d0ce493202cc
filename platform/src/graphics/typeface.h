// A font at one size and style, with the glyphs that have been asked of it.
#pragma once

#include <array>
#include <compare>
#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/object.h"
#include "vxplatform/graphics/text.h"

namespace Platform {

// Pango chooses and measures each glyph once. After that, measuring a text is adding numbers.
class Typeface {
 public:
  struct Glyph {
    cairo_scaled_font_t* font =
        nullptr;  // Of another family when this one lacks the character; null for a blank.
    unsigned long index = 0;
    int advance = -1;  // Negative until the glyph is known.
  };

  struct Style {
    std::string family;
    LONG height;  // As in LOGFONTA.
    bool bold, italic, smooth;
    friend auto operator<=>(const Style&, const Style&) = default;
  };

  // Fonts that look alike share one typeface, which lasts as long as the process.
  static Typeface& Of(Font& font);

  explicit Typeface(const Style& style);
  ~Typeface();

  const TEXTMETRICA& Metrics() const { return m_metrics; }

  // The rows of an underline or a line through the text: their number, and the first, below the baseline.
  int RuleThickness() const;
  int UnderlineOffset() const { return RuleThickness(); }
  int StrikeOutOffset() const { return -m_metrics.tmAscent / 3; }

  const Glyph& GlyphOf(char32_t character) {
    Glyph& glyph = character < m_common.size() ? m_common[character] : m_rare[character];
    if (glyph.advance < 0) glyph = Shape(character);
    return glyph;
  }

 private:
  struct Source;

  Glyph Shape(char32_t character);

  std::unique_ptr<Source> m_source;
  TEXTMETRICA m_metrics = {};
  std::array<Glyph, 256> m_common;
  std::unordered_map<char32_t, Glyph> m_rare;
};

}  // namespace Platform
