// Looking at the keyboard while the user-interface thread is too busy to run its message loop.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Drops every key message that waits for the calling thread, and tells whether Esc was pressed.
VXTOOLS_API bool UserHitEsc();

// Drops the frame window's pending position changes, at most once in 200 ms.
VXTOOLS_API void CheckForAltTab();

// The numbers are the host's.
enum KeyboardOverrideActionTag : int32_t {};

// Whether the user holds the keys that ask for a departure from the usual course:
//
//   Ctrl            0, 7, 9, 11, 13, 14
//   Alt             1, 6, 15 to 18, 20, 21
//   Shift           2, 10
//   Alt and Ctrl    5
//   D and W         8, 12
//   Ctrl            3, 4; or no key, when [debugging] bypassbackup of the debug ini file says yes
VXTOOLS_API bool KeyboardOverride(KeyboardOverrideActionTag action);
