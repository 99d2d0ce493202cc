// The reference host's forms are windows in memory, whose objects are child windows with the objects' ids. An
// object's window has its caption or content as its text, answers BM_GETCHECK, and has WS_DISABLED while it
// is disabled. An application shows them as it likes, and answers as a user would: through the functions
// below, or by sending or posting WM_COMMAND with an object's id, which clicks it, or by typing Enter or Esc.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vxhost/export.h"
#include "vxplatform/types.h"

namespace Host {

// Called when a form appears, unless a regression test takes charge of it. If a modal form is still open
// afterwards, the thread's message loop runs until it ends: what the handler posted or typed, and timers
// started since the form appeared, may end it. Once none of them is left and the form is still open, it is
// cancelled, and the event log says so; another thread that would answer it later comes too late, and a
// timer that was running before the form appeared keeps running, but does not keep the form open.
using FormHandler = std::function<void(HWND form)>;

// Without a handler, a modal form's title is printed to the standard error stream and the form is cancelled.
VXHOST_API void SetFormHandler(FormHandler handler);

// ---- What a user does. An object that is disabled, missing or of another kind ignores it. A bound object
// shows its binder's value afterwards, whatever was asked for.

// Pushes a button or toggles a check box.
VXHOST_API void Click(HWND form, int16_t objectId);
// Types over a field's content and leaves the field.
VXHOST_API void EnterText(HWND form, int16_t objectId, const char* text);
// Chooses from a pop-up, or selects a row of a tab list; both count from 0.
VXHOST_API void ChooseRow(HWND form, int16_t objectId, int32_t row);

// ---- What a pop-up or a tab list shows.

struct ShownRows {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> cells;
  int32_t selected = -1;
};

VXHOST_API ShownRows RowsOf(HWND form, int16_t objectId);

}  // namespace Host
