#include <optional>

#include "panelkit/terminal.h"
#include "vxhost/progress.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/imports/panelkit_working.h"
#include "vxtools/files/progress.h"

namespace {

constexpr DWORD kKeyPollIntervalMs = 50;

struct Display {
  Host::WorkingMessage shown;
  int32_t style = 0;
  HWND window = nullptr;
  HWND animationWindow = nullptr;
  Host::TerminalBar bar;
  std::optional<Host::TerminalKeys> keys;
  DWORD lastKeyPoll = GetTickCount();
};

std::optional<Display> display;

std::string MessageText(HINSTANCE module, int16_t messageId, intptr_t text, intptr_t extra) {
  Util::TString message;
  if (messageId != 0) {
    GetIndStringC(message, module, messageId, static_cast<uint16_t>(text));
  } else if (text != 0) {
    message = reinterpret_cast<const char*>(text);
  }
  SubstituteMessageArgs(&message, Util::TString(message), reinterpret_cast<const char*>(extra));
  return message.c_str();
}

}  // namespace

std::optional<Host::WorkingMessage> Host::ShownWorkingMessage() {
  return display ? std::optional(display->shown) : std::nullopt;
}

bool CreateWorkingMessage(HINSTANCE module, int16_t messageId, intptr_t text, intptr_t extra, int32_t style,
                          bool modal) {
  if (display) return false;
  const std::string message = MessageText(module, messageId, text, extra);
  const HWND window = Platform::MakeWindow({.title = message, .parent = GetVXFrameWind()});
  if (!window) return false;
  if (modal) SetForegroundWindow(window);

  display.emplace();
  display->shown.text = message;
  display->style = style;
  display->window = window;
  display->animationWindow = Platform::MakeWindow({.parent = window, .style = WS_CHILD | WS_VISIBLE});
  if (style & kWorkingAbortable) display->keys.emplace();
  display->bar.Draw(display->shown);
  return true;
}

void DestroyWorkingMessage() {
  if (display) DestroyWindow(display->window);
  display.reset();
}

HWND GetWorkingMessageAnimationWindow() { return display ? display->animationWindow : nullptr; }

int32_t GetWorkingMessageStyle() { return display ? display->style : 0; }

void UpdateWorkingMessage() {
  if (!display || !display->keys || GetTickCount() - display->lastKeyPoll < kKeyPollIntervalMs) return;
  display->lastKeyPoll = GetTickCount();
  if (display->keys->TakeEsc()) Platform::TypeKey(VK_ESCAPE);
}

void UpdateWorkingMessage(uint32_t percent) {
  if (!display) return;
  display->shown.percent = percent;
  display->bar.Draw(display->shown);
}

void UpdateWorkingBarText(const char* text) {
  if (!display) return;
  display->shown.barText = text ? text : "";
  display->bar.Draw(display->shown);
}
