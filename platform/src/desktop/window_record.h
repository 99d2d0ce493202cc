// What stands behind a window's handle.
#pragma once

#include <memory>
#include <vector>

#include "vxplatform/desktop/framework_window.h"
#include "vxplatform/desktop/window.h"

namespace Platform {

class MessageQueue;

struct WindowRecord : WindowDescription {
  std::vector<HWND> dependants;  // Children and owned windows, oldest first.
  std::shared_ptr<MessageQueue> queue;
  std::shared_ptr<void> surface;  // The pixels, once something has drawn on the window.
  CWnd frameworkObject;
  LRESULT checkState = 0;
  bool beingDestroyed = false;

  bool IsChild() const { return style & WS_CHILD; }
  bool IsIconic() const { return style & WS_MINIMIZE; }
};

// Null for a null or destroyed window. The record outlasts a procedure that destroys its window.
std::shared_ptr<WindowRecord> FindWindowRecord(HWND window);

// Whether `window` is `ancestor` or lies inside it.
bool IsWithin(HWND window, HWND ancestor);

// The calling thread's queue.
const std::shared_ptr<MessageQueue>& CurrentQueue();

}  // namespace Platform
