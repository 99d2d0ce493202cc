// Runframe: the application's core. It knows what state the application is in, holds the settings of the
// machine, and runs work that has to wait until the current task is over.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/core/file_spec.h"
#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// ---- The state of the application

// Whether a company file is open, whether it is on its way to being closed, and whether it is shared.
VXTOOLS_IMPORT bool SystemIsOpen();
VXTOOLS_IMPORT bool SystemIsClosing();
VXTOOLS_IMPORT bool MultiUserMode();

// The open company file; its name is empty when there is none. Never null.
VXTOOLS_IMPORT const GlueFSSpecTag* GetVXCurDataFSSpec();

// In server mode nobody sits at the screen, so nothing may wait for an answer. `SetServerMode` turns it on
// for a while. An application that was started as a server is one whatever that switch says, and
// `startedAsServerOnly` asks about that alone.
VXTOOLS_IMPORT bool IsServerMode(bool startedAsServerOnly = false);
VXTOOLS_IMPORT void SetServerMode(bool on);

// Whether the current work was asked for by an integrated application.
VXTOOLS_IMPORT bool IsSDKClient();

// Ends the application at once, after a failure that it cannot survive.
[[noreturn]] VXTOOLS_IMPORT void VxAbort();

// The folder that the application was started from: at most 260 characters, ending with a separator.
VXTOOLS_IMPORT const char* GetStartupDir();

// The main frame, and the window inside it that holds the forms. Null until they exist.
VXTOOLS_IMPORT HWND GetVXFrameWind();
VXTOOLS_IMPORT HWND GetVXClientWind();

// ---- The product and the machine

struct CVXSysVersion {
  int32_t product;
  int32_t majorVersion;
  int32_t minorVersion;
  int32_t release;
  int32_t build;
  int32_t releaseKind;  // 0 for a release to customers.
  char text[32];        // The version as users read it.
};

VXTOOLS_IMPORT CVXSysVersion GetCurrentSystemVersion();

// How this machine writes dates and numbers, and what its screen can show.
struct VXSystemMetrics {
  char dateOrder = 'M';  // What a short date begins with: 'M'onth, 'D'ay or 'Y'ear.
  char timeSeparator = ':';
  char decimalSeparator = '.';
  char groupingSeparator = ',';
  char currencySymbol[8] = "$";
  uint8_t pixelDepth = 8;  // 1 for monochrome, 4 for sixteen colours, 8 for more.
};

// The one record of the process.
VXTOOLS_IMPORT VXSystemMetrics& VXGetSystemMetrics();

// ---- Posted messages

// Work for later. Making a message posts it: `new MyMessage(...)` is all that a sender does. The queue owns
// it from then on, calls `ProcessMsg` when the application is next idle, and deletes it. A message that is
// destroyed before that leaves the queue unprocessed. For the user-interface thread only.
class VXTOOLS_IMPORT AppMsg {
 public:
  AppMsg();
  AppMsg(const AppMsg& other);  // The copy is posted too.
  AppMsg& operator=(const AppMsg&) { return *this; }
  virtual ~AppMsg();

  virtual void ProcessMsg() = 0;
};

// A message that must not overtake another of its kind: it waits while an earlier one is still being
// processed, even if that one lets the application go idle.
class VXTOOLS_IMPORT SequencedAppMsg : public AppMsg {
 public:
  ~SequencedAppMsg() override;
};

// ---- Notifications

// The application's modules have been started.
struct CNotifyInitMod : Notification<CNotifyInitMod> {};

// The application's modules are about to be stopped.
struct CNotifyTermMod : Notification<CNotifyTermMod> {};

// The company file has been closed.
struct CNotifyDataSystemClosed : Notification<CNotifyDataSystemClosed> {};
