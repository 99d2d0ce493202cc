// The library as a module of the application.
//
// Loading the library starts its module object, and unloading it stops that; nobody else calls InitInstance
// or ExitInstance. In between the application calls SetInAppCode and the ...InitMod functions that it needs,
// and in the end their ...TermMod twins. The library calls none of those itself.
#pragma once

#include "vxplatform/desktop/framework_app.h"
#include "vxtools/export.h"

class CMainFrame;

class VXTOOLS_API ToolsApp final : public CWinApp {
 public:
  // Settles GetToolsHInstance, and asks Viewkit for the main frame and for idle time. Always TRUE.
  BOOL InitInstance() override;

  // Once the framework wants no more time, writes at most one queued performance record, and asks for
  // another pass while more remain.
  BOOL OnIdle(int32_t count) override;

  // Sets IsToolsExiting, before the static objects that were made at load are destroyed. Answers 0.
  int ExitInstance() override;
};

// How Viewkit tells the library of the main frame.
VXTOOLS_API void MainFrameCreatedProc(CMainFrame* frame);
