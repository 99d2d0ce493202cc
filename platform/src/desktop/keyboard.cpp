/*
 * Simulates a keyboard. PressKey and ReleaseKey record a key's state in a shared table and post
 * the matching message to the foreground window; TranslateMessage later posts a WM_CHAR for a
 * key-down message whose key types something. GetAsyncKeyState reads the same table.
 */
#include "vxplatform/desktop/keyboard.h"

#include <array>
#include <atomic>

#include "vxplatform/desktop/window.h"
#include "vxplatform/time/clock.h"

namespace {

std::array<std::atomic<bool>, 256> heldKeys;
std::atomic<DWORD> lastInputTick;

bool IsKey(int key) { return key >= 0 && key < std::ssize(heldKeys); }

void MoveKey(int key, bool down) {
  if (!IsKey(key)) return;
  heldKeys[key] = down;
  lastInputTick = GetTickCount();
  // Without a foreground window the message goes to the calling thread's own queue.
  PostMessageA(GetForegroundWindow(), down ? WM_KEYDOWN : WM_KEYUP, key, 0);
}

// 0 for a key that types nothing.
WPARAM CharacterOf(WPARAM key) {
  // Shift counts as it stands now, at translation. Without it 'A' becomes 65 - 65 + 97 = 97, 'a'.
  if (key >= 'A' && key <= 'Z') return heldKeys[VK_SHIFT] ? key : key - 'A' + 'a';
  const bool typesItself =
      (key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_ESCAPE;
  return typesItself ? key : 0;
}

}  // namespace

int16_t GetAsyncKeyState(int key) { return IsKey(key) && heldKeys[key] ? INT16_MIN : 0; }

BOOL TranslateMessage(const MSG* message) {
  const WPARAM character = message->message == WM_KEYDOWN ? CharacterOf(message->wParam) : 0;
  return character != 0 && PostMessageA(message->hwnd, WM_CHAR, character, message->lParam);
}

BOOL GetLastInputInfo(LASTINPUTINFO* info) {
  info->dwTime = lastInputTick;
  return TRUE;
}

void Platform::PressKey(int key) { MoveKey(key, true); }

void Platform::ReleaseKey(int key) { MoveKey(key, false); }

void Platform::TypeKey(int key) {
  PressKey(key);
  ReleaseKey(key);
}
