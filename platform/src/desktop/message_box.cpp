/*
 * Routes message boxes and beeps to replaceable handlers, each held in a slot. Until a program
 * sets its own, a box is printed to stderr and answered by SafeAnswer, and a beep reports failure.
 */
#include "vxplatform/desktop/message_box.h"

#include <cstdio>

#include "handler_slot.h"
#include "vxplatform/text/code_page.h"

namespace {

int PrintAndAnswerSafely(const Platform::MessageBoxRequest& box) {
  const std::string line = box.caption.empty() ? box.text : box.caption + ": " + box.text;
  std::fprintf(stderr, "%s\n", Platform::ToUtf8(line).c_str());
  return Platform::SafeAnswer(box.style);
}

// Never destroyed, so boxes shown by statics while the process ends still find a handler.
auto& BoxSlot() {
  static auto& slot =
      *new Platform::HandlerSlot<int(const Platform::MessageBoxRequest&)>(PrintAndAnswerSafely);
  return slot;
}

auto& BeepSlot() {
  static auto& slot = *new Platform::HandlerSlot<bool(UINT)>([](UINT) { return false; });
  return slot;
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style) {
  return BoxSlot()({owner, text ? text : "", caption ? caption : "", style});
}

BOOL MessageBeep(UINT icon) { return BeepSlot()(icon); }

namespace Platform {

int SafeAnswer(UINT style) {
  // The mask drops the icon and default-button bits: MB_YESNO | MB_ICONWARNING still answers IDNO.
  switch (style & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return BoxSlot().Exchange(std::move(handler));
}

BeepHandler SetBeepHandler(BeepHandler handler) { return BeepSlot().Exchange(std::move(handler)); }

}  // namespace Platform
