// The system's dialog for choosing a colour. There is no screen, so the choice is left to a handler that the
// application installs; without one every dialog is cancelled.
#pragma once

#include <functional>
#include <optional>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr DWORD CC_RGBINIT = 0x01;  // The dialog starts with `rgbResult`.
inline constexpr DWORD CC_SHOWHELP = 0x08;
inline constexpr DWORD CC_ENABLEHOOK = 0x10;

// The id of the Help button, in a WM_COMMAND to the hook.
inline constexpr WORD pshHelp = 1038;

struct CHOOSECOLORA {
  static constexpr int kCustomColors = 16;

  DWORD lStructSize;
  HWND hwndOwner;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // The user may change them, and that lasts even if the dialog is cancelled.
  DWORD Flags;
  uintptr_t (*lpfnHook)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// True, with the choice in `rgbResult`, unless the user cancelled.
VXPLATFORM_API BOOL ChooseColorA(CHOOSECOLORA* dialog);

namespace Platform {

// Answers the colour that the user chose, or none if they cancelled. Calling the hook is up to the handler.
using ColorDialogHandler = std::function<std::optional<COLORREF>(const CHOOSECOLORA&)>;

// Installs `handler` (empty: none) and answers the one installed before.
VXPLATFORM_API ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);

}  // namespace Platform
