/*
 * Runs whole test plans through TestRunner and compares the log file it leaves behind. The runner
 * works from messages and timers, so RunToEnd plays the application's message loop until the
 * runner's single instance is gone. The tests in the plans either judge records of a company file,
 * as Audit does, or drive a form through a Script. The fixture's command handler opens the forms,
 * and a fake clock lets waiting times be measured without real delay.
 */
#include "vxtools/app/regression/test_runner.h"

#include <gmock/gmock.h>

#include <cerrno>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxhost/commands.h"
#include "vxhost/forms.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/app/developer/lock_contention_tools.h"
#include "vxtools/app/regression/regression_test_form.h"
#include "vxtools/core/module_state.h"
#include "vxtools/core/text_prompt.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/locks/imports/entrywork.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/values/system_time.h"

namespace {

using namespace Support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RegressionRun : public testing::Test {
 protected:
  void SetUp() override {
    SetInAppCode(true);
    DateInitMod();
    LockInitMod();
    // A form that gets as far as this handler was not taken over by the runner, which fails the
    // test.
    Host::SetFormHandler([](HWND) { ADD_FAILURE() << "A form was left to the user"; });
    // Both forms are modal, so the handler does not return to the runner until the form has ended.
    // The prompt's limit leaves room for the terminating zero in the answer.
    Host::SetCommandHandler([this](std::string_view command, HWND) {
      commands.emplace_back(command);
      if (command == "vxw:contention") LockContentionToolsForm().DoModal();
      if (command == "vxw:prompt") GetString(answer, 1, 0, sizeof answer - 1, nullptr);
      return true;
    });
  }
  void TearDown() override { LockTermMod(); }

  // Is the application until the run is over, and answers the log without its closing lines.
  static std::string RunToEnd(TestPlan plan) {
    plan.logFolder = ScratchPath();
    plan.logFileName = "run";
    EXPECT_TRUE(TestRunner::Start(std::move(plan)));
    // Posted messages are handled before the runner is looked up. If they end the run, the loop
    // stops there instead of waiting in GetMessageA for a message that may not come.
    for (MSG message; Host::ProcessPostedMessages(), TestRunner::GetInstanceMayBeNull();) {
      GetMessageA(&message, nullptr, 0, 0);
      DispatchMessageA(&message);
    }
    const std::string log = ReadFile(ScratchPath("run.Log"));
    // The last separator line starts the closing part. Its time varies, so it is matched by a
    // pattern, and the caller gets only the text before it.
    const size_t end = log.rfind("\n=============\n");
    EXPECT_THAT(log.substr(end), testing::MatchesRegex("\n=+\nSorrelmark Unit and Regression Tests Ending on "
                                                       "06/1./2020 ..:..:..\\.\n"));
    return log.substr(0, end);
  }

  FakeClock clock;
  std::vector<std::string> commands;
  char answer[16] = "before";
};

// Gives different verdicts by the properties of a record, so that the log shows how each is
// treated. The percent sign in the name has to come out unchanged and not be taken for a format.
struct Audit : RegressionTest {
  Audit() : RegressionTest("100% audit") {}
  TestResponse StartTest() override { return kPassed; }
  TestResponse TestWithNames(CName* name) override {
    // An inactive name gets no verdict and so no line in the log. A name with a parent fails, as
    // Acme:Roof does.
    return name->Record().inactive ? kNoVerdict : name->GetParent() ? kFailed : kPassed;
  }
  TestResponse TestWithItems(CItem* item) override {
    // Ending the phase at record 2 writes no line and skips the remaining items, so only Nails is
    // logged.
    return item->GetRecNum() == 2 ? kPhaseFinished : kPassed;
  }
  TestResponse TestWithTransactions(CTransaction* transaction) override {
    return transaction->GetAmount().IsNegative() ? kFailed : kPassed;
  }
  TestResponse EndTest() override { return kFailed; }
};

TEST_F(RegressionRun, GoesThroughTheNamesItemsAndTransactionsOfTheCompanyFile) {
  const OpenCompany company;
  Host::AddElement<CName>("Acme");
  Host::AddElement<CName>("Gone Away", [](NameType& name) { name.inactive = true; });
  Host::AddElement<CName>("Timber Ltd", [](NameType& name) { name.type = VxEnumerations::kVendorName; });
  Host::AddElement<CName>("Acme:Roof");
  for (const char* name : {"Nails", "Screws", "Bolts"})
    Host::AddElement<CItem>(name, [](ItemType& item) { item.type = ITEM_INVENTORY; });
  // Stores a transaction and returns its view and master record, the form in which a plan lists
  // it.
  const auto add = [](TViewType type, const char* amount, const char* number) {
    const TargType line =
        AddTransaction({.view = type, .date = Day(2020, 3, 5), .amount = Money(amount)}, number);
    return TestPlan::Transaction{type, line.master};
  };

  Audit audit;
  RegressionTest idle("idle");
  // Record 77 does not exist, and it is logged as a failure without stopping the records after it.
  // The idle test keeps the default answers and leaves only its begin and end lines.
  EXPECT_EQ(RunToEnd({.tests = {&audit, &idle},
                      .transactions = {add(TViewType{1}, "1250.00", "1041"),
                                       {TViewType{9}, 77},
                                       add(TViewType{6}, "-80.50", "7")}}),
            ">>>> Begin Test for '100% audit':\n"
            "PASSED: Test starting\n"
            "PASSED: Customer: Acme\n"
            "FAILED: Customer: Acme:Roof\n"
            "PASSED: Vendor: Timber Ltd\n"
            "PASSED: Inventory Part: Nails\n"
            "PASSED: Invoice 03/05/2020 1,250.00 #1041\n"
            "FAILED: Bill record 77 cannot be read\n"
            "FAILED: Check 03/05/2020 80.50 #7\n"
            "FAILED: Test ending\n"
            "<<<< End Test for '100% audit':\n"
            ">>>> Begin Test for 'idle':\n"
            "<<<< End Test for 'idle':\n");
  EXPECT_THAT(commands, IsEmpty());
}

// A test whose steps are given as functions, and may use everything that a form test can.
struct Script : RegressionTestForm {
  explicit Script(std::function<TestResponse(Script&)> itsStart)
      : RegressionTestForm("script"), start(itsStart) {}
  TestResponse StartTest() override { return start(*this); }
  TestResponse EndTest() override { return end(); }

  using RegressionTestForm::DestroyForm, RegressionTestForm::DumpFormToLogfile, RegressionTestForm::GetText,
      RegressionTestForm::PushButton, RegressionTestForm::PutText;

  // Opens a form, lets `work` loose on it, destroys it and passes.
  TestResponse Drive(const char* command, const std::function<void()>& work) {
    // StartTest is asked again until it gives a verdict, so this works in steps. The first call
    // issues the command, a call with the form open does the work and destroys the form, and a
    // later one passes.
    if (GetFormState() == NoForm) return StartFormWithVXCommand(command);
    if (GetFormState() != FormGoing) return kPassed;
    work();
    return DestroyForm(nullptr);
  }

  std::function<TestResponse(Script&)> start;
  // Finishing the phase without a verdict keeps a "Test ending" line out of the log.
  std::function<TestResponse()> end = [] { return kPhaseFinished; };
};

std::string LogOfScript(const std::string& lines) {
  return ">>>> Begin Test for 'script':\n" + lines + "<<<< End Test for 'script':\n";
}

TEST_F(RegressionRun, ReportsWhatHasChangedInAWatchedListAfterEachVerdict) {
  const OpenCompany company;
  Host::AddElement<CName>("Untouched");
  const CName changed = Host::AddElement<CName>("Changed");
  // The clock moves on before the start time is taken, so the two names created above lie before
  // the watched period.
  clock.Advance(5000);
  const uint32_t startTime = GetVXRealSystemTime();

  Script script([&](Script&) {
    Host::ChangeElement(changed, [](NameType& name) { name.terms = 1; });
    // A record that is added and deleted again before the verdict is not reported.
    Host::AddElement<CName>("Deleted").DeleteFromDisk();
    clock.Advance(5000);
    Host::AddElement<CName>("Added");
    return Script::kPassed;
  });
  script.end = [] { return Script::kFailed; };
  const auto report = [](int32_t recNum, bool isNew, void* label) {
    RegressionTest::Log("%s %s %d\n", static_cast<char*>(label), CName(recNum).GetName(), isNew);
  };
  // The label travels as a void pointer to non-const, so it is an array and not a literal.
  char label[] = "saw";
  EXPECT_EQ(
      RunToEnd({.tests = {&script}, .watchedLists = {{GetNameListPtr(), startTime, report, label}}}),
      LogOfScript("PASSED: Test starting\nsaw Changed 0\nsaw Added 1\nFAILED: Test ending\nsaw Added 1\n"));
}

TEST_F(RegressionRun, DrivesAModalFormAndGoesOnTwoSecondsAfterItsEnd) {
  EventRecorder events;
  Script script([](Script& self) {
    return self.Drive("vxw:contention", [&] {
      EXPECT_TRUE(self.PutText(102, "9000"));
      // The form does not keep the 9000 and shows 500 instead.
      EXPECT_EQ(self.GetText(102), "500");
      EXPECT_TRUE(self.PutText(108, "Item List Lock"));
      EXPECT_TRUE(self.PushButton(101));
      EXPECT_TRUE(self.PutText(107, std::string(6000, 'x')));
      // Of the 6000 characters put in, the field keeps 4999.
      EXPECT_EQ(self.GetText(107).Length(), 4999u);
      // Markup characters are left in the field so that the dump below has to escape them.
      EXPECT_TRUE(self.PutText(107, "<R&D>"));
      self.DumpFormToLogfile();

      EXPECT_FALSE(self.PushButton(999));
      // The low 16 bits of this identifier are 102, so an identifier cut to 16 bits would wrongly
      // find that control.
      EXPECT_EQ(self.GetText(0x10000 + 102), "");
    });
  });
  const std::string log = RunToEnd({.tests = {&script}});
  EXPECT_THAT(log, HasSubstr("Form Contents:\n<form id=\"4002\" title=\"Lock Contention Tools\">\n"));
  EXPECT_THAT(log, HasSubstr(R"(<object id="101" text="Global lock test enabled" checked="yes"/>)"));
  EXPECT_THAT(log, HasSubstr(R"(<object id="107" text="&lt;R&amp;D&gt;"/>)"));
  EXPECT_THAT(log, HasSubstr(R"(<row selected="yes"><cell>Item List Lock</cell></row>)"));
  EXPECT_THAT(log, HasSubstr("</form>\nPASSED: Test starting\n"));
  EXPECT_EQ(events.Count("Cannot Continue"), 2);
  // The pause is read from the fake clock, with a tolerance of 20 milliseconds.
  EXPECT_NEAR(clock.sleptMilliseconds, 2000, 20);
  EXPECT_THAT(Platform::ChildWindows(GetDesktopWindow()), IsEmpty());
}

TEST_F(RegressionRun, DestroysASecondFormAndSurvivesTheEndOfItsOwn) {
  EventRecorder events;
  Script script([](Script& self) {
    return self.Drive("vxw:prompt", [&] {
      // The call returns only because the runner destroys this second form, which it logs as
      // unexpected. The prompt stays usable.
      LockContentionToolsForm().DoModal();
      EXPECT_TRUE(self.PutText(kTextPromptText, "after"));
      EXPECT_TRUE(self.PushButton(kFormOkButton));
      // The first push ended the prompt, so there is no button left to push. The text was already
      // accepted by then, and the DestroyForm call that follows in Drive finds no form.
      EXPECT_FALSE(self.PushButton(kFormOkButton));
    });
  });
  EXPECT_EQ(RunToEnd({.tests = {&script}}), LogOfScript("Unexpected form start\nPASSED: Test starting\n"));
  EXPECT_STREQ(answer, "after");
  EXPECT_TRUE(events.HasFailedCheck("formExists"));
}

TEST_F(RegressionRun, SkipsToTheEndOfATestWhoseFormDoesNotOpen) {
  // The work must not run, since this command opens no form. After ten seconds the wait timer
  // gives up on the start, but EndTest is still called and logged.
  Script script([](Script& self) { return self.Drive("vxw:nothing", [] { FAIL(); }); });
  script.end = [] { return Script::kPassed; };
  EXPECT_EQ(RunToEnd({.tests = {&script}, .closeAndQuit = true}),
            LogOfScript("Wait Timer fired; aborting current test.  Sorry!\nPASSED: Test ending\n"));
  EXPECT_EQ(clock.sleptMilliseconds, 10000);
  // The closing commands come after the run, the company first and then the application.
  EXPECT_THAT(commands, ElementsAre("vxw:nothing", "vxw:close_company", "vxw:quit?ForceClose=YES"));
}

TEST_F(RegressionRun, DestroyingAFormThatIsNotThereFails) {
  EventRecorder events;
  Script script([](Script& self) {
    // Neither call is accepted, and only the one with a title leaves a line in the log.
    EXPECT_FALSE(TestRunner::FormShown(nullptr, LogUserAction::kReport, "Balance Sheet"));
    EXPECT_FALSE(TestRunner::FormShown(nullptr, LogUserAction::kMessage, ""));
    return self.DestroyForm(nullptr);
  });
  EXPECT_EQ(RunToEnd({.tests = {&script}}),
            LogOfScript("Unexpected Form started: 'Balance Sheet'\nFAILED: Test starting\n"));
  EXPECT_TRUE(events.HasFailedCheck("form && (m_state == FormGoing)"));
}

TEST_F(RegressionRun, TriesTheLogAgainAndCanBeGivenUp) {
  EventRecorder events;
  MessageBoxRecorder boxes;
  Script script([](Script& self) { return self.Drive("vxw:nothing", [] {}); });
  // The folder does not exist yet, so the log cannot be opened. The start still succeeds after a
  // message to the user, and the runner stays in place, which is why a second start is refused.
  ASSERT_TRUE(TestRunner::Start({.tests = {&script}, .logFolder = "logs", .logFileName = "run.txt"}));
  EXPECT_FALSE(TestRunner::Start({}));
  ASSERT_THAT(boxes.Texts(), ElementsAre("logs\\run.txt"));
  EXPECT_EQ(boxes.boxes[0].caption, "Cannot open log file");
  EXPECT_TRUE(events.Has(Util::Format("Cannot open log file because of errno_t %d: logs\\run.txt", ENOENT)));

  // Now the folder exists, and the next entry opens the log. The old contents are replaced, not
  // added to.
  WriteFile(ScratchPath("logs/run.txt"), "an older run");
  RegressionTest::Log("%d", 7);
  EXPECT_EQ(ReadFile(ScratchPath("logs/run.txt")), "7");

  delete TestRunner::GetInstanceMayBeNull();
  // No timer message may be left once the runner is deleted, even after a minute.
  clock.Advance(60'000);
  MSG timer;
  EXPECT_FALSE(PeekMessageA(&timer, nullptr, 0, 0, PM_REMOVE));
  // Without a runner, logging only fails a check.
  RegressionTest::Log("too late");
  EXPECT_TRUE(events.HasFailedCheck("TestRunner::GetInstanceMayBeNull()"));
  Host::AnnounceShutdown();
}

}  // namespace
