#include "vxtools/core/module_state.h"

namespace {

bool exitingNow = false;
HINSTANCE toolsModule = nullptr;

}  // namespace

bool _InAppCode = false;

void SetInAppCode(bool inApp) { _InAppCode = inApp; }

bool IsToolsExiting() { return exitingNow; }
void SetToolsExiting(bool exiting) { exitingNow = exiting; }

HINSTANCE GetToolsHInstance() { return toolsModule; }
void SetToolsHInstance(HINSTANCE module) { toolsModule = module; }

void ToolsInitModule() {}
void ToolsTermModule() {}
void ToolsInitEdList() {}
