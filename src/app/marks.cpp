#include "vxtools/app/marks.h"

#include <memory>
#include <type_traits>

#include "vxbasekit/ops.h"
#include "vxplatform/graphics/device_context.h"
#include "vxplatform/rectangle.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/drawing/fonts.h"

namespace {

constexpr int kIconSide = 32;
constexpr int kCheckSide = 12;
constexpr int16_t kStatusSide = 7;

constexpr int kLabelInset = 3;
constexpr UINT kLabelFormat = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX;

using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, decltype(&DestroyIcon)>;

OwnedIcon LoadHostIcon(int id) { return {LoadIconA(GetVXWinInstance(), id), DestroyIcon}; }

int IconOfCheck(int16_t kind) {
  switch (kind) {
    case kCheckTick: return 1015;
    case kCheckAsterisk: return 1016;
    case kCheckCross: return 1018;
    case kCheckDiamond: return 1019;
    case kCheckBolt: return 1037;
    case kCheckClock: return 1054;
    case kCheckLock: return 1063;
    case kCheckPlus: return 1135;
    case kCheckMinus: return 1136;
    default: return 1040;
  }
}

bool CanDraw(const GDrawDeviceType* theDevice, const RECT* rect) {
  return VX_VERIFY(theDevice) && VX_VERIFY(rect);
}

void DrawClipped(GDrawDeviceType& device, const RECT& clip, int x, int y, HICON icon) {
  GDrawSaveContext* saved = device.SaveClipRgn();
  if (!VX_VERIFY_AS(saved, "hSaveClipRegion")) return;
  device.IntersectClipRect(clip);
  device.DrawIcon(static_cast<int16_t>(x), static_cast<int16_t>(y), icon);
  device.RestoreClipRgn(saved);
}

}  // namespace

void DrawCheckInRect(GDrawDeviceType* device, const RECT* rect, int16_t kind) {
  if (kind == kCheckNone || !CanDraw(device, rect)) return;
  const OwnedIcon icon = LoadHostIcon(IconOfCheck(kind));
  if (!VX_VERIFY_AS(icon, "hCheckMark")) return;
  DrawClipped(*device, *rect, rect->left + (rect->right - rect->left - kCheckSide) / 2,
              rect->top + (rect->bottom - rect->top - kCheckSide) / 2, icon.get());
}

void DrawIconInRect(GDrawDeviceType* device, const RECT* rect, int16_t iconId, int16_t width, int16_t height,
                    VxEnumerations::FieldJustType just) {
  if (!CanDraw(device, rect)) return;
  const OwnedIcon icon = LoadHostIcon(iconId);
  if (!VX_VERIFY_AS(icon, "hIcon")) return;

  const int x = just == VxEnumerations::kJustBottomCenter
                    ? rect->left + (rect->right - rect->left + width - kIconSide) / 2
                    : rect->right + width - kIconSide;
  const int y = rect->top + (rect->bottom - rect->top + height - kIconSide) / 2;
  DrawClipped(*device, *rect, x, y, icon.get());
}

void DrawStatusIconInRect(GDrawDeviceType* device, const RECT* rect, int16_t iconId) {
  DrawIconInRect(device, rect, iconId, kStatusSide, kStatusSide, VxEnumerations::kJustBottomRight);
}

void ShowNibRect(GDrawDeviceType* device, const RECT* rect) {
  if (!CanDraw(device, rect)) return;
  RECT inner = *rect;
  InflateRect(&inner, -1, -1);

  const ColorId foreground = device->SetFG(CMGR_DEFBK);
  device->FillRect(rect, 0, 0);
  device->SetFG(CMGR_WINDOW_FRAME);
  device->FrameRect(rect);
  device->FrameRect(&inner);
  device->SetFG(foreground);
}

void ShowNibText(GDrawDeviceType* device, const RECT* rect, const char* text, int16_t) {
  if (!CanDraw(device, rect)) return;
  RECT label = *rect;
  InflateRect(&label, -kLabelInset, -kLabelInset);

  const ColorId foreground = device->SetFG(CMGR_DEFBK);
  device->FillRect(&label, 0, 0);
  device->SetFG(CMGR_DEFTEXT);
  const HFONT font = device->SetFont(GDrawDefaultFont());
  const int16_t backgroundMode = device->SetBkMode(TRANSPARENT);
  device->DrawTextClip(text, -1, &label, kLabelFormat, kClipEllipsisLast);
  device->SetBkMode(backgroundMode);
  device->SetFont(font);
  device->SetFG(foreground);
}
