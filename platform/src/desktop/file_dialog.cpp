#include "vxplatform/desktop/file_dialog.h"

#include <cstring>

#include "handler_slot.h"

namespace {

using Platform::FileDialogKind;

thread_local DWORD dialogError = 0;

std::optional<std::string> Cancel(FileDialogKind, const OPENFILENAMEA&) { return {}; }

auto& DialogSlot() {
  static Platform::HandlerSlot<std::optional<std::string>(FileDialogKind, const OPENFILENAMEA&)> slot(Cancel);
  return slot;
}

BOOL Fail(DWORD error) {
  dialogError = error;
  return FALSE;
}

BOOL Store(const std::string& choice, OPENFILENAMEA& dialog) {
  if (choice.size() >= dialog.nMaxFile) return Fail(FNERR_BUFFERTOOSMALL);
  std::memcpy(dialog.lpstrFile, choice.c_str(), choice.size() + 1);
  return TRUE;
}

BOOL Run(FileDialogKind kind, OPENFILENAMEA& dialog) {
  if (dialog.lStructSize != sizeof dialog) return Fail(CDERR_STRUCTSIZE);
  std::optional<std::string> path = DialogSlot()(kind, dialog);
  dialogError = 0;
  if (!path) return FALSE;
  if (path->find('\0') != path->npos) {
    return dialog.Flags & OFN_ALLOWMULTISELECT ? Store(*path, dialog) : Fail(FNERR_INVALIDFILENAME);
  }

  const size_t name = path->find_last_of("/\\") + 1;
  if (name == path->size()) return Fail(FNERR_INVALIDFILENAME);
  if (dialog.lpstrDefExt && *dialog.lpstrDefExt && path->find('.', name) == path->npos) {
    path->append(".").append(dialog.lpstrDefExt);
  }
  if (!Store(*path, dialog)) return FALSE;
  if (dialog.lpstrFileTitle && dialog.nMaxFileTitle > 0) {
    dialog.lpstrFileTitle[path->copy(dialog.lpstrFileTitle, dialog.nMaxFileTitle - 1, name)] = '\0';
  }
  return TRUE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) { return Run(FileDialogKind::kOpen, *dialog); }

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) { return Run(FileDialogKind::kSave, *dialog); }

DWORD CommDlgExtendedError() { return dialogError; }

Platform::FileDialogHandler Platform::SetFileDialogHandler(FileDialogHandler handler) {
  return DialogSlot().Exchange(std::move(handler));
}
