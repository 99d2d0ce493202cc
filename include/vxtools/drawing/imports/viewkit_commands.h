// Viewkit's commands: texts such as "vxw:quit?ForceClose=YES" that make the application do something.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

struct CCommandAndArgs {
  explicit CCommandAndArgs(Util::TString text) : text(std::move(text)) {}
  Util::TString text;
};

// Each answers whether anything carried the command out. The second offers it to the front window first.
VXTOOLS_IMPORT bool ExecuteCommand(const CCommandAndArgs& command);
VXTOOLS_IMPORT bool ExecuteCommandInCurrentContext(const CCommandAndArgs& command);

// Executes it when the application is next idle.
VXTOOLS_IMPORT void ExecuteCommandDelayed(const CCommandAndArgs& command);
