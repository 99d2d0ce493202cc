#include "viewkit/main_frame.h"

#include <vector>

#include "vxhost/runframe.h"
#include "vxplatform/desktop/monitor.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/app/product_texts.h"
#include "vxtools/core/imports/runframe.h"

namespace {

struct Listeners {
  std::vector<void (*)(CMainFrame*)> ofFrame;
  std::vector<CWinApp*> ofIdleTime;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

constinit CMainFrame mainFrame;

}  // namespace

void TellMeWhenTheMainFrameIsCreated(void (*callback)(CMainFrame*)) {
  TheListeners().ofFrame.push_back(callback);
}

void TellMeWhenNonModalIdle(CWinApp* module) { TheListeners().ofIdleTime.push_back(module); }

namespace Viewkit {

void CreateMainFrame(Platform::WindowProcedure procedure) {
  CResString title;
  UtilGetProdName(title, false, /*withVersion=*/true, /*withEdition=*/true);
  const HWND frame = Platform::MakeWindow({.title = title.GetString(),
                                           .style = WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN,
                                           .rect = Platform::PrimaryMonitor().rcWork,
                                           .procedure = std::move(procedure)});
  RECT inside = {};
  GetClientRect(frame, &inside);
  Host::SetMainWindows(
      frame, Platform::MakeWindow({.parent = frame, .style = WS_VISIBLE | WS_CHILD, .rect = inside}));

  mainFrame.m_hWnd = frame;
  for (const auto callback : TheListeners().ofFrame) callback(&mainFrame);
}

void DestroyMainFrame() {
  DestroyWindow(mainFrame.m_hWnd);
  mainFrame.m_hWnd = nullptr;
  Host::SetMainWindows(nullptr, nullptr);
}

bool GiveIdleTime(int32_t count) {
  bool wantsMore = false;
  for (CWinApp* module : TheListeners().ofIdleTime) wantsMore |= module->OnIdle(count) != FALSE;
  return wantsMore;
}

}  // namespace Viewkit
