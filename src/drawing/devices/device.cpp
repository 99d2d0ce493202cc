// The state of a device: its colours, its font and its clipping.
#include "vxtools/drawing/device.h"

#include <utility>

#include "drawing/devices/dark_window.h"
#include "vxbasekit/ops.h"
#include "vxplatform/graphics/display.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/palette.h"

GDrawDeviceType::GDrawDeviceType() { WatchWindowColor(); }

GDrawDeviceType::~GDrawDeviceType() {
  // A count of 1 means that no other device shares the loan, so this one restores the context, and
  // does so before m_loan itself is destroyed. A device without a loan has a count of 0 and
  // restores nothing.
  if (m_loan.use_count() == 1) GDrawDeviceType::TermDevice();
}

void GDrawDeviceType::InitDevice(HDC dc) {
  m_Device = dc;
  VX_VERIFY(m_Device != NULL);
  m_mono = GlueDeviceIsMono(dc);
  // Selected as a background palette, so that setting up a device does not take over the system
  // palette.
  GDrawSetUpPalette(dc, &m_savedPalette, true);
  // Text output starts at the current position and moves it, with y on the baseline.
  SetTextAlign(dc, TA_BASELINE | TA_UPDATECP);
  ::SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetVeskFontPlain());
  SelectObject(dc, GetVeskPen(m_mono, CMGR_WINDOW_FRAME));
  SelectObject(dc, GetVeskBrush(m_mono, CMGR_DEFBK));
  // A pattern has no single colour to give to the context.
  if (!VeskColorIsPattern(CMGR_DEFBK)) SetBkColor(dc, ColorRefOf(CMGR_DEFBK));
  SetTextColor(dc, ColorRefOf(CMGR_DEFTEXT));
}

void GDrawDeviceType::TermDevice() {
  // The flags are set at the first colour change, together with the saved values, so a part that
  // was not touched is not written back.
  if (m_fgInited) {
    SetPen(m_savedPen);
    SelectObject(m_Device, m_savedBrush);
    SetTextColor(m_Device, m_savedTextColor);
  }
  if (m_backgroundSaved) SetBkColor(m_Device, m_savedBackgroundColor);
  if (m_savedPalette) SelectPalette(m_Device, m_savedPalette, true);
}

int16_t GDrawDeviceType::PixelDepth() const { return GlueDevicePixelDepth(m_Device); }

// Either pointer may be null if that axis is not wanted.
void GDrawDeviceType::GetPixRatio(int16_t* x, int16_t* y) const {
  if (x) *x = static_cast<int16_t>(GetDeviceCaps(m_Device, LOGPIXELSX));
  if (y) *y = static_cast<int16_t>(GetDeviceCaps(m_Device, LOGPIXELSY));
}

void GDrawDeviceType::ColorToGlueColor(ColorId id, GlueColorTag* color) const {
  GetVeskColor(m_mono, id, color);
}

COLORREF GDrawDeviceType::ColorRefOf(ColorId id) const {
  GlueColorTag color;
  ColorToGlueColor(id, &color);
  return GlueColorToColorRef(color);
}

// The result can be handed back to SetFG to undo the call: it is the former colour, or id itself
// if nothing had to change.
ColorId GDrawDeviceType::SetFG(ColorId id) { return IsSameColor(id, m_foreground) ? id : _SetFG(id); }
ColorId GDrawDeviceType::SetBK(ColorId id) { return id == m_background ? id : _SetBK(id); }

// Calls the underscored versions, since SetFG and SetBK would return early for a colour that is
// already recorded.
void GDrawDeviceType::SyncColors() {
  if (m_fgInited) _SetFG(m_foreground);
  if (m_backgroundSaved) _SetBK(m_background);
}

ColorId GDrawDeviceType::_SetFG(ColorId id) {
  if (!std::exchange(m_fgInited, true)) {
    m_savedPen = static_cast<HPEN>(GetCurrentObject(m_Device, OBJ_PEN));
    m_savedBrush = static_cast<HBRUSH>(GetCurrentObject(m_Device, OBJ_BRUSH));
    m_savedTextColor = GetTextColor(m_Device);
  }
  // Must come before SetPen, which compares the two members to decide whether the old pen can be
  // released.
  m_previousForeground = std::exchange(m_foreground, id);

  if (VeskColorIsPattern(id)) {
    SelectObject(m_Device, GetStockBrush(BLACK_BRUSH));
  } else {
    // There may be any number of callers' colours, so their objects go as soon as they are out of use.
    if (m_foregroundBrush) ReleaseVeskBrush(m_previousForeground);
    m_foregroundBrush = GetVeskBrush(m_mono, id);
    AlignBrush(m_foregroundBrush);
    SelectObject(m_Device, m_foregroundBrush);
    SetTextColor(m_Device, ColorRefOf(id));
  }
  SetPen(GetVeskPen(m_mono, id));
  return m_previousForeground;
}

ColorId GDrawDeviceType::_SetBK(ColorId id) {
  if (!VeskColorIsPattern(id)) {
    // SetBkColor returns the colour it replaces, and the first such value is what TermDevice puts
    // back. A pattern leaves the context's colour alone, and its id is merely recorded.
    const COLORREF replaced = SetBkColor(m_Device, ColorRefOf(id));
    if (!std::exchange(m_backgroundSaved, true)) m_savedBackgroundColor = replaced;
  }
  return std::exchange(m_background, id);
}

HPEN GDrawDeviceType::SetPen(HPEN pen) {
  // After a colour was set twice running, the previous pen is the one in use.
  if (m_pen && m_previousForeground != m_foreground) ReleaseVeskPen(m_previousForeground);
  m_pen = pen;
  return SelectObject(m_Device, pen);
}

void GDrawDeviceType::GetPen() {
  // Saving the state keeps the selected pen alive, even if its colour has released it.
  const int saved = SaveDC(m_Device);
  SelectObject(m_Device, m_pen);
  RestoreDC(m_Device, saved);
}

HFONT GDrawDeviceType::SetFont(HFONT font) {
  const HFONT replaced = SelectObject(m_Device, font);
  // Remembers the font that the first call replaced; later calls do not overwrite it.
  if (!m_savedFont) m_savedFont = replaced;
  return replaced;
}

HFONT GDrawDeviceType::GetFont() const { return static_cast<HFONT>(GetCurrentObject(m_Device, OBJ_FONT)); }
int16_t GDrawDeviceType::SetDrawMode(int16_t mode) { return static_cast<int16_t>(SetROP2(m_Device, mode)); }
int16_t GDrawDeviceType::SetBkMode(int16_t mode) { return static_cast<int16_t>(::SetBkMode(m_Device, mode)); }

void GDrawDeviceType::ValidateRect(RECT*) {}
// Does nothing here; _SetFG calls it with a colour's brush just before selecting that brush.
void GDrawDeviceType::AlignBrush(HBRUSH) {}

// GDI copies the region, so the caller still owns it. A null region removes the clipping.
void GDrawDeviceType::SetClipRgn(HRGN region) { SelectClipRgn(m_Device, region); }

int GDrawDeviceType::GetClipBox(RECT* pRect) const {
  return VX_VERIFY(pRect) ? ::GetClipBox(m_Device, pRect) : 0;
}

void GDrawDeviceType::IntersectClipRect(const RECT& rect) {
  ::IntersectClipRect(m_Device, rect.left, rect.top, rect.right, rect.bottom);
}

void GDrawDeviceType::IntersectClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  ::IntersectClipRect(m_Device, left, top, right, bottom);
}

void GDrawDeviceType::ExcludeClipRect(const RECT* rect) {
  if (VX_VERIFY(rect)) ::ExcludeClipRect(m_Device, rect->left, rect->top, rect->right, rect->bottom);
}

void GDrawDeviceType::ExcludeClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  ::ExcludeClipRect(m_Device, left, top, right, bottom);
}

GDrawSaveContext* GDrawDeviceType::SaveClipRgn() {
  // SaveDC keeps the whole state and not just the clipping, so the colour ids must be kept with
  // it. RestoreDC brings the old text colour back, and if m_foreground did not agree, SetFG would
  // skip a change that is needed.
  if (const int saved = SaveDC(m_Device)) return new GDrawSaveContext{saved, m_foreground, m_background};
  VX_LOG_ERROR(Util::kLevelWarning, "SaveDC failed.  Out of memory?  Invalid device passed in?");
  return nullptr;
}

// Takes ownership and deletes the context, so each one can be restored once. Nested saves must be
// undone innermost first, because RestoreDC also discards the states saved after the given one.
void GDrawDeviceType::RestoreClipRgn(GDrawSaveContext* savedContext) {
  if (!VX_VERIFY(savedContext)) return;
  RestoreDC(m_Device, savedContext->savedDC);
  m_foreground = savedContext->foreground;
  m_background = savedContext->background;
  delete savedContext;
}

ColorId CreateVesk256Color(GDrawDeviceType* device, GlueColorTag rich, GlueColorTag poor,
                           MonoColorType mono) {
  // In bits per pixel: 4 give 2^4 = 16 colours and get the poor colour, 8 give 256 and get the
  // rich one.
  constexpr int kSixteenColors = 4;
  return CreateVeskColor(device->PixelDepth() > kSixteenColors ? rich : poor, mono);
}
