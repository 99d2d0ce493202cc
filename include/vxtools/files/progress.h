// Progress of long operations on the user-interface thread.
//
//   DoWorking(module, count, list, entry, kWorkingAbortable);
//   for (...) if (!Percent(1, false)) break;
//   EndWorking();
//
// An operation shows the wait cursor, and a working message once it has lasted three seconds. The bar is
// redrawn when the whole percent changes, at most every 300 ms. An operation opened inside another folds into
// it, and its reports are ignored. A CWorkingClient takes the place of the message; while the upgrade wizard
// runs, its bar takes the place of everything; a server shows nothing.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

// Style bits. The others are Panelkit's.
inline constexpr int32_t kWorkingAbortable = 8;     // Esc sets the user-aborted flag.
inline constexpr int32_t kWorkingShowsAtOnce = 16;  // The message does not wait its three seconds.

// As a maximum: carry on counting from where the last operation stopped.
inline constexpr uint32_t kWorkingKeepsCount = 0xFFFFFFFF;

// Opens an operation that counts up to `maximum` (0 counts as 1). Its message is entry `text` of the module's
// string list `messageId`, or the working-client title when both are 0. `extra` goes to the message.
VXTOOLS_API void DoWorking(HINSTANCE module, uint32_t maximum, int16_t messageId, intptr_t text,
                           int32_t style, intptr_t extra = 0);

// Closes the innermost operation. Closing the outermost drops the keys typed meanwhile, unless there is a
// client.
VXTOOLS_API void EndWorking();

// Whether an operation is open, even if its message does not show yet.
VXTOOLS_API bool WorkingMessageIsUp();

// Report `steps` more, or the count itself. They answer false when the user has aborted. Unless `noFilter`,
// they also run CheckForAltTab.
VXTOOLS_API bool Percent(uint32_t steps, bool noFilter);
VXTOOLS_API bool PercentValue(uint32_t value, bool noFilter);

// Writes `text` on the bar and reports `steps` more.
VXTOOLS_API void PercentText(uint32_t steps, const char* text);

// Runs the bar through `rest` in equal steps over about two seconds.
VXTOOLS_API void PercentFinish(uint32_t rest, int steps);

// For code that reports pairs. Without a total (a negative one) it adds `done`, or 1 if that is negative too.
// With one it adds 100 for every whole `total` in `done`, so nothing until the work is complete.
VXTOOLS_API bool PercentCallbackProc(int32_t done, int32_t total);

// The flag outlives the operation: whoever acts on it clears it.
VXTOOLS_API bool UserAborted();
VXTOOLS_API void SetUserAborted(bool aborted);

VXTOOLS_API void SetWorkingClientTitleString(const Util::TString& title);

// Receives progress in place of the working message for as long as it is the newest client. A copy of a
// client receives nothing.
class VXTOOLS_API CWorkingClient {
 public:
  virtual void Begin(uint32_t maximum, bool abortable) = 0;
  virtual void Update(uint32_t current, uint32_t maximum, bool abortable) = 0;
  virtual void End() = 0;

  // Whether the user has cancelled. Asked after each Update of an abortable operation.
  virtual bool Aborted() = 0;

 protected:
  CWorkingClient();
  CWorkingClient(const CWorkingClient&) = default;
  CWorkingClient& operator=(const CWorkingClient&) = default;
  ~CWorkingClient();
};

// Keeps an operation open for a scope.
class WorkingScope {
 public:
  WorkingScope(HINSTANCE module, uint32_t maximum, int16_t messageId, intptr_t text, int32_t style) {
    DoWorking(module, maximum, messageId, text, style);
  }
  WorkingScope(const WorkingScope&) = delete;
  WorkingScope& operator=(const WorkingScope&) = delete;
  ~WorkingScope() { EndWorking(); }
};
