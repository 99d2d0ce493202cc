/*
 * Reports user actions to a history of recent lines and to the log, and starts their timing. The
 * public methods collect the texts for one kind of control, LogAction writes them out, and
 * StartActionTiming gets the LogUserAction object itself as the event, so the measured time runs
 * until that object is destroyed. Logging comes before timing in each method that does both.
 * GetTrackingHistory hands out the stored lines, newest first.
 */
#include "vxtools/telemetry/user_action.h"

#include <array>
#include <string>

#include "core/ini_switch.h"
#include "core/text_or_empty.h"
#include "telemetry/action_timing.h"
#include "telemetry/menu_path.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/system.h"

using PerformanceMeasure::Action;

namespace {

constexpr size_t kMaxButtonTitleLength = 256;
constexpr size_t kMaxWindowTitleLength = 255;

// Indexed by form kind, so the order and number of texts must match the enumeration.
constexpr std::array kFormKindTexts{"Unknown", "Interview", "VERIFY",  "VERIFY",  "Graph", "Report",
                                    "Browser", "Form",      "Message", "Message", "OTM"};

// The last actions, of which the oldest give way.
class History {
 public:
  static constexpr size_t kLines = 256;

  void Add(Util::TString line) { m_lines[m_added++ % m_lines.size()] = std::move(line); }

  // Meant to follow an Add; before the first one it yields an empty line.
  Util::TString Newest() const { return m_lines[(m_added - 1) % m_lines.size()]; }

  // The enumerator may itself report, and so overwrite the oldest lines before the walk reaches them.
  void Walk(TrackingHistoryEnumerator& enumerator) const {
    for (uint64_t next = m_added; next > 0 && m_added - next < m_lines.size(); --next) {
      // A copy, as the enumerator may cause this very slot to be overwritten while it still uses
      // the text.
      const Util::TString line = m_lines[(next - 1) % m_lines.size()];
      if (!enumerator.ProcessLine(line.c_str())) break;
    }
  }

 private:
  std::array<Util::TString, kLines> m_lines;
  uint64_t m_added = 0;
};

History& TheHistory() {
  static History history;
  return history;
}

// `text`, followed by `separator` when something is going to follow it.
std::string LeadIn(const char* text, const char* separator, const char* following) {
  // LeadIn("Form", ":", "Ledger") gives "Form:", and LogAction then prints the name straight after
  // it. Without a name the text is just "Form".
  return std::string(text) + (following && *following ? separator : "");
}

const char* EditChangeText(EditChangeType change) {
  switch (change) {
    case kEditPaste: return "Paste";
    case kEditCut: return "Cut";
    case kEditUndo: return "Undo";
    case kEditTyping: return "Typing";
    default: return "Unknown action";
  }
}

void LogFailure(const char* kindText) {
  if (IsUserActionLoggingOn()) VX_LOG("%s logging failed\n", kindText);
}

bool IsUsageLogOn() {
  // Read once; a change to the ini takes effect after a restart.
  static const bool on = ReadIniSwitch("PERFORMANCE", "LogEvents", true);
  return on;
}

// Backslashes go, so that those of the line ends are the only ones.
std::string OnOneLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    switch (c) {
      case '\\': line += '/'; break;
      case '\r': line += "\\r"; break;
      case '\n': line += "\\n"; break;
      default: line += c;
    }
  }
  return line;
}

}  // namespace

void LogUserAction::PushButton(HWND button) { Button(button, Action::kPushButton, "Push Button", nullptr); }

void LogUserAction::MenuButton(HWND button) { Button(button, Action::kMenuButton, "Menu Button", nullptr); }

void LogUserAction::RadioButton(HWND button) {
  Button(button, Action::kRadioButton, "Radio Button", nullptr);
}

void LogUserAction::CheckButton(HWND button) {
  // The state is read when the click is reported, so the control must already show its new state
  // for the log to be right.
  Button(button, Action::kCheckBox, "Check Box", ButtonGetCheck(button) ? "=ON" : "=OFF");
}

void LogUserAction::Button(HWND button, Action action, const char* kindText, const char* extra) {
  char title[kMaxButtonTitleLength + 1];
  const HWND parent = GetParent(button);
  // A button without a title or a parent is neither put in the history nor timed.
  if (GetWindowTextA(button, title, sizeof title) == 0 || !parent) return LogFailure(kindText);

  LogAction(kAddToTessaro, parent, kindText, title, extra);
  StartActionTiming(action, {parent, title, GetDlgCtrlID(button)}, *this);
}

void LogUserAction::MenuItem(int32_t command, HWND window) {
  // If no path is found, the action still enters the history, but with an empty text, and KeyOf
  // then leaves it untimed.
  const std::string path = FindMenuPath(GetMainMenu(), command);
  LogAction(kAddToTessaro, window, "Menu Item", path.c_str(), nullptr);
  StartActionTiming(Action::kMenuItem, {window, path}, *this);
}

void LogUserAction::Form(HWND window, FormKind kind, const char* name) {
  // The unsigned cast makes a negative kind fail as well, which protects the index into the text
  // table.
  if (!VX_VERIFY_AS(static_cast<uint32_t>(kind) < kFormKindTexts.size(),
                    "(unsigned int)formKind < Elements(formKindText)")) {
    kind = kUnknownForm;
  }
  const std::string text = LeadIn(kFormKindTexts[kind], ":", name);
  // The details passed on below hold views of `text` and `name`, so they are valid only during the
  // call.
  LogAction(kAddToTessaro, window, "Form", text.c_str(), name);
  if (kind != kUntimedVerify)
    StartActionTiming(Action::kForm, {window, text, kind, TextOrEmpty(name).data()}, *this);
}

void LogUserAction::LinkButton(HWND window, const char* text, const char* extra) {
  if (text) LogAction(kAddToTessaro, window, "Link", LeadIn(text, ": ", extra).c_str(), extra);
  // Links, like backups and synchs, get no key from KeyOf; the call merely closes a running idle
  // span.
  StartActionTiming(Action::kLink, {}, *this);
}

void LogUserAction::LogActionBackup(const char* text, Callback callback) {
  LogAction(kAddToTessaro, nullptr, "Backup", text ? text : "??", nullptr);
  StartActionTiming(Action::kBackup, {}, *this);
  // Relies on LogAction having just added its line, which Newest then returns.
  if (callback) callback("LogActionBackup", TheHistory().Newest().c_str());
}

void LogUserAction::LogActionSynch(const char* text, Callback callback) {
  if (!text) text = "??";
  LogAction(kAddToTessaro, nullptr, "Synch", text, nullptr);
  StartActionTiming(Action::kSynch, {}, *this);
  if (callback) callback(Util::Format("LogActionSynch%s", text).c_str(), TheHistory().Newest().c_str());
}

void LogUserAction::EditControl(HWND edit, uint16_t id, EditChangeType change) {
  if (!IsUserActionLoggingOn()) return;
  const HWND parent = GetParent(edit);
  if (!parent) return LogFailure("Edit Control");

  // The content of a password field is replaced by an empty text before it can reach the log.
  const bool isSecret = GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD;
  const Util::TString kindText = Util::Format("Edit Control (id=%d) %s", id, EditChangeText(change));
  // The log-only mode keeps typed text out of the history and the usage log. The temporary window
  // text lives until the call has returned.
  LogAction(kUserActionLogOnly, parent, kindText.c_str(), isSecret ? "" : Platform::WindowText(edit).c_str(),
            nullptr);
}

void LogUserAction::StartingTask(HWND window, const char* task) {
  // Starts timing only; a task leaves no line in the history or the log.
  StartActionTiming(Action::kTask, {window, TextOrEmpty(task).data()}, *this);
}

void LogUserAction::LogAction(AddThisLogEntryToTessaro where, HWND window, const char* kindText,
                              const char* text, const char* extra) const {
  char now[kSortableDateTimeSize];
  GetSortableDateTime(now);
  const char* user = SystemIsOpen() ? VXGetUserName(GetCurrentUserID(), kSearchAllUsers) : "FILE_NOT_OPEN";
  char buffer[kMaxWindowTitleLength + 1];
  // A window without a title, or no window at all, is shown as a blank.
  const char* title = GetWindowTextA(window, buffer, sizeof buffer) > 0 ? buffer : " ";
  extra = TextOrEmpty(extra).data();

  if (where == kAddToTessaro) {
    const Util::TString what = Util::Format("%s (%s) %s%s", kindText, title, text, extra);
    TheHistory().Add(Util::Format("%s '%s' [%s] %s", now, user, GetLastHapID(), what.c_str()));
    // The usage log needs both the flag of this object and the ini switch; the history line above
    // is added regardless.
    if (m_writeToLogFile && IsUsageLogOn()) {
      VX_LOG("Tessaro:'%s' %s", OnOneLine(user).c_str(), OnOneLine(what).c_str());
    }
  }
  // Independent of `where`, so one action can appear in the log twice, in two formats.
  if (IsUserActionLoggingOn()) {
    VX_LOG("%s %s %s selected: Current Window(%s) %s%s\n", now, user, kindText, title, text, extra);
  }
}

void GetTrackingHistory(TrackingHistoryEnumerator& enumerator) { TheHistory().Walk(enumerator); }
