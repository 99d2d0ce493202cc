// One line of text, measured and drawn in the font of a device context.
#pragma once

#include <string_view>

#include "graphics/context.h"
#include "graphics/typeface.h"

namespace Platform {

// Answers the width of one character after another, with the justification that the context asks for.
class Advances {
 public:
  explicit Advances(const Context& context)
      : m_typeface(Typeface::Of(*context.state.font)),
        m_extra(context.state.justificationExtra),
        m_breaks(context.state.justificationBreaks) {}

  int Next(char32_t character) {
    const int advance = m_typeface.GlyphOf(character).advance;
    return character == ' ' && m_breaks > 0 ? advance + NextShare() : advance;
  }

 private:
  int NextShare() {
    ++m_spaces;
    return Confine(m_extra * m_spaces / m_breaks - m_extra * (m_spaces - 1) / m_breaks);
  }

  Typeface& m_typeface;
  int64_t m_extra, m_breaks;
  int64_t m_spaces = 0;
};

// `advances`, unless null, has the width of each character.
LONG LineWidth(const Context& context, std::wstring_view text, const int* advances = nullptr);

// Draws from the top-left pixel of the first cell, and nothing outside `clip`.
void DrawLine(const Context& context, std::wstring_view text, POINT corner, const RECT& clip,
              const int* advances = nullptr);

// Underlines `width` pixels of such a line.
void DrawUnderline(const Context& context, POINT corner, LONG width, const RECT& clip);

}  // namespace Platform
