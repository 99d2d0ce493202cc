// A resource that claims to be a packed monochrome bitmap or an icon. What loads is also drawn.
#include <memory>

#include "fuzzer.h"
#include "vxplatform/graphics/blit.h"
#include "vxplatform/graphics/device_context.h"
#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/objects.h"
#include "vxplatform/module.h"
#include "vxtools/drawing/icon_shadow.h"
#include "vxtools/drawing/packed_bitmap.h"

namespace {

// Offers the same bytes as a bitmap and as an icon resource, and draws whatever loads onto one
// 32-bit surface. Module, surface and device context are made once and kept for all inputs, while
// each loaded picture is deleted after use.
constexpr int kResource = 1;
constexpr int kSide = 24;

void DrawAndDelete(HDC dc, HBITMAP bitmap) {
  if (!bitmap) return;
  const HDC source = CreateCompatibleDC(dc);
  SelectObject(source, bitmap);
  BitBlt(dc, 1, 1, kSide, kSide, source, 0, 0, SRCINVERT);
  // The context goes first, because a bitmap still selected into one cannot be deleted.
  Check(DeleteDC(source) && DeleteObject(bitmap), "a bitmap can be deleted");
}

}  // namespace

void FuzzOne(std::string_view input) {
  static const HMODULE module = Platform::CreateModule("pictures");
  static const HDC dc = CreateCompatibleDC(nullptr);
  [[maybe_unused]] static const auto stock = SelectObject(dc, CreateBitmap(kSide, kSide, 1, 32, nullptr));
  for (const int type : {RT_BITMAP, RT_ICON}) {
    Platform::AddResource(module, MAKEINTRESOURCEA(kResource), MAKEINTRESOURCEA(type), input);
  }

  DrawAndDelete(dc, GDrawLoadCompressedMonochromeBitmap(module, MAKEINTRESOURCEA(kResource)));

  const HICON icon = LoadIconA(module, kResource);
  if (!icon) return;
  // Starts one pixel outside the surface, so clipping at the top and left is tried too.
  Check(DrawIcon(dc, -1, -1, icon), "an icon can be drawn");
  Check(std::unique_ptr<Gdiplus::Bitmap>(CreateShadow(icon, 2)) != nullptr, "an icon has a shadow");
  DestroyIcon(icon);
}
