#include "vxplatform/desktop/window.h"

#include <gmock/gmock.h>

#include "vxplatform/desktop/menu.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/system_metrics.h"

namespace {

using Platform::MakeWindow;
using testing::ElementsAre;

TEST(Window, ChildCoordinatesStartInsideTheParentsFrame) {
  // A sizing frame is 4 pixels and a caption 19; a plain border is 1.
  const HWND frame = MakeWindow({.style = WS_CAPTION | WS_THICKFRAME, .rect = {100, 200, 500, 600}});
  const HWND child = MakeWindow({.parent = frame, .style = WS_CHILD | WS_BORDER, .rect = {10, 20, 60, 50}});

  RECT rect;
  GetClientRect(frame, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 392, 373}));
  GetWindowRect(child, &rect);
  EXPECT_EQ(rect, (RECT{114, 243, 164, 273}));

  MoveWindow(frame, 0, 0, 400, 400, FALSE);
  POINT point{0, 0};
  ClientToScreen(child, &point);
  EXPECT_EQ(point, (POINT{15, 44}));
  ScreenToClient(frame, &point);
  EXPECT_EQ(point, (POINT{11, 21}));

  ShowWindow(frame, SW_MINIMIZE);
  GetClientRect(frame, &rect);
  EXPECT_TRUE(IsRectEmpty(&rect));
  ShowWindow(frame, SW_RESTORE);
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect, (RECT{0, 0, 400, 400}));
}

TEST(Window, DestructionTakesChildrenAndOwnedWindowsAndLeavesDeadHandles) {
  std::vector<std::string> destroyed;
  const auto procedure = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
      destroyed.push_back(Platform::WindowText(window));
      EXPECT_FALSE(DestroyWindow(window));
    }
    return DefWindowProcA(window, message, wParam, lParam);
  };
  const HWND frame = MakeWindow({.title = "frame", .procedure = procedure});
  const HWND child = MakeWindow({"child", frame, 7, WS_CHILD | WS_VISIBLE, 0, {}, procedure});
  const HWND owned = MakeWindow({.title = "owned", .parent = frame, .procedure = procedure});
  SetForegroundWindow(owned);
  EXPECT_THAT(Platform::ChildWindows(frame), ElementsAre(child));
  EXPECT_THAT(Platform::ChildWindows(GetDesktopWindow()), ElementsAre(frame, owned));
  EXPECT_EQ(GetDlgItem(frame, 7), child);

  ShowWindow(frame, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(IsWindowVisible(owned));

  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_THAT(destroyed, ElementsAre("frame", "child", "owned"));
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  EXPECT_EQ(MakeWindow({.parent = frame}), nullptr);
  MakeWindow({.title = "newcomer"});
  char title[8] = "old";
  EXPECT_EQ(GetWindowTextA(child, title, sizeof title), 0);
  EXPECT_STREQ(title, "");
}

TEST(Monitor, TheLargestShareWinsAndThenTheFallback) {
  Platform::SetMonitors({{.rcMonitor = {0, 0, 800, 600}}, {.rcMonitor = {800, 0, 1800, 900}}});
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);

  const auto leftEdge = [](RECT rect, DWORD fallback) {
    MONITORINFO info;
    return GetMonitorInfoA(MonitorFromRect(&rect, fallback), &info) ? info.rcMonitor.left : -1;
  };
  EXPECT_EQ(leftEdge({700, 0, 850, 50}, MONITOR_DEFAULTTONULL), 0);
  EXPECT_EQ(leftEdge({750, 0, 900, 50}, MONITOR_DEFAULTTONULL), 800);
  EXPECT_EQ(leftEdge({2000, 0, 2100, 50}, MONITOR_DEFAULTTONULL), -1);
  EXPECT_EQ(leftEdge({2000, 0, 2100, 50}, MONITOR_DEFAULTTOPRIMARY), 0);
  EXPECT_EQ(leftEdge({2000, 0, 2100, 50}, MONITOR_DEFAULTTONEAREST), 800);
}

TEST(Menu, CommandsAreFoundInSubmenusWhichDieWithTheirItem) {
  const HMENU bar = CreateMenu();
  const HMENU file = Platform::AppendSubmenu(bar, "File");
  Platform::AppendMenuCommand(file, "Print", 11);

  char open[] = "Open company";
  const MENUITEMINFOA inserted{.fMask = MIIM_ID | MIIM_TYPE, .wID = 10, .dwTypeData = open};
  EXPECT_TRUE(InsertMenuItemA(bar, 11, FALSE, &inserted));
  EXPECT_FALSE(InsertMenuItemA(bar, 99, FALSE, &inserted));

  char text[5];
  MENUITEMINFOA read{.fMask = MIIM_ID | MIIM_TYPE, .dwTypeData = text, .cch = sizeof text};
  ASSERT_TRUE(GetMenuItemInfoA(file, 0, TRUE, &read));
  EXPECT_EQ(read.wID, 10u);
  EXPECT_STREQ(text, "Open");
  EXPECT_EQ(GetMenuItemCount(file), 2);

  EXPECT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(file), -1);
}

}  // namespace
