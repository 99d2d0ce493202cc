#include "vxhost/windows.h"

#include <map>
#include <string>

#include "vxplatform/desktop/menu.h"
#include "vxplatform/desktop/monitor.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/locks/imports/viewkit_help.h"

namespace {

struct State {
  std::map<HWND, uint32_t> windowStatus;
  bool singleDocument = false;
  std::string helpTopic;
  std::map<HINSTANCE, int32_t> helpOffsets;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void Host::SetWindowStatus(HWND window, uint32_t status) {
  std::erase_if(TheState().windowStatus, [](const auto& entry) { return !IsWindow(entry.first); });
  TheState().windowStatus[window] = status;
}

void Host::SetSingleDocumentInterface(bool on) { TheState().singleDocument = on; }

void Host::SetHelpTopic(const char* id) { TheState().helpTopic = id; }

void Host::SetHelpOffset(HINSTANCE module, int32_t offset) { TheState().helpOffsets[module] = offset; }

int32_t GetHelpOffset(HINSTANCE module) {
  const auto found = TheState().helpOffsets.find(module);
  return found == TheState().helpOffsets.end() ? 0 : found->second;
}

// The whole host is one module.
HINSTANCE GetUIInstance() { return GetVXWinInstance(); }

HWND WMFrontWindow() {
  const HWND window = GetForegroundWindow();
  return window == GetVXFrameWind() ? nullptr : window;
}

void GlueDisposeWindow(HWND window) { DestroyWindow(window); }

uint32_t GetWindowStatus(HWND window) {
  const auto found = TheState().windowStatus.find(window);
  return found == TheState().windowStatus.end() ? 0 : found->second;
}

bool SDIEnabled() { return TheState().singleDocument; }

void GetMainScreenRect(RECT* rect) { *rect = Platform::PrimaryMonitor().rcMonitor; }

HMENU GetMainMenu() {
  static const HMENU menu = CreateMenu();
  return menu;
}

void MenuReplaceItem(HINSTANCE, int32_t item, int32_t, HMENU menu, bool byCommand, const char* text) {
  const MENUITEMINFOA info{.fMask = MIIM_TYPE, .dwTypeData = const_cast<char*>(text)};
  SetMenuItemInfoA(menu ? menu : GetMainMenu(), item, !byCommand, &info);
}

const char* GetLastHapID() { return TheState().helpTopic.c_str(); }
