#include "vxtools/files/key_polling.h"

#include <optional>

#include "vxbasekit/profile.h"
#include "vxplatform/clock.h"
#include "vxplatform/keyboard.h"
#include "vxplatform/message_queue.h"
#include "vxplatform/window.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"

namespace {

constexpr DWORD kPositionFilterIntervalMs = 200;

bool IsHeld(int key) { return GetAsyncKeyState(key) < 0; }

bool IsBackupBypassed() {
  char answer[11];
  _UtilGetPrivateProfileString("debugging", "bypassbackup", "n", answer, sizeof answer,
                               GetVXDebugIniFileName());
  return answer[0] == 'y' || answer[0] == 'Y';
}

}  // namespace

bool UserHitEsc() {
  if (HIWORD(GetQueueStatus(QS_KEY)) == 0) return false;

  bool sawEsc = false;
  for (MSG message; PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(0);
      break;
    }
    sawEsc |= message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
  }
  return sawEsc;
}

void CheckForAltTab() {
  static std::optional<DWORD> lastRun;
  const DWORD now = GetTickCount();
  if (lastRun && now - *lastRun < kPositionFilterIntervalMs) return;
  lastRun = now;

  const HWND frame = GetVXFrameWind();
  if (!frame) return;
  for (MSG message; PeekMessageA(&message, frame, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGING, PM_REMOVE);) {
    if (message.message == WM_QUIT) return PostQuitMessage(static_cast<int>(message.wParam));
  }
}

bool KeyboardOverride(KeyboardOverrideActionTag action) {
  // clang-format off
  switch (static_cast<int32_t>(action)) {
    case 0: case 7: case 9: case 11: case 13: case 14:
      return IsHeld(VK_CONTROL);
    case 1: case 6: case 15: case 16: case 17: case 18: case 20: case 21:
      return IsHeld(VK_MENU);
    case 2: case 10:
      return IsHeld(VK_SHIFT);
    case 3: case 4:
      return IsBackupBypassed() || IsHeld(VK_CONTROL);
    case 5:
      return IsHeld(VK_MENU) && IsHeld(VK_CONTROL);
    case 8: case 12:
      return IsHeld('D') && IsHeld('W');
    default:
      return false;
  }
  // clang-format on
}
