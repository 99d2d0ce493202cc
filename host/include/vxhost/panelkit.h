// What the reference host has on the screen besides message boxes, for an application that displays it.
#pragma once

#include <string>
#include <vector>

#include "vxhost/export.h"

namespace Host {

VXHOST_API bool IsWaitCursorShown();

struct ShownMessage {
  std::string title;
  std::string text;
};

// The progress messages that are up, oldest first.
VXHOST_API std::vector<ShownMessage> ShownProgressMessages();

}  // namespace Host
