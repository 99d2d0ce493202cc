#pragma once

#include <gmock/gmock.h>

#include "support/pictures.h"
#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/display.h"
#include "vxplatform/graphics/shapes.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/drawing/color_manager.h"
#include "vxtools/drawing/colors.h"
#include "vxtools/drawing/window_devices.h"

using namespace Support;

inline void WriteSetting(const char* section, const char* key, const char* value) {
  ASSERT_TRUE(_UtilWritePrivateProfileString(section, key, value, GetVXDataIniFileName()));
}

inline GlueColorTag Rgb(uint32_t value) {
  return MakeGlueColor(value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF);
}

inline GlueColorTag ColorOf(ColorId id, bool mono = false) {
  GlueColorTag color;
  GetVeskColor(mono, id, &color);
  return color;
}

// Runs the colour manager with the classic store, and sees to it that the test leaves no graphics object
// behind.
class DrawingTest : public testing::Test {
 protected:
  void SetUp() override { ColorMgrInitMod(); }

  void TearDown() override {
    ColorMgrTermMod();
    EXPECT_EQ(Platform::GraphicsObjectCount(), 0u);
  }

  // Its client area is white.
  static HWND WhiteWindow(int width, int height) {
    const HWND window = Platform::MakeWindow({.rect = {0, 0, width, height}});
    UpdateWindow(window);
    return window;
  }

  static Sketch LookOf(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return SketchOf(GDrawDevice(window).GetDC(), client);
  }

  EventRecorder log;
};

// A device on a white bitmap.
struct Canvas : Sheet, GDrawNativeDevice {
  Canvas(int width, int height) : Sheet(width, height), GDrawNativeDevice(HDC{*this}) {}
  explicit Canvas(const Sketch& sketch) : Sheet(sketch), GDrawNativeDevice(HDC{*this}) {}

  COLORREF At(int x, int y) const { return GetPixel(GetDC(), x, y); }
};

// Lets only so many more graphics objects be made while it lives.
struct ScarceObjects {
  explicit ScarceObjects(size_t more) {
    Platform::SetGraphicsObjectQuota(Platform::GraphicsObjectCount() + more);
  }
  ~ScarceObjects() { Platform::SetGraphicsObjectQuota(SIZE_MAX); }
};
