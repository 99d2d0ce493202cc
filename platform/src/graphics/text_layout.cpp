// DrawTextA and DrawTextW: breaking a text into lines, and placing those in a rectangle.
#include <algorithm>
#include <vector>

#include "graphics/text_line.h"
#include "vxplatform/text/wide_text.h"

using namespace Platform;

namespace {

constexpr std::wstring_view kEllipsis = L"...";
constexpr int kCharactersPerTab = 8;
constexpr size_t kNone = std::wstring::npos;

// The text is a view into Layout::m_text, so that string must not change or move once the lines
// exist.
struct Line {
  std::wstring_view text;
  size_t start;  // In the whole text.
};

// The constructor does all the breaking; Width, Height and Draw then only read the lines.
class Layout {
 public:
  Layout(const Context& context, std::wstring text, LONG width, UINT format)
      : m_context(context),
        m_typeface(Typeface::Of(*context.state.font)),
        m_text(std::move(text)),
        m_width(width),
        m_format(format) {
    // Prefixes go first, since removing them shifts the characters that the lines point to.
    if (!(format & DT_NOPREFIX)) RemovePrefixes();
    BreakIntoLines();
  }

  LONG Height() const { return Confine(std::ssize(m_lines) * LineHeight()); }

  LONG Width() const {
    LONG widest = 0;
    for (const Line& line : m_lines) widest = std::max(widest, WidthOf(Shown(line)));
    return widest;
  }

  void Draw(POINT corner, const RECT& clip) const {
    for (const Line& line : m_lines) {
      if (corner.y >= clip.bottom) break;
      DrawAligned(line, corner, clip);
      corner.y += LineHeight();
    }
  }

 private:
  LONG LineHeight() const {
    const TEXTMETRICA& metrics = m_typeface.Metrics();
    return metrics.tmHeight + (m_format & DT_EXTERNALLEADING ? metrics.tmExternalLeading : 0);
  }

  // The width of a character that starts `x` pixels into its line.
  int Advance(wchar_t character, int64_t x) const {
    // Without DT_EXPANDTABS a tab is a control character, which Typeface gives no width. With it,
    // a tab reaches to the next stop: an average width of 7 puts the stops 56 apart, so a tab at x
    // = 60 takes 52.
    if (character != '\t' || !(m_format & DT_EXPANDTABS)) return m_typeface.GlyphOf(character).advance;
    const int tab = kCharactersPerTab * std::max(m_typeface.Metrics().tmAveCharWidth, 1);
    return tab - static_cast<int>(x % tab);
  }

  LONG WidthOf(std::wstring_view text) const {
    int64_t x = 0;
    for (const wchar_t character : text) x += Advance(character, x);
    return Confine(x);
  }

  size_t CountFitting(std::wstring_view text, LONG room) const {
    int64_t x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      x += Advance(text[i], x);
      if (x > room) return i;
    }
    return text.size();
  }

  // Compacts the text in place. Of several prefixes the last one counts: "S&ave && &Exit" becomes
  // "Save & Exit" with m_underlined at 7. A lone & at the end is dropped.
  void RemovePrefixes() {
    size_t kept = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
      if (m_text[i] == '&') {
        if (++i == m_text.size()) break;
        if (m_text[i] != '&') m_underlined = kept;
      }
      m_text[kept++] = m_text[i];
    }
    m_text.resize(kept);
  }

  void BreakIntoLines() {
    const std::wstring_view text = m_text;
    if (m_format & DT_SINGLELINE) return m_lines.push_back({text, 0});
    size_t start = 0;
    // The body runs at least once, so an empty text still has one line. A break at the very end
    // starts no further line.
    do {
      const size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
      AddParagraph({text.substr(start, end - start), start});
      start = end + (text.substr(end).starts_with(L"\r\n") ? 2 : 1);
    } while (start < text.size());
  }

  // A word that is wider than the rectangle keeps a line to itself.
  void AddParagraph(Line rest) {
    while (m_format & DT_WORDBREAK) {
      // At 10 pixels a character and a width of 55, "aa bb cc" has 5 fitting. The space at 5 is
      // the gap, so the line is "aa bb" and the rest starts at 6.
      const size_t fitting = CountFitting(rest.text, m_width);
      const size_t firstWord = rest.text.find_first_not_of(' ');
      if (fitting == rest.text.size() || firstWord == kNone) break;
      size_t gap = rest.text.rfind(' ', fitting);
      // A gap among the leading spaces would make an empty line, so the search moves behind the
      // first word.
      if (gap == kNone || gap < firstWord) gap = rest.text.find(' ', firstWord);
      if (gap == kNone) break;

      m_lines.push_back({rest.text.substr(0, rest.text.find_last_not_of(' ', gap) + 1), rest.start});
      const size_t nextWord = rest.text.find_first_not_of(' ', gap);
      // Only spaces are left, and they make no line of their own.
      if (nextWord == kNone) return;
      rest = {rest.text.substr(nextWord), rest.start + nextWord};
    }
    m_lines.push_back(rest);
  }

  std::wstring Shown(const Line& line) const {
    if (!(m_format & DT_END_ELLIPSIS) || WidthOf(line.text) <= m_width) return std::wstring(line.text);
    // At least one character stays before the dots, however narrow the rectangle.
    const size_t kept = std::max<size_t>(CountFitting(line.text, m_width - WidthOf(kEllipsis)), 1);
    return std::wstring(line.text.substr(0, kept)).append(kEllipsis);
  }

  void DrawAligned(const Line& line, POINT corner, const RECT& clip) const {
    const std::wstring shown = Shown(line);
    std::vector<int> advances(shown.size());
    int64_t width = 0;
    // Passing these widths to DrawLine keeps tabs at their stops and leaves out the context's
    // justification.
    for (size_t i = 0; i < shown.size(); ++i) width += advances[i] = Advance(shown[i], width);

    const LONG slack = m_width - Confine(width);
    corner.x += m_format & DT_CENTER ? slack / 2 : m_format & DT_RIGHT ? slack : 0;
    DrawLine(m_context, shown, corner, clip, advances.data());

    // Wraps to a huge number when there is no mark or it is on an earlier line, and so fails the
    // next test. Comparing the characters avoids underlining a dot that has replaced another
    // character.
    const size_t marked = m_underlined - line.start;
    if (marked < std::min(shown.size(), line.text.size()) && shown[marked] == line.text[marked]) {
      DrawUnderline(m_context, {corner.x + WidthOf(line.text.substr(0, marked)), corner.y}, advances[marked],
                    clip);
    }
  }

  const Context& m_context;
  Typeface& m_typeface;
  std::wstring m_text;
  LONG m_width;
  UINT m_format;
  size_t m_underlined = kNone;
  std::vector<Line> m_lines;
};

int DrawWide(HDC dc, std::wstring text, RECT* rect, UINT format) {
  const Context* context = Find<Context>(dc);
  if (!context || !rect) return 0;
  const RECT box = context->ToPixels(*rect);
  const Layout layout(*context, std::move(text), box.right - box.left, format);
  if (format & DT_CALCRECT) {
    *rect = RectAt(rect->left, rect->top, layout.Width(), layout.Height());
    return layout.Height();
  }

  // Only single-line text is placed vertically. In a box 40 high, a centred line of 16 gets a drop
  // of 12, and the result is 28.
  const LONG slack = format & DT_SINGLELINE ? box.bottom - box.top - layout.Height() : 0;
  const LONG drop = format & DT_VCENTER ? slack / 2 : format & DT_BOTTOM ? slack : 0;
  layout.Draw({box.left, box.top + drop}, format & DT_NOCLIP ? context->Target().Bounds() : box);
  return drop + layout.Height();
}

}  // namespace

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  if (!text) return 0;
  return DrawWide(dc, ToWide(count < 0 ? text : std::string_view(text, count)), rect, format);
}

int DrawTextW(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format) {
  if (!text) return 0;
  return DrawWide(dc, count < 0 ? text : std::wstring(text, count), rect, format);
}
