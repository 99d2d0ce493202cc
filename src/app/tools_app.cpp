#include "vxtools/app/tools_app.h"

#include <type_traits>

#include "app/accelerator_tables.h"
#include "vxplatform/module.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/core/module_state.h"
#include "vxtools/telemetry/performance_records.h"

namespace {

// The loader may call the two entry points before any constructor of ours and after any destructor.
static_assert(std::is_trivially_destructible_v<ToolsApp>);
constinit ToolsApp theApp;

constinit CMainFrame* mainFrame = nullptr;

[[gnu::constructor]] void OnLibraryLoaded() {
  theApp.m_hInstance = Platform::CreateModule("vxtools");
  AddAcceleratorTables(theApp.m_hInstance);
  theApp.InitInstance();
}

[[gnu::destructor]] void OnLibraryUnloading() { theApp.ExitInstance(); }

}  // namespace

BOOL ToolsApp::InitInstance() {
  SetToolsHInstance(m_hInstance);
  TellMeWhenTheMainFrameIsCreated(MainFrameCreatedProc);
  TellMeWhenNonModalIdle(this);
  return TRUE;
}

BOOL ToolsApp::OnIdle(int32_t count) {
  using PerformanceMeasure::RecordPerformanceEvents;
  return CWinApp::OnIdle(count) ||
         RecordPerformanceEvents::GetRecordPerformanceEventsInstance()->WriteOneQueuedEvent();
}

int ToolsApp::ExitInstance() {
  SetToolsExiting(true);
  return 0;
}

void MainFrameCreatedProc(CMainFrame* frame) { mainFrame = frame; }
