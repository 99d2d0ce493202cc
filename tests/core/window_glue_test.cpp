/*
 * Places windows through the glue functions and compares the rectangles they end up with under
 * different skin, monitor and status settings. RectOf measures a window, and Placed moves one and
 * reads its restored rectangle back. The fixture registers its client window as the main window,
 * and that window's corner is the origin for windows inside the client area. Host settings carry
 * over from one step to the next within a test, so the order of the steps matters.
 */
#include "vxtools/core/window_glue.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxhost/runframe.h"
#include "vxhost/windows.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/core/appearance.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/module_state.h"

namespace {

using Platform::MakeWindow;

// Its frame is 3 pixels all round, with 19 more at the top.
constexpr DWORD kDialog = WS_CAPTION | WS_VISIBLE;

RECT RectOf(void (*measure)(HWND, RECT*), HWND window) {
  // Values of -1 show whether the function wrote anything at all.
  RECT rect{-1, -1, -1, -1};
  measure(window, &rect);
  return rect;
}

RECT Placed(HWND window, int16_t left, int16_t top, WindowRectType kind = kClientRect) {
  // The size is always 200 by 100. With kClientRect that is the inside, so a window of kDialog
  // style at (40, 10) ends up at (37, -12), with its right and bottom edges at 243 and 113.
  GlueSetWindowSizePos(window, left, top, 200, 100, kind);
  WINDOWPLACEMENT placement;
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition;
}

class WindowGlue : public testing::Test {
 protected:
  WindowGlue() {
    SetInAppCode(true);
    Host::SetMainWindows(client, client);
  }

  const HWND client = MakeWindow({.rect = {50, 60, 1050, 760}});
  const HWND dialog = MakeWindow({.style = kDialog, .rect = {100, 200, 400, 500}});
};

TEST_F(WindowGlue, AnIconicWindowHasTheClientRectangleOfItsRestoredPlace) {
  for (const int show : {SW_MINIMIZE, SW_RESTORE}) {
    ShowWindow(dialog, show);
    Host::SetWindowStatus(dialog, kWindowOutsideClientArea);
    // The outer rectangle less the frame: 100 + 3, 200 + 22, 400 - 3, 500 - 3. Without the status
    // flag the client window's corner (50, 60) is subtracted, giving 53 and 162.
    EXPECT_EQ(RectOf(GetClientRectScreen, dialog), (RECT{103, 222, 397, 497}));
    Host::SetWindowStatus(dialog, 0);
    EXPECT_EQ(RectOf(GetClientRectScreen, dialog), (RECT{53, 162, 347, 437}));
  }
}

TEST_F(WindowGlue, TheScreenRectangleIsTheNearestWorkArea) {
  // The dialog lies 50 pixels to the right of the first monitor and well below it, but just 20 to
  // the left of the second.
  Platform::SetMonitors({{{0, 0, 50, 50}, {0, 0, 50, 40}}, {{420, 0, 900, 600}, {420, 0, 900, 560}}});
  EXPECT_EQ(RectOf(ScreenRectFromWindow, dialog), (RECT{420, 0, 900, 560}));
  Platform::SetMonitors({});
  // Without monitors the result is an empty rectangle and not the unchanged -1 values.
  EXPECT_EQ(RectOf(ScreenRectFromWindow, dialog), RECT{});
}

TEST_F(WindowGlue, OnlyASkinPullsAFixedWindowBackOnScreen) {
  const RECT offScreen{37, -12, 243, 113};
  EXPECT_EQ(Placed(dialog, 40, 10), offScreen);
  Host::SetSkinActive(false);
  EXPECT_EQ(Placed(dialog, 40, 10), offScreen);

  Host::SetSkinActive(true);
  // The window is moved, not shrunk: it keeps its 206 by 125 pixels. At (40, 30), where the title
  // bar is visible, it stays where it was put.
  EXPECT_EQ(Placed(dialog, 40, 10), (RECT{0, 0, 206, 125}));
  EXPECT_EQ(Placed(dialog, 40, 30), (RECT{37, 8, 243, 133}));
  EXPECT_EQ(Placed(dialog, -5, -5, kWindowRect), (RECT{-5, -5, 195, 95}));
  // A sizing border exempts the window. The frame is 4 pixels here, hence 36 and -13.
  EXPECT_EQ(Placed(MakeWindow({.style = kDialog | WS_THICKFRAME}), 40, 10), (RECT{36, -13, 244, 114}));

  Host::SetSingleDocumentInterface(true);
  EXPECT_EQ(Placed(dialog, 40, 10), offScreen);
  Host::SetSingleDocumentInterface(false);
  GlueSetLumatoggleDisabled();
  EXPECT_EQ(Placed(dialog, 40, 10), offScreen);
}

TEST_F(WindowGlue, InMultiMonitorModeAWindowFillsItsWorkArea) {
  Platform::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}}, {{800, 0, 1800, 900}, {800, 0, 1800, 860}}});
  Host::SetMultiMonitorMode(true);
  EXPECT_EQ(Placed(dialog, 900, 100), (RECT{800, 0, 1800, 860}));
  // The size matches the part of the client window, from (50, 60), that lies on the 800 by 600
  // monitor.
  EXPECT_EQ(Placed(dialog, 5000, 100), (RECT{0, 0, 750, 540})) << "on no monitor: the home rectangle";
  EXPECT_EQ(Placed(dialog, 900, 100, kWindowRect), (RECT{900, 100, 1100, 200}));

  // With this status the full monitor is filled, down to 900 instead of 860.
  Host::SetWindowStatus(dialog, kWindowCoversTaskBar);
  EXPECT_EQ(Placed(dialog, 900, 100), (RECT{800, 0, 1800, 900}));
  Host::SetWindowStatus(dialog, kWindowKeepsItsPlace);
  EXPECT_EQ(Placed(dialog, 900, 100), (RECT{897, 78, 1103, 203}));
}

TEST_F(WindowGlue, MultiMonitorFailuresAreLoggedAndLeaveTheWindowAsAsked) {
  Support::EventRecorder log;
  Host::SetMultiMonitorMode(true);
  // Without the client window there is no home rectangle to fall back on, so a position on no
  // monitor is taken as asked.
  DestroyWindow(client);
  EXPECT_EQ(Placed(dialog, 5000, 100), (RECT{4997, 78, 5203, 203}));
  // The window is already destroyed, so the result is ignored and just the log entry counts.
  Placed(client, 0, 0);
  Platform::SetMonitors({});
  EXPECT_EQ(Placed(dialog, 10, 100), (RECT{7, 78, 213, 203}));

  EXPECT_THAT(log.Texts(), testing::ElementsAre(
                               "Unable to get VxHomeClientRect in MM mode",
                               "GlueSetWindowSizePos :: Failed to get childwnd handle in MM mode",
                               "GlueSetWindowSizePos :: Failed to get ScreenspanEngine handle in MM mode"));
}

TEST_F(WindowGlue, APositionedControlIsMarkedOrPaintedAsAsked) {
  int paints = 0;
  const HWND control =
      MakeWindow({.rect = {0, 0, 20, 10}, .procedure = [&](HWND window, UINT message, WPARAM, LPARAM) {
                    // Validating on each message stops a paint from being asked for again.
                    paints += message == WM_PAINT;
                    return ValidateRect(window, nullptr);
                  }});
  // A new window starts out needing a paint, which would hide what the calls below mark.
  ValidateRect(control, nullptr);

  RECT marked;
  GluePositionControl(control, 5, 5, 20, 10, 0);
  // kRedrawUpdate paints what is already marked but marks nothing itself, so this call has no
  // effect. kRedrawRepaint below marks without painting, and the update after it then paints once.
  GluePositionControl(control, 6, 6, 20, 10, kRedrawUpdate);
  EXPECT_FALSE(GetUpdateRect(control, &marked));
  GluePositionControl(control, 7, 7, 20, 10, kRedrawRepaint);
  EXPECT_EQ(paints, 0);
  GluePositionControl(control, 8, 8, 20, 10, kRedrawUpdate);
  EXPECT_EQ(paints, 1);
  // The procedure refers to the local paints, so the window must go first.
  DestroyWindow(control);
}

TEST_F(WindowGlue, TheButtonIsDownUntilItsReleaseIsQueued) {
  // A pending quit is reported by PeekMessageA whatever range is asked for, so it must not be
  // mistaken for a button release.
  PostQuitMessage(0);
  for (const UINT release : {WM_LBUTTONUP, WM_NCLBUTTONUP}) {
    EXPECT_TRUE(IsLMouseDown());
    PostMessageA(dialog, release, 0, 0);
    EXPECT_FALSE(IsLMouseDown());

    MSG message;
    // The release is still there, so IsLMouseDown looked without removing it. A quit message is
    // handed out after the posted ones.
    PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(message.message, release);
  }
}

}  // namespace
