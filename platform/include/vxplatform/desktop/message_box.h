// Message boxes and beeps. There is no screen, so both go to handlers that the application installs.
#pragma once

#include <functional>
#include <string>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// Styles: one set of buttons, one icon, and any of the rest.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_TYPEMASK = 0xF;

inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;

inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_SETFOREGROUND = 0x10000;
inline constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a box and answers the button pressed. Any thread may call it; the handler runs on that thread.
VXPLATFORM_API int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style);

// Makes the sound that goes with one of the icons. FALSE when the handler does not make it.
VXPLATFORM_API BOOL MessageBeep(UINT icon);

namespace Platform {

struct MessageBoxRequest {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

// The answer that commits the user to nothing: Cancel, No or Abort where the box has one, else OK.
VXPLATFORM_API int SafeAnswer(UINT style);

// Each installs a handler and answers the one installed before. With an empty handler a box is printed to
// stderr and gets the safe answer, and a beep is silent. A beep's handler answers whether it made the sound.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
using BeepHandler = std::function<bool(UINT icon)>;
VXPLATFORM_API MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
VXPLATFORM_API BeepHandler SetBeepHandler(BeepHandler handler);

}  // namespace Platform
