// The reference host leaves commands, such as those that open the help, to the application.
#pragma once

#include <functional>
#include <string_view>

#include "vxhost/export.h"
#include "vxplatform/types.h"

namespace Host {

// Answers whether it carried the command out. `context` is the window that the command is meant for, or null.
using CommandHandler = std::function<bool(std::string_view command, HWND context)>;

// Without a handler no command is carried out.
VXHOST_API void SetCommandHandler(CommandHandler handler);

}  // namespace Host
