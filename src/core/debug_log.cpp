#include "vxtools/core/debug_log.h"

#include <utility>

#include "core/log_path.h"
#include "core/main_thread.h"
#include "vxbasekit/files.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/core/system.h"

namespace {

constexpr char kSharedLogSection[] = "QA";
constexpr char kSharedLogKey[] = "MultiUserLogFileName";

// Each switch has a string list, whose texts serve both its menu item and its lines in the log.
constexpr uint16_t kStartEntry = UserActionLogTexts::kStart;
constexpr uint16_t kStopEntry = UserActionLogTexts::kStop;
static_assert(MultiUserLogTexts::kStart == kStartEntry && MultiUserLogTexts::kStop == kStopEntry);

constexpr int32_t kUserActionMenuItem = 905;
constexpr int32_t kMenuItemTemplate = 231;

bool userActionLogging = false;
bool multiUserLogging = false;

void UpdateMenuItem(int32_t itemId, int16_t list, bool isOn) {
  MenuReplaceItem(GetUIInstance(), itemId, kMenuItemTemplate, nullptr, /*byCommand=*/true,
                  GetVXWinString(list, isOn ? kStopEntry : kStartEntry).c_str());
}

void LogStartStop(int16_t list, bool start) {
  char now[kSortableDateTimeSize];
  VX_LOG("%s %s %s\n", GetVXWinString(list, start ? kStartEntry : kStopEntry).c_str(),
         GetSortableDateTime(now), VXGetUserName(GetCurrentUserID(), kSearchAllUsers));
}

void SwitchUserActionLogging(bool on) {
  userActionLogging = on;
  UpdateMenuItem(kUserActionMenuItem, kUserActionLogList, on);
  LogUserActionStartStop();
}

bool ConfirmMultiUserLogging(bool on) {
  const char* state = on ? "ON" : "OFF";
  const Util::TString question = Util::Format(
      "This will turn %s multi-user logging to a single shared file, ALL Lock Logging types with verbose "
      "mode "
      "turned %s, and User Action Logging.\n\nFor more discreet control use the User Action Logging and Lock "
      "Logging menu items after turning %s multi-user logging.",
      state, state, state);
  return MessageBoxA(nullptr, question.c_str(), "Multi-user Logging", MB_OKCANCEL | MB_ICONEXCLAMATION) ==
         IDOK;
}

// Empty when there is none, or when the name is longer than a path can be: cut short, it would name some
// other file.
Util::TString SharedLogPath() {
  constexpr char kNotFound[] = "Not Found";
  char path[MAX_PATH + 2];
  const uint32_t length = _UtilGetPrivateProfileString(kSharedLogSection, kSharedLogKey, kNotFound, path,
                                                       sizeof path, GetVXDataIniFileName());
  return length > MAX_PATH || std::string_view(path) == kNotFound ? "" : path;
}

void ExplainMissingSharedLog() {
  static bool explained = false;
  if (std::exchange(explained, true)) return;
  const Util::TString text = Util::Format(
      "Error: the %s entry was not found in the [%s] section. Logging will occur in the normal single-user "
      "log.",
      kSharedLogKey, kSharedLogSection);
  MessageBoxA(nullptr, text.c_str(), "Multi-user Logging Error", MB_ICONEXCLAMATION);
}

}  // namespace

Util::TString DiagnosticLogPath() {
  if (multiUserLogging) {
    if (Util::TString shared = SharedLogPath(); !shared.IsEmpty()) return shared;
    ExplainMissingSharedLog();
  }
  return Util::TString(GetStartupDir()) + "VXWIN.LOG";
}

void DebugInit() {
  char answer[2];
  _UtilGetPrivateProfileString("Vesk", "DelDebugFile", "N", answer, sizeof answer, GetVXDataIniFileName());
  if (Platform::AsciiUpper(answer[0]) == 'Y') Util::_VX_tunlink(DiagnosticLogPath().c_str());
  MainThread::Become();
}

void DebugTerm() {}

bool IsUserActionLoggingOn() { return userActionLogging; }

bool SetUserActionLoggingMenuText(int32_t itemId, bool toggle) {
  if (toggle) userActionLogging = !userActionLogging;
  UpdateMenuItem(itemId, kUserActionLogList, userActionLogging);
  return true;
}

bool SetMultiUserLoggingMenuText(int32_t itemId, bool toggle) {
  if (toggle) {
    if (!ConfirmMultiUserLogging(!multiUserLogging)) return false;

    // The lines about user actions lie between those about the shared log.
    if (multiUserLogging) {
      SwitchUserActionLogging(false);
      LogMultiUserStartStop(false);
      multiUserLogging = false;
    } else {
      multiUserLogging = true;
      LogMultiUserStartStop(true);
      SwitchUserActionLogging(true);
    }
  }
  UpdateMenuItem(itemId, kMultiUserLogList, multiUserLogging);
  return true;
}

void LogMultiUserStartStop(bool start) { LogStartStop(kMultiUserLogList, start); }

void LogUserActionStartStop() { LogStartStop(kUserActionLogList, userActionLogging); }
