#include "vxtools/files/key_polling.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "vxbasekit/profile.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"

namespace {

constexpr DWORD kPositionFilterIntervalMs = 200;

// The keys that an action waits for. An action without a row is never asked for.
enum class Chord { kCtrl, kAlt, kShift, kCtrlOrBackupBypass, kAltAndCtrl, kDAndW };

struct ActionChord {
  KeyboardOverrideActionTag action;
  Chord chord;
};

constexpr ActionChord kChords[] = {
    {kCtrlOverride1, Chord::kCtrl},
    {kAltOverride1, Chord::kAlt},
    {kShiftOverride1, Chord::kShift},
    {kBackupBypassOverride1, Chord::kCtrlOrBackupBypass},
    {kBackupBypassOverride2, Chord::kCtrlOrBackupBypass},
    {kAltCtrlOverride, Chord::kAltAndCtrl},
    {kAltOverride2, Chord::kAlt},
    {kCtrlOverride2, Chord::kCtrl},
    {kDAndWOverride1, Chord::kDAndW},
    {kCtrlOverride3, Chord::kCtrl},
    {kShiftOverride2, Chord::kShift},
    {kCtrlOverride4, Chord::kCtrl},
    {kDAndWOverride2, Chord::kDAndW},
    {kCtrlOverride5, Chord::kCtrl},
    {kCtrlOverride6, Chord::kCtrl},
    {kAltOverride3, Chord::kAlt},
    {kAltOverride4, Chord::kAlt},
    {kAltOverride5, Chord::kAlt},
    {kAltOverride6, Chord::kAlt},
    {kAltOverride7, Chord::kAlt},
    {kAltOverride8, Chord::kAlt},
};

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
  const auto row = std::ranges::find(kChords, action, &ActionChord::action);
  if (row == std::end(kChords)) return false;
  switch (row->chord) {
    case Chord::kCtrl: return IsHeld(VK_CONTROL);
    case Chord::kAlt: return IsHeld(VK_MENU);
    case Chord::kShift: return IsHeld(VK_SHIFT);
    case Chord::kCtrlOrBackupBypass: return IsBackupBypassed() || IsHeld(VK_CONTROL);
    case Chord::kAltAndCtrl: return IsHeld(VK_MENU) && IsHeld(VK_CONTROL);
    case Chord::kDAndW: return IsHeld('D') && IsHeld('W');
  }
  return false;
}
