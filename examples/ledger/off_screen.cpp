// Drawing with no window at all: a picture made in memory and saved as a PNG.
#include <fmt/core.h>

#include "chapters.h"
#include "vxplatform/graphics/device_context.h"
#include "vxplatform/graphics/images.h"
#include "vxplatform/graphics/objects.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/fonts.h"
#include "vxtools/drawing/window_devices.h"

namespace {

using namespace VxEnumerations;

constexpr RECT kBadge = {0, 0, 320, 96};

void PaintBadge(GDrawDeviceType& device) {
  device.SetFG(CMGR_PICK_BACKGROUND);
  device.FillRect(&kBadge, 0, 0);
  RECT text = {16, 16, kBadge.right - 16, kBadge.bottom - 16};
  device.SetFont(GlueGetFont(LumatoggleFontSize{16}, FW_BOLD, kFontPlain));
  device.SetFG(kColorBlack);
  device.TextInBox(&text, kJustMiddleLeft, "Paid in full");
}

}  // namespace

void PaintOffScreen() {
  PrintHeading("A picture with no window");

  // A new memory device context holds a bitmap of one monochrome pixel, so a bitmap made to match it would be
  // monochrome too. The bitmap is made to match the screen's context, and then selected into the memory one.
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP picture = CreateCompatibleBitmap(screen, kBadge.right, kBadge.bottom);
  ReleaseDC(nullptr, screen);
  Require(memory && picture, "there is no room for the picture");
  const HBITMAP previous = SelectObject(memory, picture);

  int16_t depth = 0;
  {
    // Draws into the caller's context, and leaves it as it was.
    GDrawNativeDevice device(memory);
    PaintBadge(device);
    depth = device.PixelDepth();  // The screen's colour class, whatever the bitmap holds.
  }
  const bool saved = Platform::SavePng(memory, "badge.png");

  SelectObject(memory, previous);
  DeleteObject(picture);
  DeleteDC(memory);
  Require(saved, "the picture cannot be saved");
  PrintLine(fmt::format("Painted badge.png in memory; the screen's colour class is {}.", depth));
}
