// Letting the user choose a file to open or to save to.
//
// `spec` gives the folder and name to start with, and receives the chosen path; it stays as it is otherwise.
// A path of 239 characters or more is refused with a warning, and the dialog comes up again. A dialog that
// fails shows a warning and counts as cancelled. For the user-interface thread only.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxplatform/desktop/file_dialog.h"
#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

// The help id for a dialog without a Help button.
inline constexpr const char* kNoHelpTopic = "HAP_NO_HAP_ID";

// Flags of DoFileOpenDlg.
inline constexpr uint32_t kOpenWithCheckBox = 2;  // From the module's dialog template.
inline constexpr uint32_t kOpenCheckBoxTicked = 4;
inline constexpr uint32_t kOpenSeveralFiles =
    8;  // When several are chosen, `spec` receives only their folder.

inline constexpr int kCheckBoxTemplateId = 500;
inline constexpr int kCheckBoxId = 501;

// The room, with the NUL, in each of the three buffers that `Initialize` gets.
inline constexpr uint32_t kFileDialogBufferSize = 262;

// Fills in the system's structure for DoFileOpenDlg. A derived class may change what it does.
class VXTOOLS_API CFileOpenDlgExtBase {
 public:
  virtual ~CFileOpenDlgExtBase() = default;

  // A folder or name that does not fit its buffer is left empty.
  virtual void Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer,
                          char* folderBuffer, HINSTANCE module, HWND owner, const char* title,
                          const char* filter, const char* defaultExtension, GlueFSSpecTag* spec,
                          uint32_t flags);

  // Looks after the check box and the Help button. Always answers 0.
  static uintptr_t FileHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// The same for DoFileSaveDlg.
class VXTOOLS_API CFileSaveDlgExtBase {
 public:
  virtual ~CFileSaveDlgExtBase() = default;

  virtual void Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer,
                          char* folderBuffer, HINSTANCE module, HWND owner, const char* title,
                          const char* filter, const char* defaultExtension, GlueFSSpecTag* spec,
                          bool overwritePrompt);

  static uintptr_t FileHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// Makes sure that a read-only file can be chosen.
class VXTOOLS_API CFileSaveReadOnlyOkDlg : public CFileSaveDlgExtBase {
 public:
  void Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer, char* folderBuffer,
                  HINSTANCE module, HWND owner, const char* title, const char* filter,
                  const char* defaultExtension, GlueFSSpecTag* spec, bool overwritePrompt) override;
};

enum FileOpenReturnType : int { kFileOpenCancelled = 0, kFileOpenChosen = 1, kFileOpenChosenAndTicked = 2 };

// A null owner is the application's frame. `defaultExtension` and `extension` may be null.
VXTOOLS_API FileOpenReturnType DoFileOpenDlg(HINSTANCE module, HWND owner, const char* title,
                                             const char* filter, const char* defaultExtension,
                                             GlueFSSpecTag* spec, uint32_t flags, Util::TString helpId,
                                             CFileOpenDlgExtBase* extension);

// Answers whether a path was chosen.
VXTOOLS_API bool DoFileSaveDlg(HINSTANCE module, HWND owner, const char* title, const char* filter,
                               const char* defaultExtension, GlueFSSpecTag* spec, bool overwritePrompt,
                               Util::TString helpId, CFileSaveDlgExtBase* extension);

// The help topic of the dialog that is running. Each dialog sets it to its own, and afterwards to
// kNoHelpTopic.
VXTOOLS_API void SetFileDialogHapID(Util::TString helpId);
VXTOOLS_API Util::TString GetFileDialogHapID();

// 0 when the volume at `rootPath` can be read, and otherwise the system's error code. It never shows a
// message.
VXTOOLS_API uint32_t GetDriveStatus(const char* rootPath);
