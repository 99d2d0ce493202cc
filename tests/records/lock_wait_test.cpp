/*
 * Drives the lock-wait handler by hand, reporting that a wait begins, goes on or ends while a fake
 * clock supplies the time, and checks what the user gets: a wait cursor, progress messages, a box
 * offering to quit, or the end of the process. The fixture opens a wait before the test body and
 * closes it afterwards, so a body can start with retries at once. The tests outside the fixture
 * check the callbacks given to the B-tree layer and what an abort leaves in the company file.
 */
#include "vxtools/records/lock_wait.h"

#include <gmock/gmock.h>

#include <cstdio>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxhost/edition.h"
#include "vxhost/panelkit.h"
#include "vxhost/runframe.h"
#include "vxhost/usage_tracking.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxplatform/graphics/painting.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/records/imports/auto_drawing.h"
#include "vxtools/records/imports/entrypanel.h"
#include "vxtools/records/second_thread_dlg.h"
#include "vxtools/telemetry/usage_tracking.h"
#include "vxtools/values/amount_keys.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LockWait : public testing::Test {
 protected:
  LockWait() { Tell(kLockWaitBegins); }
  ~LockWait() override {
    // This end may come without an open wait, as after the first test, which closes its own.
    // Drawing is enabled again only when a posted message is run; left in the queue, it could keep
    // drawing disabled for the next test.
    Tell(kLockWaitEnds);
    Host::ProcessPostedMessages();
  }

  static void Tell(NetworkMsgTag message, uint32_t code = 0) { NetworkLockingHandler(message, code, 0); }

  // Takes a time since the start of the test, not a step: RetryAt(12001) after RetryAt(2001)
  // advances the clock by 10000.
  void RetryAt(int milliseconds) {
    clock.Advance(milliseconds - now);
    now = milliseconds;
    Tell(kLockWaitGoesOn);
  }

  void WaitForFirstMessage() {
    RetryAt(2001);
    RetryAt(12001);
  }

  // The entry of the message that shows, or 0.
  static int ShownEntry() {
    const auto shown = Host::ShownProgressMessages();
    EXPECT_LE(shown.size(), 1U);
    for (int entry = 2; entry <= 11 && !shown.empty(); ++entry) {
      if (GetVXWinString(kWaitMessageList, entry) == shown[0].text) return entry;
    }
    return 0;
  }

  Support::OpenCompany company{kOpenShared, 1};
  Support::FakeClock clock;
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  int now = 0;
};

// Times come in pairs on either side of a limit, such as 12000 without a message and 12001 with
// entry 9. The waits in the loop are nested in the fixture's, so ending one neither hides the
// cursor nor starts the time anew.
TEST_F(LockWait, ClimbsFromTheCursorThroughThreeMessages) {
  const struct {
    int at;
    bool cursor;
    int entry;
  } steps[] = {{2000, false, 0},  {2001, true, 0},    {12000, true, 0},   {12001, true, 9},  {90000, true, 9},
               {90001, true, 10}, {270001, true, 10}, {270002, true, 11}, {900000, true, 11}};
  Host::InstallUsageTracking();
  Tracking_Functions::Instance().StartTracking();
  for (const auto& step : steps) {
    Tell(kLockWaitBegins);
    RetryAt(step.at);
    Tell(kLockWaitEnds);
    EXPECT_EQ(Host::IsWaitCursorShown(), step.cursor) << step.at;
    EXPECT_EQ(ShownEntry(), step.entry) << step.at;
  }
  EXPECT_TRUE(WindowAutoDrawingDisabler::IsDrawingDisabled());

  Tell(kLockWaitEnds);
  EXPECT_FALSE(Host::IsWaitCursorShown());
  EXPECT_EQ(ShownEntry(), 0);
  // Whole seconds from the first message to the end of the wait: 900000 - 12001 = 887999 ms, so
  // 887.
  EXPECT_EQ(Tracking_Functions::Instance().GetEventTotal(125), 887);
  EXPECT_EQ(Host::ProcessPostedMessages(), 1U);
  EXPECT_FALSE(WindowAutoDrawingDisabler::IsDrawingDisabled());

  Tell(kLockWaitBegins);
  RetryAt(now + 11000);
  Tell(kLockWaitEnds);
  EXPECT_EQ(Tracking_Functions::Instance().GetEventCount(125), 1U) << "a short wait is not reported";
}

TEST_F(LockWait, HasOtherWordsForTheCorvaneEditions) {
  Host::ActiveEdition().stratumName = kCorvaneStratumName;
  RetryAt(2001);
  for (const auto& [at, entry] : {std::pair{12001, 2}, {90001, 3}, {270002, 6}}) {
    RetryAt(at);
    EXPECT_EQ(ShownEntry(), entry);
  }
  Host::ActiveEdition() = {};
}

TEST_F(LockWait, LogsEachNewFailureAndLeavesServerModeAsItWas) {
  // With the one sent further down, the codes are 5, 5, 0, 6, 5. The repeated 5 and the 0 write
  // nothing; the last 5 is logged again because 6 came in between.
  for (const uint32_t code : {5, 5, 0, 6}) Tell(kLockWaitGoesOn, code);
  EXPECT_FALSE(IsServerMode());
  SetServerMode(true);
  Tell(kLockWaitGoesOn, 5);
  EXPECT_TRUE(IsServerMode());
  SetServerMode(false);
  EXPECT_THAT(log.Texts(), ElementsAre("CI Lock attempt failed: 5\n", "CI Lock attempt failed: 6\n",
                                       "CI Lock attempt failed: 5\n"));
}

TEST_F(LockWait, EscOffersToQuitFromASecondThread) {
  const DWORD mainThread = GetCurrentThreadId();
  boxes.whileShown = [&] { EXPECT_TRUE(GetCurrentThreadId() != mainThread && IsServerMode()); };
  boxes.answers = {IDNO, IDYES};
  Platform::TypeKey(VK_ESCAPE);
  WaitForFirstMessage();
  EXPECT_THAT(boxes.Texts(), ElementsAre());
  // An Esc typed before the first message is answered only on a retry after it. One key brings one
  // box, so the two retries together show a single text.
  RetryAt(12002);
  RetryAt(12003);
  EXPECT_THAT(boxes.Texts(), ElementsAre(HasSubstr("Do you want to close")));
  EXPECT_FALSE(IsServerMode());

  // With server mode already on, no box is shown and no answer is used up, so IDYES is left for
  // the next Esc.
  SetServerMode(true);
  EXPECT_EQ(ConfirmAbortSorrelmarkDlg().DoModal(), kMessageNotShown);
  SetServerMode(false);

  Platform::TypeKey(VK_ESCAPE);
  EXPECT_EQ(Support::ExitCodeOf([&] { RetryAt(12004); }), kNetAbortExitCode);
}

TEST_F(LockWait, WhatABoxUncoveredIsErasedAtOnce) {
  int erasures = 0;
  const auto count = [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    erasures += message == WM_ERASEBKGND;
    return 1;
  };
  const HWND frame = Platform::MakeWindow({.rect = {0, 0, 90, 90}, .procedure = count});
  Platform::MakeWindow({.parent = frame, .style = WS_CHILD, .rect = {0, 0, 9, 9}, .procedure = count});
  Host::SetMainWindows(frame, nullptr);
  EXPECT_EQ(ConfirmAbortSorrelmarkDlg().DoModal(), kMessageNo);
  EXPECT_EQ(erasures, 2);
  Host::SetMainWindows(nullptr, nullptr);
  DestroyWindow(frame);
}

TEST_F(LockWait, AVanishedCompanyFileEndsTheProcess) {
  std::remove(Support::CompanyFilePath().c_str());
  WaitForFirstMessage();
  EXPECT_EQ(Support::ExitCodeOf([&] { RetryAt(12002); }), kNetAbortExitCode);
  EXPECT_THAT(boxes.Texts(), ElementsAre(HasSubstr(Support::CompanyFilePath())));
}

TEST(CIInitMod, GivesBtreekitItsCallbacks) {
  CIInitMod();
  EXPECT_EQ(CBTreeKitManager::GetNetworkLockingCallback(), NetworkLockingHandler);
  EXPECT_EQ(CBTreeKitManager::GetAmountKeyCallBack().flip, BalFlipPtr);
  EXPECT_EQ(CBTreeKitManager::GetLegacyAmountKeyCallBack().compare, BalComparePtrLegacy6Bytes);

  const auto compare = CBTreeKitManager::GetNoCaseKeyCallBack();
  const char* ascending[] = {"", "0", "9", "10", "10a", "99999999999999999999", "A", "inv9", "INV10", "invA"};
  for (const auto& a : ascending) {
    // The strings stand in ascending order, so their addresses within the array give the expected
    // sign: -1, 0 or 1. Digits count by value, so 9 sorts before 10, and the twenty nines, more
    // than 64 bits can hold, still sort after both.
    for (const auto& b : ascending) EXPECT_EQ(compare(a, b), (&a > &b) - (&a < &b)) << a << ' ' << b;
  }
  EXPECT_EQ(compare("Inv007", "INV7"), 0);
}

TEST(CleanNetAbort, EndsTheProcessWithoutCommittingOpenWork) {
  Support::CreateCompanyFile();
  Support::ChildProcess aborting([](const Support::Channel&) {
    const Support::OpenCompany company(kOpenShared, 2);
    Support::PutText(1, "committed");
    Support::GlobalTransaction open(Support::GlobalTransaction::kWrite);
    Support::PutText(2, "open");
    CleanNetAbort();
  });
  EXPECT_EQ(aborting.Wait(), kNetAbortExitCode);

  // Opened only after the child has ended, and under another user id, so that user 2 can be seen
  // to be detached. Text 1 was written before the transaction and survives; text 2 was written
  // inside it and is lost.
  const Support::OpenCompany company(kOpenShared, 1);
  EXPECT_EQ(Support::GetText(1), "committed");
  EXPECT_EQ(Support::GetText(2), "[21]");
  EXPECT_FALSE(BorrowedSession()->UserStillAttached(2, nullptr));
}

}  // namespace
