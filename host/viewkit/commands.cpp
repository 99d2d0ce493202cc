#include "vxhost/commands.h"

#include "vxtools/core/imports/runframe.h"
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

class DelayedCommand final : public AppMsg {
 public:
  explicit DelayedCommand(CCommandAndArgs command) : m_command(std::move(command)) {}
  void ProcessMsg() override { ExecuteCommand(m_command); }

 private:
  CCommandAndArgs m_command;
};

}  // namespace

void Host::SetCommandHandler(CommandHandler handler) { Handler() = std::move(handler); }

bool ExecuteCommand(const CCommandAndArgs& command) { return Execute(command, nullptr); }
bool ExecuteCommandInCurrentContext(const CCommandAndArgs& command) {
  return Execute(command, WMFrontWindow());
}

void ExecuteCommandDelayed(const CCommandAndArgs& command) { new DelayedCommand(command); }
