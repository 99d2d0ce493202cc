#include "vxtools/drawing/fonts.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "drawing/scoped_gdi.h"
#include "drawing/standard_fonts.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/text.h"
#include "vxtools/core/appearance.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kNormalPixelsPerInch = 96;
constexpr std::string_view kLumatoggleFace = "Arial";

constexpr std::string_view kWidthSamples[] = {
    "Posting Status",    "11/22/97",
    "Ned Parvo",         "Ivor Tamblane",
    "Hi Mom 1234567890", "A Random Sentence With Some Average Small Characters and Only a Few Caps."};

struct ByBytes {
  bool operator()(const LOGFONTA& a, const LOGFONTA& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
};

struct CustomFont {
  ScopedObject<HFONT> font;
  ScopedObject<HFONT> bold;
};

// The buttons use the plain and the bold font.
struct StandardFonts {
  HFONT plain, bold, italic, underline;
};

struct Fonts {
  std::map<LOGFONTA, ScopedObject<HFONT>, ByBytes> cache;
  std::map<LOGFONTA, CustomFont, ByBytes> custom;
  StandardFonts standard = {};
  FontMetricsTag plainMetrics = {}, boldMetrics = {}, buttonsMetrics = {};
  char faceName[LF_FACESIZE] = "MS Shell Dlg";
  bool trueType = false;
};

Fonts& TheFonts() {
  static Fonts fonts;
  return fonts;
}

// To the nearest pixel; an exact half goes towards zero.
LONG PointsToPixels(LONG points, int pixelsPerInch) {
  const int64_t scaled = int64_t{points} * pixelsPerInch;
  const bool overHalf = std::abs(scaled % kPointsPerInch) > kPointsPerInch / 2;
  return static_cast<LONG>(scaled / kPointsPerInch + (!overHalf ? 0 : scaled < 0 ? -1 : 1));
}

// At the weight that the face has by nature.
LOGFONTA Describe(LumatoggleFontSize size) {
  LOGFONTA description = {};
  if (size != kSystemFontSize) {
    description = {.lfHeight = size, .lfWeight = FW_NORMAL};
    Util::CopyText(description.lfFaceName, kLumatoggleFace);
  } else if (!GetObjectA(GetStockFont(DEFAULT_GUI_FONT), sizeof description, &description)) {
    GetObjectA(GetStockFont(ANSI_VAR_FONT), sizeof description, &description);
  }
  return description;
}

HFONT CachedFont(LOGFONTA description, LumatoggleFontStyle style) {
  description.lfQuality = PROOF_QUALITY;
  if (style == kFontItalic || style == kFontItalicUnderline) description.lfItalic = 1;
  if (style == kFontUnderline || style == kFontItalicUnderline) description.lfUnderline = 1;

  ScopedObject<HFONT>& cached = TheFonts().cache[description];
  if (!cached) {
    // A negative height is the system's own, and in pixels already.
    const HFONT font =
        description.lfHeight < 0 ? CreateFontIndirectA(&description) : GDrawCreateFont(&description);
    cached = ScopedObject<HFONT>(font ? font : GetStockFont(ANSI_VAR_FONT));
  }
  return cached;
}

int MeasureAverageWidth(HDC dc) {
  int width = 0;
  int length = 0;
  for (const std::string_view sample : kWidthSamples) {
    SIZE extent = {};
    GetTextExtentPoint32A(dc, sample.data(), static_cast<int>(sample.size()), &extent);
    width += extent.cx;
    length += static_cast<int>(sample.size());
  }
  return (width / (length / 2) + 1) / 2;
}

TEXTMETRICA Measure(HFONT font) {
  const DesktopDC dc;
  SelectObject(dc, font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  if (metrics.tmAveCharWidth < metrics.tmMaxCharWidth / 2) metrics.tmAveCharWidth = MeasureAverageWidth(dc);
  return metrics;
}

FontMetricsTag Summary(const TEXTMETRICA& metrics) {
  return {static_cast<int16_t>(metrics.tmHeight),       static_cast<int16_t>(metrics.tmAscent),
          static_cast<int16_t>(metrics.tmDescent),      static_cast<int16_t>(metrics.tmExternalLeading),
          static_cast<int16_t>(metrics.tmAveCharWidth), static_cast<int16_t>(metrics.tmMaxCharWidth)};
}

}  // namespace

void BuildStandardFonts() {
  Fonts& fonts = TheFonts();
  const LumatoggleFontSize size = GlueIsLumatoggleFontEnabled() ? kLumatoggleFontSize : kSystemFontSize;
  const LOGFONTA natural = Describe(size);
  Util::CopyText(fonts.faceName, natural.lfFaceName);
  fonts.standard = {.plain = GlueGetFont(size, FW_NORMAL, kFontPlain),
                    .bold = GlueGetFont(size, FW_BOLD, kFontPlain),
                    .italic = GlueGetFont(size, FW_NORMAL, kFontItalic),
                    .underline = CachedFont(natural, kFontUnderline)};

  const TEXTMETRICA plain = Measure(fonts.standard.plain);
  fonts.trueType = plain.tmPitchAndFamily & TMPF_TRUETYPE;
  fonts.plainMetrics = fonts.buttonsMetrics = Summary(plain);
  fonts.boldMetrics = Summary(Measure(fonts.standard.bold));
}

bool StandardFontsExist() { return TheFonts().standard.plain != nullptr; }

void FreeAllFonts() {
  Fonts& fonts = TheFonts();
  fonts.standard = {};
  fonts.cache.clear();
  fonts.custom.clear();
}

HFONT GetVeskFontPlain() { return TheFonts().standard.plain; }
HFONT GDrawDefaultFont() { return GetVeskFontPlain(); }
HFONT GetVeskFontBold() { return TheFonts().standard.bold; }
HFONT GetVeskFontItalic() { return TheFonts().standard.italic; }
HFONT GetVeskFontUnderline() { return TheFonts().standard.underline; }
HFONT GetVeskFontButtons(int bold) { return bold ? GetVeskFontBold() : GetVeskFontPlain(); }

const char* GetDefFontName() { return TheFonts().faceName; }
bool IsVXUsingTrueTypeFont() { return TheFonts().trueType; }
bool IsSystemFontSizeLarge() { return GetDeviceCaps(DesktopDC(), LOGPIXELSX) > kNormalPixelsPerInch; }

FontMetricsTag& GetFontMetricsPlain() { return TheFonts().plainMetrics; }
FontMetricsTag& GetFontMetricsBold() { return TheFonts().boldMetrics; }
FontMetricsTag& GetFontMetricsButtons() { return TheFonts().buttonsMetrics; }

HFONT GlueGetFont(LumatoggleFontSize size, int weight, LumatoggleFontStyle style) {
  LOGFONTA description = Describe(size);
  description.lfWeight = weight;
  return CachedFont(description, style);
}

HFONT GDrawCreateFont(LOGFONTA* description) {
  if (!description) return nullptr;
  description->lfQuality = PROOF_QUALITY;
  LOGFONTA inPixels = *description;
  inPixels.lfHeight = PointsToPixels(description->lfHeight, GetDeviceCaps(DesktopDC(), LOGPIXELSY));
  return CreateFontIndirectA(&inPixels);
}

HFONT CreateCustomFont(LOGFONTA* description) {
  if (!description) return nullptr;
  // Before the look-up, or the same description would be another key the second time round.
  description->lfQuality = PROOF_QUALITY;
  CustomFont& custom = TheFonts().custom[*description];
  if (!custom.font) {
    LOGFONTA bold = *description;
    bold.lfWeight = FW_BOLD;
    custom = {ScopedObject<HFONT>(GDrawCreateFont(description)), ScopedObject<HFONT>(GDrawCreateFont(&bold))};
  }
  return custom.font;
}

HFONT GetCustomBoldFont(HFONT font) {
  for (const auto& [description, custom] : TheFonts().custom) {
    if (font && custom.font == font && custom.bold) return custom.bold;
  }
  return GetVeskFontBold();
}
