#pragma once

#include "vxplatform/desktop/message_queue.h"

namespace Platform {

// Calls the calling thread's newest hook of a kind, if it has one.
void CallHooks(int kind, WPARAM wParam, LPARAM lParam);

}  // namespace Platform
