// The reference host's forms are windows in memory, whose objects are child windows with the objects' ids. An
// application shows them as it likes, and answers as a user would: it sets the objects' texts, and sends or
// posts WM_COMMAND with a button's id, or types Enter or Esc.
#pragma once

#include <functional>

#include "vxhost/export.h"
#include "vxplatform/types.h"

namespace Host {

// Called when a form appears. If the form is still open afterwards, the thread's message loop runs until it
// ends.
using FormHandler = std::function<void(HWND form)>;

// Without a handler, a form's title is printed to the standard error stream and the form is cancelled.
VXHOST_API void SetFormHandler(FormHandler handler);

}  // namespace Host
