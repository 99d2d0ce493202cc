// What the user does, as the host reports it.
//
//   LogUserAction action;
//   action.PushButton(button);
//   ...  // The work that the button asks for is timed until `action` goes out of scope.
//
// A report goes to up to three places: the history of the last 256 actions; a "Tessaro:" usage line in the
// event log, unless [PERFORMANCE] LogEvents of the data ini file is 0; and a readable line there while
// user-action logging is on. For the user-interface thread only.
#pragma once

#include "vxplatform/types.h"
#include "vxtools/export.h"
#include "vxtools/telemetry/performance_measure.h"

namespace PerformanceMeasure {
enum class Action;
}

enum EditChangeType : int32_t { kEditPaste = 1, kEditCut, kEditUndo, kEditTyping };

class VXTOOLS_API LogUserAction : public PerformanceMeasure::ActiveEvent {
 public:
  enum FormKind : int32_t {
    kUnknownForm,
    kInterview,
    kUntimedVerify,
    kVerify,
    kGraph,
    kReport,
    kBrowser,
    kForm,
    kWindowMessage,  // Timed together with the title of its window.
    kMessage,
    kOneTimeMessage,
  };

  // Is given a label and the history line of the report.
  using Callback = void (*)(const char* label, const char* historyLine);

  // Reported and timed.
  void PushButton(HWND button);
  void MenuButton(HWND button);
  void MenuItem(int32_t command,
                HWND window);  // Named by its path below the main menu's bar: "Export|Report".
  void Form(HWND window, FormKind kind, const char* name);  // Browsers and kUntimedVerify are not timed.

  // Only reported.
  void CheckButton(HWND button);
  void RadioButton(HWND button);
  void LinkButton(HWND window, const char* text, const char* extra);
  void LogActionBackup(const char* text, Callback callback);
  void LogActionSynch(const char* text, Callback callback);

  // Writes only the readable line, with the control's content unless it is a password.
  void EditControl(HWND edit, uint16_t id, EditChangeType change);

  // Only timed. `window` may be null.
  void StartingTask(HWND window, const char* task);

  // Leaves out this object's usage lines.
  void SkipWritingToLogFile(bool skip) { m_writeToLogFile = !skip; }

 private:
  enum AddThisLogEntryToTessaro { kAddToTessaro, kUserActionLogOnly };

  void Button(HWND button, PerformanceMeasure::Action action, const char* kindText, const char* extra);
  void LogAction(AddThisLogEntryToTessaro where, HWND window, const char* kindText, const char* text,
                 const char* extra) const;

  bool m_writeToLogFile = true;
};

class VXTOOLS_API TrackingHistoryEnumerator {
 public:
  virtual ~TrackingHistoryEnumerator() = default;

  // False ends the walk.
  virtual bool ProcessLine(const char* line) = 0;
};

// Walks the history from the newest line to the oldest. The history lives in this process's memory only: it
// starts empty in every process, and no other process reads it. What lasts is in the event log, VXEvents.log:
// the usage line of each reported action, "Tessaro:'<user>' <kind> (<window title>) <text>", unless
// [PERFORMANCE] LogEvents is 0, and while user-action logging is on (core/debug_log.h) the readable line,
// "<time> <user> <kind> selected: Current Window(<window title>) <text>".
VXTOOLS_API void GetTrackingHistory(TrackingHistoryEnumerator& enumerator);
