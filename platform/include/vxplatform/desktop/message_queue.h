// Every thread's queue of messages, with its timers and hooks. Any thread may post to a window; everything
// else here concerns the calling thread's own queue.
//
// A queue yields what was posted, oldest first; then a pending WM_QUIT, whatever the filter; then the timers
// that are due.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

using UINT_PTR = uintptr_t;

inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_LBUTTONUP = 0x0202;

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Queues a message for the window's thread or, without a window, for the calling thread.
VXPLATFORM_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
VXPLATFORM_API void PostQuitMessage(int exitCode);

inline constexpr UINT PM_NOREMOVE = 0;
inline constexpr UINT PM_REMOVE = 1;

// Finds the next message for `window` or a window inside it (null: any) whose number is from `first` to
// `last` (both 0: any). Never waits. Messages for destroyed windows are dropped.
VXPLATFORM_API BOOL PeekMessageA(MSG* message, HWND window, UINT first, UINT last, UINT removal);

// Removes the next such message. When there is none, calls the idle hooks once and waits. FALSE for WM_QUIT.
// Waiting for a timer goes through Sleep, so a replaced clock does not wait in earnest.
VXPLATFORM_API BOOL GetMessageA(MSG* message, HWND window, UINT first, UINT last);

// Calls the timer's procedure for a WM_TIMER that has one, and otherwise the window's.
VXPLATFORM_API LRESULT DispatchMessageA(const MSG* message);

inline constexpr UINT QS_KEY = 0x01;

// The high word tells which of `kinds` are waiting.
VXPLATFORM_API DWORD GetQueueStatus(UINT kinds);

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD ticks);

// Starts or restarts a timer, and answers its id, or 0 on failure. Without a window the id is chosen here,
// unless `id` is that of a running timer. A timer that is overdue many times over still fires once.
VXPLATFORM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure);
VXPLATFORM_API BOOL KillTimer(HWND window, UINT_PTR id);

namespace Platform {
class Hook;

// How many hooks a thread can have at a time.
inline constexpr int kMaxHooks = 32;
}  // namespace Platform

using HHOOK = Platform::Hook*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_GETMESSAGE = 3;  // A message was found. Gets PM_REMOVE or PM_NOREMOVE, and the MSG*.
inline constexpr int WH_FOREGROUNDIDLE = 11;  // The thread is about to wait for a message.
inline constexpr int HC_ACTION = 0;

// Hooks the calling thread, which `threadId` must name. The newest hook is called, and passes the call on to
// the others with CallNextHookEx. Null, with the last error set, on failure.
VXPLATFORM_API HHOOK SetWindowsHookExA(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
VXPLATFORM_API BOOL UnhookWindowsHookEx(HHOOK hook);
VXPLATFORM_API LRESULT CallNextHookEx(HHOOK ignored, int code, WPARAM wParam, LPARAM lParam);

namespace Platform {

// How many timers SetTimer has started or restarted on the calling thread. A timer that fires and runs on
// is not counted again.
VXPLATFORM_API uint64_t TimersStarted();

enum class Fetched { kMessage, kQuit, kStranded };

// As GetMessageA with no filter, but it never waits for what only another thread could bring. When nothing
// is there, it calls the idle hooks once, and then waits only while a timer runs that SetTimer started after
// TimersStarted() answered `timersBefore`: the timers that ran before belong to somebody else's wait. With
// nothing left to wait for, it answers kStranded, and `message` holds nothing.
VXPLATFORM_API Fetched GetMessageUnlessStranded(MSG* message, uint64_t timersBefore);

}  // namespace Platform
