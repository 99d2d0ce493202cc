#include "vxhost/commands.h"

#include "vxtools/core/imports/viewkit.h"
#include "vxtools/drawing/imports/viewkit_commands.h"

namespace {

Host::CommandHandler& Handler() {
  static Host::CommandHandler handler;
  return handler;
}

bool Execute(const CCommandAndArgs& command, HWND context) {
  const Host::CommandHandler handler = Handler();  // It may replace itself.
  return handler && handler(command.text, context);
}

}  // namespace

void Host::SetCommandHandler(CommandHandler handler) { Handler() = std::move(handler); }

bool ExecuteCommand(const CCommandAndArgs& command) { return Execute(command, nullptr); }
bool ExecuteCommandInCurrentContext(const CCommandAndArgs& command) {
  return Execute(command, WMFrontWindow());
}
