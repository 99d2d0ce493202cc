// The keyboard. The application feeds it from wherever its keys come from.
#pragma once

#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/export.h"
#include "vxplatform/types.h"

// The key of a letter or digit is its upper-case character.
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;  // Alt.
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
enum : int { VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12 };
inline constexpr int VK_OEM_PERIOD = 0xBE;

// Negative while the key is held.
VXPLATFORM_API int16_t GetAsyncKeyState(int key);

// Posts the WM_CHAR of a WM_KEYDOWN that types a letter, a digit, a blank, Enter or Esc.
VXPLATFORM_API BOOL TranslateMessage(const MSG* message);

struct LASTINPUTINFO {
  DWORD dwTime = 0;  // The tick count when a key last moved; 0 if none ever has.
};

VXPLATFORM_API BOOL GetLastInputInfo(LASTINPUTINFO* info);

namespace Platform {

// Change the key's state, and post WM_KEYDOWN or WM_KEYUP to the foreground window or, when there is none, to
// the calling thread.
VXPLATFORM_API void PressKey(int key);
VXPLATFORM_API void ReleaseKey(int key);

// Presses and releases.
VXPLATFORM_API void TypeKey(int key);

}  // namespace Platform
