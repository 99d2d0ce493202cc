// How the reference host shows the progress of long operations.
//
// When the standard error stream is a terminal, the working message is a bar on its last line, and Esc typed
// there aborts an operation that allows it. An application with a display of its own asks what to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vxhost/export.h"

namespace Host {

struct WorkingMessage {
  std::string text;
  std::string barText;
  uint32_t percent = 0;
};

VXHOST_API std::optional<WorkingMessage> ShownWorkingMessage();

// Where the upgrade wizard's bar stands, from 0 to 100. Every long operation moves it through a fifth of what
// is left, since the wizard cannot know how many there will be.
VXHOST_API double UpgradeWizardPercent();

}  // namespace Host
