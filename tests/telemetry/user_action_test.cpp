/*
 * Checks what becomes of a reported user action. A report can reach a debug log line that starts
 * with "Tessaro:", a readable log line, a history that is read newest first, and a timing record
 * that is logged as an "Event:" line when the LogUserAction is destroyed. The tests compare these
 * texts exactly, which works because the fake clock stands still. Most go through KeyOf, which
 * reports inside a scope of its own and then cuts the key out of the timing line.
 */
#include "vxtools/telemetry/user_action.h"

#include <functional>

#include "telemetry/telemetry_fixture.h"
#include "vxhost/runframe.h"
#include "vxhost/windows.h"
#include "vxplatform/desktop/menu.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/system.h"

namespace {

using Platform::MakeWindow;
using testing::ElementsAre;
using testing::IsEmpty;
using Report = std::function<void(LogUserAction&)>;

std::vector<std::string> History(const std::function<bool()>& goOn = [] { return true; }) {
  // A local class cannot use the function's parameters, so the callback is handed over as a
  // member.
  struct Collector final : TrackingHistoryEnumerator {
    bool ProcessLine(const char* line) override {
      // The callback runs before the line is copied. If it reports an action itself, the line must
      // still be intact afterwards.
      const bool answer = goOn();
      lines.emplace_back(line);
      return answer;
    }
    std::function<bool()> goOn;
    std::vector<std::string> lines;
  } collector;
  collector.goOn = goOn;
  GetTrackingHistory(collector);
  return collector.lines;
}

class UserAction : public TelemetryTest {
 protected:
  // Initializes the module anew for each test and drops what that logs. The time text is taken
  // once, since the clock moves only when told to.
  UserAction() {
    PerformanceMeasure::ModuleInit();
    TakeLog();
    char text[kSortableDateTimeSize];
    now = GetSortableDateTime(text);
  }

  HWND Control(const char* title, DWORD style = 0) const {
    return MakeWindow({.title = title, .parent = window, .id = 51, .style = WS_CHILD | style});
  }

  void SwitchReadableLinesOn() {
    SetUserActionLoggingMenuText(0, true);
    TakeLog();
  }

  // The key under which a report is timed; empty when it is not.
  std::string KeyOf(const Report& report) {
    // The log is emptied before the report but not after it, so callers can still look at the
    // report's lines.
    TakeLog();
    {
      LogUserAction action;
      report(action);
    }
    // The timing line is written by the destructor at the end of the scope above, so it is the
    // last one.
    const std::string line = log.events.empty() ? "" : log.Texts().back();
    // The key lies between the prefix of six characters and "; wall": a line beginning
    // Event:{"Task":"T"}; wall gives {"Task":"T"}. Any other last line means that the report was
    // not timed.
    return line.starts_with("Event:") ? line.substr(6, line.rfind("; wall") - 6) : "";
  }

  const HWND window = MakeWindow({.title = "Bills"});
  std::string now;
};

TEST_F(UserAction, EachReportHasItsLineAndKey) {
  const HMENU file = Platform::AppendSubmenu(GetMainMenu(), "File");
  Platform::AppendMenuCommand(file, "Close", 6);
  Platform::AppendMenuCommand(Platform::AppendSubmenu(file, "Export"), "Report", 7);
  Platform::AppendMenuCommand(GetMainMenu(), "Help", 8);
  // Item 9 sits in a submenu behind a plain command of the menu bar. The lookup is expected not to
  // find it, which gives an empty text and no key.
  Platform::AppendMenuCommand(Platform::AppendSubmenu(GetMainMenu(), "Past the end"), "Hidden", 9);
  const HWND button = Control("Pay");
  const HWND checked = Control("Print");
  SendMessageA(checked, BM_SETCHECK, 1, 0);
  // Push and menu buttons share this key, so timing does not tell them apart. The control's id is
  // written as a string.
  const char* buttonKey = R"({"ButtonText":"Pay","ButtonID":"51","Window":"Bills"})";

  const struct {
    Report report;
    std::string line, key;
  } cases[] = {
      {[&](auto& a) { a.PushButton(button); }, "Push Button (Bills) Pay", buttonKey},
      {[&](auto& a) { a.MenuButton(button); }, "Menu Button (Bills) Pay", buttonKey},
      {[&](auto& a) { a.RadioButton(button); }, "Radio Button (Bills) Pay", ""},
      {[&](auto& a) { a.CheckButton(button); }, "Check Box (Bills) Pay=OFF", ""},
      {[&](auto& a) { a.CheckButton(checked); }, "Check Box (Bills) Print=ON", ""},
      {[&](auto& a) { a.MenuItem(7, window); }, "Menu Item (Bills) Export|Report",
       R"({"MenuText":"Export|Report","Window":"Bills"})"},
      {[&](auto& a) { a.MenuItem(9, window); }, "Menu Item (Bills) ", ""},
      {[&](auto& a) { a.Form(window, a.kForm, "Invoice"); }, "Form (Bills) Form:Invoice",
       R"({"Form":"Form:","Extra":"Invoice","Window":"Bills"})"},
      {[&](auto& a) { a.LinkButton(window, "Help", "tax"); }, "Link (Bills) Help: tax", ""},
      {[&](auto& a) { a.LinkButton(window, "Help", nullptr); }, "Link (Bills) Help", ""},
      {[&](auto& a) { a.LogActionBackup(nullptr, nullptr); }, "Backup ( ) ??", ""},
      {[&](auto& a) { a.LogActionSynch("Bank", nullptr); }, "Synch ( ) Bank", ""},
  };
  // The help topic shows up only in the history line, in brackets.
  Host::SetHelpTopic("HAP_BILLS");
  for (const auto& [report, line, key] : cases) {
    // KeyOf has to come first: it makes the report whose log and history lines are read next.
    EXPECT_EQ(KeyOf(report), key);
    EXPECT_EQ(log.Texts().at(0), "Tessaro:'FILE_NOT_OPEN' " + line);
    EXPECT_EQ(History().at(0), now + " 'FILE_NOT_OPEN' [HAP_BILLS] " + line);
  }
}

TEST_F(UserAction, TheKindOfAFormDecidesItsKey) {
  // The index is the numeric value of the form kind. An empty entry is a kind that is not timed,
  // and some kinds leave out the window even though one is given.
  const char* keys[] = {R"({"Form":"Unknown"})",
                        R"({"Form":"Interview"})",
                        "",
                        R"({"Form":"VERIFY"})",
                        R"({"Form":"Graph"})",
                        R"({"Form":"Report","Window":"Bills"})",
                        "",
                        R"({"Window":"Bills"})",
                        R"({"Form":"Message","Window":"Bills"})",
                        R"({"Form":"Message"})",
                        R"({"Form":"OTM","Window":"Bills"})",
                        R"({"Form":"Unknown"})"};
  for (int kind = 0; kind < std::ssize(keys); ++kind) {
    EXPECT_EQ(KeyOf([&](auto& a) { a.Form(window, LogUserAction::FormKind{kind}, ""); }), keys[kind]);
    // Kind 11 is just past the last valid one. It fails the range check, which is logged, and is
    // then treated as "Unknown".
    EXPECT_EQ(log.HasFailedCheck("(unsigned int)formKind < Elements(formKindText)"), kind == 11);
  }
}

TEST_F(UserAction, KeysAreQuotedAndNameTheWindowWithoutItsSubject) {
  EXPECT_EQ(KeyOf([](auto& a) { a.StartingTask(nullptr, "a\t\x01/\"\\\r\n%s&\x7F\xE9"); }),
            R"({"Task":"a\t\u0001\/\"\\\r\n%s&\u007F\u00E9"})");

  // A title is cut at a colon, or just after a dash, to drop the customer or company. When the
  // separator comes as early as after "Abcd", the title stays whole, and in the first title the
  // colon wins over the later dash.
  const std::pair<const char*, std::string> titles[] = {
      {"Create Invoices: Acme - West", "Create Invoices"},
      {"Abcd: Details", "Abcd: Details"},
      {"Chart of Accounts - Company", "Chart of Accounts -"},
      {"Abcd - Company", "Abcd - Company"}};
  for (const auto& [title, kept] : titles) {
    SetWindowTextA(window, title);
    EXPECT_EQ(KeyOf([&](auto& a) { a.StartingTask(window, nullptr); }), R"({"Window":")" + kept + "\"}");
  }

  // Form falls back to the foreground window when it gets none; StartingTask then leaves the
  // window out.
  SetForegroundWindow(MakeWindow({.title = "Front"}));
  EXPECT_EQ(KeyOf([](auto& a) { a.Form(nullptr, a.kForm, nullptr); }), R"({"Window":"Front"})");
  EXPECT_EQ(KeyOf([](auto& a) { a.StartingTask(nullptr, "T"); }), R"({"Task":"T"})");
}

TEST_F(UserAction, TheTwoLogLinesHaveTheirOwnSwitchesAndTakeNoTextForAFormat) {
  Host::NoteCompanyFileOpened("books", false);
  SwitchReadableLinesOn();
  // The readable line keeps the backslash and the raw line break, while the debug line turns the
  // backslash into a slash and spells the break out as \r\n.
  const std::string readable = now + " Admin Link selected: Current Window(Bills) C:\\%n: \r\n\n";

  LogUserAction action;
  action.LinkButton(window, "C:\\%n", "\r\n");
  EXPECT_THAT(TakeLog(), ElementsAre(R"(Tessaro:'Admin' Link (Bills) C:/%n: \r\n)", readable));

  // This silences only the debug line of this one object; the readable log and the history go on.
  action.SkipWritingToLogFile(true);
  action.LinkButton(window, "C:\\%n", "\r\n");
  // A link without a text is not reported at all, so three calls leave two history lines.
  action.LinkButton(window, nullptr, "nothing");
  EXPECT_THAT(TakeLog(), ElementsAre(readable));
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(UserAction, TheUsageSwitchIsReadOnce) {
  // The first report reads "0" and switches the line off. The later "1" has no effect, but the
  // history records both reports regardless.
  for (const char* value : {"0", "1"}) {
    SetIniValue("PERFORMANCE", "LogEvents", value);
    LogUserAction().LogActionBackup("Nightly", nullptr);
  }
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(History().size(), 2u);
}

TEST_F(UserAction, EditsAndUnreportableControlsReachOnlyTheReadableLog) {
  const auto report = [&] {
    LogUserAction action;
    action.EditControl(Control("Rent"), 7, kEditPaste);
    // The text of a password control is left out of the line, and a change type outside the known
    // ones is named "Unknown action".
    action.EditControl(Control("hunter2", ES_PASSWORD), 8, EditChangeType{9});
    // A top-level window and a control without text cannot be reported as controls; each attempt
    // leaves a failure line in the readable log.
    action.EditControl(window, 9, kEditCut);
    action.PushButton(Control(""));
    action.RadioButton(window);
  };
  report();
  EXPECT_THAT(TakeLog(), IsEmpty());

  SwitchReadableLinesOn();
  report();
  EXPECT_THAT(
      TakeLog(),
      ElementsAre(
          now + " FILE_NOT_OPEN Edit Control (id=7) Paste selected: Current Window(Bills) Rent\n",
          now + " FILE_NOT_OPEN Edit Control (id=8) Unknown action selected: Current Window(Bills) \n",
          "Edit Control logging failed\n", "Push Button logging failed\n", "Radio Button logging failed\n"));
  EXPECT_THAT(History(), IsEmpty());
}

TEST_F(UserAction, CallbacksGetALabelAndTheNewLine) {
  // Static because a lambda without captures can reach it no other way.
  static std::vector<std::string> heard;
  const LogUserAction::Callback callback = [](const char* label, const char* line) { heard = {label, line}; };
  LogUserAction().LogActionBackup("Nightly", callback);
  EXPECT_THAT(heard, ElementsAre("LogActionBackup", History()[0]));
  // A synch puts its name into the label; a backup does not.
  LogUserAction().LogActionSynch("Bank", callback);
  EXPECT_THAT(heard, ElementsAre("LogActionSynchBank", History()[0]));
}

TEST_F(UserAction, TheHistoryKeepsTheLast256EvenAgainstAnEnumeratorThatReports) {
  int count = 0;
  const auto report = [&] {
    LogUserAction().LogActionBackup(std::to_string(++count).c_str(), nullptr);
    return true;
  };
  while (count < 300) report();

  std::vector<std::string> lines = History();
  // Of 300 reports the last 256 remain, from 300 down to 45.
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_THAT(lines.front(), testing::EndsWith(" 300"));
  EXPECT_THAT(lines.back(), testing::EndsWith(" 45"));
  // Answering false ends the walk after the current line.
  EXPECT_EQ(History([] { return false; }).size(), 1u);

  lines.resize(128);
  EXPECT_EQ(History(report), lines);
}

TEST_F(UserAction, AnActionReportedFromInsideAnAlertIsNotTimed) {
  SetIniValue("PERFORMANCE", "Popups", "1");
  // The fixture has already initialized the module, so it must be done again for the setting to
  // count.
  PerformanceMeasure::ModuleInit();
  LogUserAction lock;
  lock.StartingTask(nullptr, "GLOBAL_LOCK");
  lock.SetComplaintThreshold(3000, PerformanceMeasure::kNoIdleTime);

  // Runs while a message box is up, in the middle of another action.
  boxes.whileShown = [] { LogUserAction().Form(nullptr, LogUserAction::kMessage, "Alert"); };
  EXPECT_EQ(KeyOf([](auto& a) { a.StartingTask(nullptr, "Print"); }), R"({"Task":"Print"})");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  // The one event is "Print". The alert's report made none, and lock is still alive, so its own
  // has not been written.
  EXPECT_EQ(log.Count("Event:"), 1);
}

}  // namespace
