// Windows, kept in memory: a tree of titled rectangles, each with a style and a procedure that hears its
// messages. Nothing appears on a screen.
//
// A window belongs to the thread that made it, and only that thread may change it. A handle is never used
// twice, so every function here is safe on a null or destroyed window: it fails, with FALSE, 0 or null.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vxplatform/export.h"
#include "vxplatform/rectangle.h"
#include "vxplatform/types.h"

// Styles.
inline constexpr DWORD ES_PASSWORD = 0x00000020;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

// Messages that are sent to windows. Those of keyboard, mouse and queue are in message_queue.h.
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_USER = 0x0400;

namespace Platform {

// Hands what it does not deal with to DefWindowProcA.
using WindowProcedure = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

struct WindowDescription {
  std::string title;
  HWND parent = nullptr;  // With WS_CHILD the window lies inside it; without, it is merely owned by it.
  int id = 0;
  DWORD style = WS_VISIBLE;
  DWORD extendedStyle = 0;
  RECT rect{};                // With the frame. In the parent's client coordinates for a child.
  WindowProcedure procedure;  // DefWindowProcA when empty.
};

// Null when the parent is gone, or when a child has none.
VXPLATFORM_API HWND MakeWindow(WindowDescription description);

// The windows that lie inside `parent`, oldest first. The desktop's are all windows without WS_CHILD.
VXPLATFORM_API std::vector<HWND> ChildWindows(HWND parent);

// The whole title or content.
VXPLATFORM_API std::string WindowText(HWND window);

}  // namespace Platform

// Sends WM_DESTROY, then destroys the window's children and the windows that it owns.
VXPLATFORM_API BOOL DestroyWindow(HWND window);
VXPLATFORM_API BOOL IsWindow(HWND window);

// Covers the primary monitor, and cannot be destroyed.
VXPLATFORM_API HWND GetDesktopWindow();

// The parent or owner; null for a window that has neither.
VXPLATFORM_API HWND GetParent(HWND window);
VXPLATFORM_API int GetDlgCtrlID(HWND window);
VXPLATFORM_API HWND GetDlgItem(HWND parent, int id);

// The window that receives the keyboard's input. There is none until one is set, or after it is destroyed.
VXPLATFORM_API HWND GetForegroundWindow();
VXPLATFORM_API BOOL SetForegroundWindow(HWND window);

// Copies as much of the title as fits into `size` bytes with a NUL, and answers the length copied.
VXPLATFORM_API int GetWindowTextA(HWND window, char* text, int size);
VXPLATFORM_API BOOL SetWindowTextA(HWND window, const char* text);

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// The setter answers the value that it replaces.
VXPLATFORM_API LONG GetWindowLongA(HWND window, int index);
VXPLATFORM_API LONG SetWindowLongA(HWND window, int index, LONG value);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Answers whether the window had WS_VISIBLE before.
VXPLATFORM_API BOOL ShowWindow(HWND window, int command);

// A child is visible only while everything that it lies in is.
VXPLATFORM_API BOOL IsWindowVisible(HWND window);
VXPLATFORM_API BOOL IsIconic(HWND window);

// Calls the window's procedure at once, on the calling thread.
VXPLATFORM_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Destroys the window on WM_CLOSE, and keeps a check state for BM_SETCHECK and BM_GETCHECK. It also
// answers the messages of graphics/painting.h.
VXPLATFORM_API LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Geometry. An iconic window is parked far off the screen and has no client area.

// With the frame, in screen coordinates.
VXPLATFORM_API BOOL GetWindowRect(HWND window, RECT* rect);

// Without the frame, in the window's own coordinates: left and top are 0.
VXPLATFORM_API BOOL GetClientRect(HWND window, RECT* rect);

// Takes the coordinates of WindowDescription::rect. An iconic window goes there when it is restored.
VXPLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

VXPLATFORM_API BOOL ClientToScreen(HWND window, POINT* point);
VXPLATFORM_API BOOL ScreenToClient(HWND window, POINT* point);

// Grows a client rectangle by the frame that a window of this style has.
VXPLATFORM_API BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD extendedStyle);

struct WINDOWPLACEMENT {
  RECT rcNormalPosition{};  // Where the window is while it is not iconic, as MoveWindow takes it.
};

VXPLATFORM_API BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
