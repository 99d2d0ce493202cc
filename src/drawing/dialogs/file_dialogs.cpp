#include "vxtools/drawing/file_dialogs.h"

#include <cstring>
#include <string>

#include "drawing/dialogs/help_command.h"
#include "vxbasekit/machine.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/module.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/drawing/imports/viewkit_dialogs.h"
#include "vxtools/files/drives.h"
#include "vxtools/files/paths.h"

namespace {

constexpr size_t kLongestChosenPath = 238;

// Beyond this, folder and name together are so long that the name is offered without its extension.
constexpr size_t kLongestOfferedPath = 240;

// Brings the check box in line with the fields above it.
constexpr int kCheckBoxIndent = 55;

constexpr DWORD kCommonFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST |
                               OFN_EXPLORER | OFN_LONGNAMES | OFN_ENABLESIZING;

constinit bool checkBoxTicked = false;

Util::TString& HelpId() {
  static Util::TString id = kNoHelpTopic;
  return id;
}

// A cut path would name something else, so one that does not fit is left out.
void StoreWhole(char* buffer, std::string_view text) {
  if (!Util::CopyText(buffer, kFileDialogBufferSize, text)) *buffer = '\0';
}

bool HasShortExtension(std::string_view name, std::string_view extension) {
  constexpr size_t kLength = 3;
  return name.size() > kLength && name[name.size() - kLength - 1] == '.' &&
         Util::CompareStrings(name.substr(name.size() - kLength), extension.substr(0, kLength),
                              Util::kIgnoreCase) == 0;
}

void SplitSpecForFileDlg(const char* defaultExtension, const GlueFSSpecTag& spec, char* folderBuffer,
                         char* nameBuffer) {
  const PathParts parts = GlueSplit(spec.name);
  std::string folder = parts.drive + parts.dir;
  std::string name = parts.name + parts.ext;
  if (folder.size() > 1 && Platform::IsSeparator(folder.back())) folder.pop_back();

  if (defaultExtension && name.empty()) {
    name.append("*.").append(defaultExtension);
  } else if (defaultExtension && folder.size() + name.size() > kLongestOfferedPath &&
             HasShortExtension(name, defaultExtension)) {
    name.erase(name.size() - std::strlen(".ext"));
  }
  StoreWhole(folderBuffer, folder);
  StoreWhole(nameBuffer, name);
}

// What the dialogs for opening and for saving have in common.
void InitializeEither(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer,
                      char* folderBuffer, HINSTANCE module, HWND owner, const char* title, const char* filter,
                      const char* defaultExtension, const GlueFSSpecTag* spec) {
  SplitSpecForFileDlg(defaultExtension, *spec, folderBuffer, fileBuffer);
  *titleBuffer = '\0';
  const bool hasHelp = Util::CompareStrings(HelpId(), kNoHelpTopic, Util::kIgnoreCase) != 0;
  *ofn = {.lStructSize = size,
          .hwndOwner = owner,
          .hInstance = module,
          .lpstrFilter = filter,
          .nFilterIndex = 1,
          .lpstrFile = fileBuffer,
          .nMaxFile = kFileDialogBufferSize,
          .lpstrFileTitle = titleBuffer,
          .nMaxFileTitle = kFileDialogBufferSize,
          .lpstrInitialDir = folderBuffer,
          .lpstrTitle = title,
          .Flags = kCommonFlags | (hasHelp ? OFN_SHOWHELP : 0),
          .lpstrDefExt = defaultExtension};

  // Starting in a folder would have the dialog read a drive that may be empty.
  if (GlueGetDriveType(spec) == kDriveRemovable) {
    StoreWhole(folderBuffer, std::string(folderBuffer).append("\\").append(fileBuffer));
    ofn->lpstrFile = folderBuffer;
    ofn->lpstrInitialDir = nullptr;
  }
}

void ShowHelpIfAsked(UINT message, LPARAM lParam) {
  const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
  if (message == WM_NOTIFY && notice && notice->code == CDN_HELP) {
    ExecuteCommandInCurrentContext(HelpCommand(HelpId().c_str()));
  }
}

bool ValidLongFileName(const char* path) {
  if (std::strlen(path) <= kLongestChosenPath) return true;
  VXWarnMsgO(nullptr, VX_HERE, WarningMessageTexts::kPathTooLong, false);
  return false;
}

// One run of a dialog, with the help topic that goes with it.
struct FileDialog {
  explicit FileDialog(Util::TString helpId) { SetFileDialogHapID(std::move(helpId)); }
  ~FileDialog() { SetFileDialogHapID(kNoHelpTopic); }

  bool Choose(BOOL (*show)(OPENFILENAMEA*), GlueFSSpecTag* spec, const Util::SourceContext& caller) {
    while (show(&ofn)) {
      if (ValidLongFileName(ofn.lpstrFile)) return Util::CopyText(spec->name, ofn.lpstrFile);
    }
    if (const DWORD error = CommDlgExtendedError()) {
      const bool badName = error == FNERR_INVALIDFILENAME || error == FNERR_BUFFERTOOSMALL;
      VXWarnMsgO(nullptr, caller,
                 badName ? WarningMessageTexts::kBadFileName : WarningMessageTexts::kNotEnoughMemory, false);
    }
    return false;
  }

  OPENFILENAMEA ofn = {};
  char file[kFileDialogBufferSize] = {};
  char fileTitle[kFileDialogBufferSize] = {};
  char folder[kFileDialogBufferSize] = {};
};

}  // namespace

void CFileOpenDlgExtBase::Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer,
                                     char* folderBuffer, HINSTANCE module, HWND owner, const char* title,
                                     const char* filter, const char* defaultExtension, GlueFSSpecTag* spec,
                                     uint32_t flags) {
  InitializeEither(ofn, size, fileBuffer, titleBuffer, folderBuffer, module, owner ? owner : GetVXFrameWind(),
                   title, filter, defaultExtension, spec);
  ofn->lpfnHook = FileHookProc;
  ofn->Flags |= OFN_FILEMUSTEXIST | OFN_SHAREAWARE;
  if (flags & kOpenSeveralFiles) ofn->Flags |= OFN_ALLOWMULTISELECT;
  if (flags & kOpenWithCheckBox) {
    ofn->Flags |= OFN_ENABLETEMPLATE;
    ofn->lpTemplateName = MAKEINTRESOURCEA(kCheckBoxTemplateId);
  }
  checkBoxTicked = flags & kOpenWithCheckBox && flags & kOpenCheckBoxTicked;
}

uintptr_t CFileOpenDlgExtBase::FileHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SendMessageA(GetDlgItem(dialog, kCheckBoxId), BM_SETCHECK, checkBoxTicked, 0);
    if (Util::IsWindows2000orLater()) MoveWinDlgChildControl(dialog, kCheckBoxId, kCheckBoxIndent, 0);
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kCheckBoxId) checkBoxTicked = !checkBoxTicked;
  ShowHelpIfAsked(message, lParam);
  return 0;
}

void CFileSaveDlgExtBase::Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer, char* titleBuffer,
                                     char* folderBuffer, HINSTANCE module, HWND owner, const char* title,
                                     const char* filter, const char* defaultExtension, GlueFSSpecTag* spec,
                                     bool overwritePrompt) {
  InitializeEither(ofn, size, fileBuffer, titleBuffer, folderBuffer, module, owner, title, filter,
                   defaultExtension, spec);
  ofn->lpfnHook = FileHookProc;
  ofn->Flags |= OFN_DONTADDTORECENT | (overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
}

uintptr_t CFileSaveDlgExtBase::FileHookProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  ShowHelpIfAsked(message, lParam);
  return 0;
}

void CFileSaveReadOnlyOkDlg::Initialize(OPENFILENAMEA* ofn, uint32_t size, char* fileBuffer,
                                        char* titleBuffer, char* folderBuffer, HINSTANCE module, HWND owner,
                                        const char* title, const char* filter, const char* defaultExtension,
                                        GlueFSSpecTag* spec, bool overwritePrompt) {
  CFileSaveDlgExtBase::Initialize(ofn, size, fileBuffer, titleBuffer, folderBuffer, module, owner, title,
                                  filter, defaultExtension, spec, overwritePrompt);
  ofn->Flags &= ~OFN_NOREADONLYRETURN;
}

FileOpenReturnType DoFileOpenDlg(HINSTANCE module, HWND owner, const char* title, const char* filter,
                                 const char* defaultExtension, GlueFSSpecTag* spec, uint32_t flags,
                                 Util::TString helpId, CFileOpenDlgExtBase* extension) {
  // A server runs behind the application that it serves, where nobody would see the dialog.
  const HWND wasInFront = IsServerMode() ? GetForegroundWindow() : nullptr;
  if (IsServerMode()) SetForegroundWindow(GetVXFrameWind());

  FileDialog dialog(std::move(helpId));
  CFileOpenDlgExtBase plain;
  (extension ? *extension : plain)
      .Initialize(&dialog.ofn, sizeof dialog.ofn, dialog.file, dialog.fileTitle, dialog.folder, module, owner,
                  title, filter, defaultExtension, spec, flags);
  const bool chosen = dialog.Choose(GetOpenFileNameA, spec, VX_HERE);

  if (wasInFront) SetForegroundWindow(wasInFront);
  if (!chosen) return kFileOpenCancelled;
  return checkBoxTicked ? kFileOpenChosenAndTicked : kFileOpenChosen;
}

bool DoFileSaveDlg(HINSTANCE module, HWND owner, const char* title, const char* filter,
                   const char* defaultExtension, GlueFSSpecTag* spec, bool overwritePrompt,
                   Util::TString helpId, CFileSaveDlgExtBase* extension) {
  FileDialog dialog(std::move(helpId));
  CFileSaveDlgExtBase plain;
  (extension ? *extension : plain)
      .Initialize(&dialog.ofn, sizeof dialog.ofn, dialog.file, dialog.fileTitle, dialog.folder, module, owner,
                  title, filter, defaultExtension, spec, overwritePrompt);
  return dialog.Choose(GetSaveFileNameA, spec, VX_HERE);
}

void SetFileDialogHapID(Util::TString helpId) { HelpId() = std::move(helpId); }
Util::TString GetFileDialogHapID() { return HelpId(); }

uint32_t GetDriveStatus(const char* rootPath) {
  return GetVolumeInformationA(rootPath) ? ERROR_SUCCESS : GetLastError();
}
