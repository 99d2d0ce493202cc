// The system's dialogs for choosing a file. There is no screen, so the choice is left to a handler that the
// application installs; without one every dialog is cancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_SHOWHELP = 0x10;
inline constexpr DWORD OFN_ENABLEHOOK = 0x20;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x40;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_SHAREAWARE = 0x4000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x8000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;
inline constexpr DWORD OFN_LONGNAMES = 0x200000;
inline constexpr DWORD OFN_ENABLESIZING = 0x800000;
inline constexpr DWORD OFN_DONTADDTORECENT = 0x2000000;

using LPOFNHOOKPROC = uintptr_t (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the lParam of WM_NOTIFY points to. The hook gets CDN_HELP when the user asks for help.
struct NMHDR {
  HWND hwndFrom;
  uintptr_t idFrom;
  UINT code;
};
inline constexpr UINT CDN_HELP = static_cast<UINT>(-605);

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const char* lpstrFilter;  // Pairs of a description and a pattern, each with its NUL, and then another NUL.
  DWORD nFilterIndex;       // Counts from 1.
  char* lpstrFile;          // The name to start with, and then the one chosen.
  DWORD nMaxFile;
  char* lpstrFileTitle;  // If not null, receives the chosen name without its folder.
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  const char* lpstrDefExt;  // If not null, is added to a chosen name that has no extension.
  LPOFNHOOKPROC lpfnHook;
  const char* lpTemplateName;
};

// False when no name was chosen; `CommDlgExtendedError` then says why, and is 0 if the user cancelled.
VXPLATFORM_API BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
VXPLATFORM_API BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
VXPLATFORM_API DWORD CommDlgExtendedError();

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

namespace Platform {

enum class FileDialogKind { kOpen, kSave };

// Answers the path that the user chose, or none if they cancelled. Heeding the flags and calling the hook
// are up to the handler. Several files are answered as their folder and their names, with a NUL after each.
using FileDialogHandler = std::function<std::optional<std::string>(FileDialogKind, const OPENFILENAMEA&)>;

// Installs `handler` (empty: none) and answers the one installed before.
VXPLATFORM_API FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

}  // namespace Platform
