// Drawing and measuring text.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/devices/plain_text.h"
#include "drawing/scoped_gdi.h"
#include "vxbasekit/machine.h"
#include "vxbasekit/ops.h"
#include "vxplatform/text/wide_text.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/drawing/device.h"
#include "vxtools/drawing/imports/panelkit_objects.h"
#include "vxtools/drawing/imports/viewkit_appearance.h"

namespace {

constexpr int16_t kMaxSingleLine = 512;

constexpr int kMaxEllipsis = 7;

// The most characters in a shortened text, in the part of one up to the end of a middle ellipsis, and in a
// row of asterisks.
constexpr int kMaxShortened = 217;
constexpr int kMaxFirstHalf = 108;
constexpr int kMaxAsterisks = 209;

SIZE ExtentOf(HDC dc, std::string_view text) {
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &extent);
  return extent;
}

int WidthOf(HDC dc, std::string_view text) { return ExtentOf(dc, text).cx; }

std::string_view Counted(const char* text, int count) {
  return count < 0 ? text : std::string_view(text, count);
}

// Cuts a text that is wider than its room, and puts an ellipsis in place of what goes.
class Shortener {
 public:
  Shortener(HDC dc, std::string_view text, int textWidth, int room) : m_dc(dc), m_text(text) {
    GetIndStringC(m_ellipsis, GetVXWinInstance(), kPunctuationList, PunctuationTexts::kEllipsis,
                  sizeof m_ellipsis);
    m_ellipsisLength = static_cast<int>(std::strlen(m_ellipsis));
    const int dot = WidthOf(dc, ".");
    m_tolerance = dot / 2;
    m_space = room - WidthOf(dc, m_ellipsis) - dot;
    m_estimate = static_cast<int>(std::ssize(text) * m_space / textWidth);
  }

  // Nothing when there is no room, or no such way of clipping.
  std::optional<std::string> Shorten(DTClipTag clip) const {
    if (m_space < 1) return {};
    const int most = kMaxShortened - m_ellipsisLength;
    switch (clip) {
      case kClipEllipsisLast: return Join(std::min(Fit(&Shortener::Head, m_estimate, m_space), most), 0);
      case kClipEllipsisFirst: return Join(0, std::min(Fit(&Shortener::Tail, m_estimate, m_space), most));
      case kClipEllipsisMiddle: {
        const int total = std::min(m_estimate, most);
        const int head = std::min(Fit(&Shortener::Head, (total + 1) / 2, (m_space + 1) / 2),
                                  kMaxFirstHalf - m_ellipsisLength);
        return Join(head, std::max(total - head, 0));
      }
      default: return {};
    }
  }

 private:
  using End = std::string_view (Shortener::*)(int count) const;

  std::string_view Head(int count) const { return m_text.substr(0, count); }
  std::string_view Tail(int count) const { return m_text.substr(m_text.size() - count); }
  std::string Join(int head, int tail) const {
    return std::string(Head(head)).append(m_ellipsis).append(Tail(tail));
  }

  // How many characters from one end fill `space`, starting from a guess. The last may stick out.
  int Fit(End end, int count, int space) const {
    const auto spare = [&] { return space - WidthOf(m_dc, (this->*end)(count)); };
    while (count > 0 && spare() < 0) --count;
    while (count < std::ssize(m_text) && spare() > m_tolerance) ++count;
    return count;
  }

  HDC m_dc;
  std::string_view m_text;
  char m_ellipsis[kMaxEllipsis + 1];
  int m_ellipsisLength;
  int m_space;      // For the characters that stay.
  int m_tolerance;  // How much of it may stay empty.
  int m_estimate;   // How many would stay if all were equally wide.
};

UINT FormatFor(VxEnumerations::FieldJustType just) {
  switch (just) {
    case VxEnumerations::kJustBottomLeft: return DT_BOTTOM | DT_LEFT;
    case VxEnumerations::kJustBottomCenter: return DT_BOTTOM | DT_CENTER;
    case VxEnumerations::kJustMiddleLeft: return DT_VCENTER | DT_LEFT;
    case VxEnumerations::kJustMiddleCenter: return DT_VCENTER | DT_CENTER;
    case VxEnumerations::kJustMiddleRight: return DT_VCENTER | DT_RIGHT;
    default: return DT_BOTTOM | DT_RIGHT;
  }
}

void DrawThemedText(HDC dc, GDObjType type, const void* text, const RECT* rect, UINT format,
                    const GDrawStyleInfoType& style) {
  const std::wstring wide = type == GDOBJ_WIDETEXT ? static_cast<const wchar_t*>(text)
                                                   : Platform::ToWide(static_cast<const char*>(text));
  VXXPThemeAPI::GetInstance().DrawThemeText(style.theme, dc, style.partId, style.stateId, wide.c_str(),
                                            static_cast<int>(wide.size()), format, 0, rect);
}

// Gives a device another font, unless that is null, until the end of the scope.
class FontScope {
 public:
  FontScope(GDrawDeviceType& device, HFONT font) : m_device(device), m_previous(device.SetFont(font)) {}
  ~FontScope() { m_device.SetFont(m_previous); }

 private:
  GDrawDeviceType& m_device;
  HFONT m_previous;
};

void Report(int16_t* out, LONG value) {
  if (out) *out = static_cast<int16_t>(value);
}

}  // namespace

int16_t DrawPlainText(HDC dc, GDObjType type, const void* text, int count, RECT* rect, UINT format) {
  if (type == GDOBJ_TEXT)
    return static_cast<int16_t>(DrawTextA(dc, static_cast<const char*>(text), count, rect, format));
  const auto* wide = static_cast<const wchar_t*>(text);
  if (!wide || Util::IsWindowsNT4orLater())
    return static_cast<int16_t>(DrawTextW(dc, wide, count, rect, format));
  const std::string narrow = Platform::FromWide(count < 0 ? wide : std::wstring_view(wide, count));
  return DrawPlainText(dc, GDOBJ_TEXT, narrow.c_str(), count, rect, format);
}

int16_t GDrawDeviceType::DrawTextImpl(GDObjType objType, const void* s, int16_t count, RECT* rect,
                                      UINT format, GDrawStyleInfoType* style) {
  if (!VX_VERIFY(objType == GDOBJ_TEXT || objType == GDOBJ_WIDETEXT) || !VX_VERIFY(s)) return 0;
  if (format & DT_SINGLELINE) count = std::min(count, kMaxSingleLine);

  const UINT alignment = SetTextAlign(m_Device, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  int16_t height = 0;
  if (style && style->theme) {
    DrawThemedText(m_Device, objType, s, rect, format, *style);
  } else {
    height = DrawPlainText(m_Device, objType, s, count, rect, format);
  }
  SetTextAlign(m_Device, alignment);
  return height;
}

int16_t GDrawDeviceType::DrawTextA(const char* text, int16_t count, RECT* rect, UINT format,
                                   GDrawStyleInfoType* style) {
  return DrawTextImpl(GDOBJ_TEXT, text, count, rect, format, style);
}

int16_t GDrawDeviceType::DrawTextW(const wchar_t* text, int16_t count, RECT* rect, UINT format,
                                   GDrawStyleInfoType* style) {
  return DrawTextImpl(GDOBJ_WIDETEXT, text, count, rect, format, style);
}

int16_t GDrawDeviceType::DrawTextClip(const char* s, int16_t count, RECT* rect, UINT format, DTClipTag clip) {
  if (!VX_VERIFY(s) || !VX_VERIFY(rect) || !VX_VERIFY(m_Device)) return 0;
  const std::string_view text = Counted(s, count);
  const int width = WidthOf(m_Device, text);
  const int room = static_cast<int16_t>(SizeOf(*rect).cx);
  if (room < 1 || width <= 0) return 0;

  RECT box = *rect;
  if (width <= room) return DrawTextA(s, count, &box, format);
  const std::optional<std::string> shown =
      clip == kClipAsterisks
          ? std::string(std::min(room / std::max(WidthOf(m_Device, "*"), 1), kMaxAsterisks), '*')
          : Shortener(m_Device, text, width, room).Shorten(clip);
  return shown ? DrawTextA(shown->c_str(), -1, &box, format) : 0;
}

void GDrawDeviceType::TextInBox(RECT* rect, VxEnumerations::FieldJustType just, const char* s,
                                GDrawStyleInfoType* style, bool endEllipsis) {
  if (!VX_VERIFY(s)) return;
  const UINT format = DT_NOPREFIX | DT_SINGLELINE | FormatFor(just) | (endEllipsis ? DT_END_ELLIPSIS : 0);
  DrawTextA(s, static_cast<int16_t>(strnlen(s, INT16_MAX)), rect, format, style);
}

void GDrawDeviceType::DrawString(const char* s) {
  if (VX_VERIFY(s)) TextOutA(m_Device, 0, 0, s, static_cast<int>(std::strlen(s)));
}

bool GDrawDeviceType::ExtTextOutA(int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                                  const int* advances) {
  return ::ExtTextOutA(m_Device, x, y, options, rect, text, count, advances);
}

bool GDrawDeviceType::SetTextJustification(int extra, int breaks) {
  return ::SetTextJustification(m_Device, extra, breaks);
}

int16_t GDrawDeviceType::TextWidth(const char* s, int16_t count) {
  if (!VX_VERIFY(s)) return 0;
  VX_VERIFY(m_Device);
  return static_cast<int16_t>(WidthOf(m_Device, Counted(s, count)));
}

int16_t GDrawDeviceType::stringwidth(const char* text) { return TextWidth(text, -1); }

int16_t GDrawDeviceType::TextHeight(const char* s) {
  return VX_VERIFY(s) ? static_cast<int16_t>(ExtentOf(m_Device, s).cy) : 0;
}

int32_t GDrawDeviceType::TextExtent(const char* s, HFONT font) {
  if (!VX_VERIFY(s)) return 0;
  const FontScope inFont(*this, font);
  const SIZE extent = ExtentOf(m_Device, s);
  return extent.cy << 16 | LOWORD(extent.cx);
}

bool GDrawDeviceType::GetTextExtent(const char* text, int count, SIZE* size) {
  return GetTextExtentPoint32A(m_Device, text, count, size);
}

int16_t GDrawDeviceType::TextHeight(const char* text, int16_t width) {
  int16_t height = 0;
  MultiLineTextWidthAndHeight(text, width, nullptr, &height);
  return height;
}

void GDrawDeviceType::MultiLineTextWidthAndHeight(const char* text, int16_t maxWidth, int16_t* width,
                                                  int16_t* height) {
  RECT box = {0, 0, maxWidth, 0};
  if (!DrawTextA(text, -1, &box, DT_CALCRECT | DT_WORDBREAK)) box = {};
  Report(width, box.right);
  Report(height, box.bottom);
}

int GDrawDeviceType::TextExtentConsideringFont(const char* s, int formPosition, HFONT font) {
  if (!VX_VERIFY(s)) return 0;
  const FontScope inFont(*this, font);
  int fit = 0;
  SIZE extent;
  GetTextExtentExPointA(m_Device, s, static_cast<int>(std::strlen(s)),
                        FormPosition2PixelH(formPosition, false), &fit, nullptr, &extent);
  return fit;
}

bool GDrawDeviceType::GetTextMetricsA(TEXTMETRICA* metrics) { return ::GetTextMetricsA(m_Device, metrics); }

int16_t GDrawDeviceType::AvgCharWidth() {
  int16_t width;
  GetFontInfo(nullptr, nullptr, nullptr, nullptr, &width, nullptr);
  return width;
}

int16_t GDrawDeviceType::FontHeight() {
  int16_t height;
  GetFontInfo(nullptr, nullptr, nullptr, &height, nullptr, nullptr);
  return height;
}

void GDrawDeviceType::GetFontInfo(int16_t* ascent, int16_t* descent, int16_t* externalLeading,
                                  int16_t* height, int16_t* averageWidth, int16_t* maxWidth) {
  TEXTMETRICA metrics = {};
  GetTextMetricsA(&metrics);
  Report(ascent, metrics.tmAscent);
  Report(descent, metrics.tmDescent);
  Report(externalLeading, metrics.tmExternalLeading);
  Report(height, metrics.tmHeight);
  Report(averageWidth, metrics.tmAveCharWidth);
  Report(maxWidth, metrics.tmMaxCharWidth);
}
