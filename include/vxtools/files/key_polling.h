// Looking at the keyboard while the user-interface thread is too busy to run its message loop.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Drops every key message that waits for the calling thread, and tells whether Esc was pressed.
VXTOOLS_API bool UserHitEsc();

// Drops the frame window's pending position changes, at most once in 200 ms.
VXTOOLS_API void CheckForAltTab();

// An action that the user may ask for by holding keys while it starts. What each action does is the host's
// to decide; the library knows only the keys, and each name says which ones it takes. 19 and any number above
// 21 are never asked for.
enum KeyboardOverrideActionTag : int32_t {
  kCtrlOverride1 = 0,
  kAltOverride1 = 1,
  kShiftOverride1 = 2,
  // Ctrl, or no key at all while [debugging] bypassbackup of the debug ini file says yes.
  kBackupBypassOverride1 = 3,
  kBackupBypassOverride2 = 4,
  kAltCtrlOverride = 5,
  kAltOverride2 = 6,
  kCtrlOverride2 = 7,
  kDAndWOverride1 = 8,
  kCtrlOverride3 = 9,
  kShiftOverride2 = 10,
  kCtrlOverride4 = 11,
  kDAndWOverride2 = 12,
  kCtrlOverride5 = 13,
  kCtrlOverride6 = 14,
  kAltOverride3 = 15,
  kAltOverride4 = 16,
  kAltOverride5 = 17,
  kAltOverride6 = 18,
  kNeverOverridden = 19,
  kAltOverride7 = 20,
  kAltOverride8 = 21,
};

// Whether the user holds the keys of `action`. A key is held while its GetAsyncKeyState is negative; Alt and
// Ctrl together, or D and W together, ask for the actions that need both.
VXTOOLS_API bool KeyboardOverride(KeyboardOverrideActionTag action);
