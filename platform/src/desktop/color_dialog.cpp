#include "vxplatform/desktop/color_dialog.h"

#include "handler_slot.h"

namespace {

auto& DialogSlot() {
  static Platform::HandlerSlot<std::optional<COLORREF>(const CHOOSECOLORA&)> slot(
      [](const CHOOSECOLORA&) { return std::optional<COLORREF>(); });
  return slot;
}

}  // namespace

BOOL ChooseColorA(CHOOSECOLORA* dialog) {
  if (dialog->lStructSize != sizeof *dialog) return FALSE;
  const std::optional<COLORREF> choice = DialogSlot()(*dialog);
  if (choice) dialog->rgbResult = *choice;
  return choice.has_value();
}

Platform::ColorDialogHandler Platform::SetColorDialogHandler(ColorDialogHandler handler) {
  return DialogSlot().Exchange(std::move(handler));
}
