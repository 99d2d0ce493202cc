#include <gmock/gmock.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <numeric>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxbasekit/profile.h"
#include "vxhost/choicebox.h"
#include "vxhost/panelkit.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/transactions/contention_simulator.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Manager = TransactionManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Each test runs as user 2 of a shared company. WaitForMaria adds the rival, user 3, for the tests
// that need a wait.
class GlobalWriteLockTest : public testing::Test {
 protected:
  // Has Maria hold the lock for so long, and answers each change of the screen with its time.
  std::map<int64_t, std::string> WaitForMaria(int64_t milliseconds, std::vector<int64_t> escapeAt = {}) {
    // Maria's lock is taken before BeginTransaction is called, so that call has to wait, and its
    // sleeps drive the hook below. The answer has one entry for each change of the screen, keyed
    // by time, and none for a sleep that changed nothing.
    Host::AddUser(3, "Maria");
    const auto maria = Support::ConnectAs(3);
    uint32_t id = 3;
    EXPECT_TRUE(maria->GetSource()->LockForWriting(&id).Succeeded());

    std::map<int64_t, std::string> changes;
    std::string last;
    // The hook acts while BeginTransaction is still waiting. Nothing else here can release Maria's
    // lock, so without it the call would have nothing to wait for but the lock's own limits.
    clock.afterSleep = [&] {
      const int64_t now = clock.sleptMilliseconds;
      std::string shown = Host::IsWaitCursorShown() ? "cursor" : "";
      for (const auto& message : Host::ShownProgressMessages()) shown += '|' + message.text;
      // What is on the screen after a sleep was put there before it, so a change is dated to the
      // start of the sleep, 250 ms back: a cursor first seen at 2250 is entered under 2000.
      if (shown != last) changes[now - 250] = last = shown;
      // Times are matched exactly, so an entry of escapeAt must be a total that the sleeps reach,
      // such as 6000 with sleeps of 250 ms.
      if (std::ranges::count(escapeAt, now)) Platform::TypeKey(VK_ESCAPE);
      if (now >= milliseconds) maria->GetSource()->UnlockForWriting(id);
    };
    EXPECT_EQ(Manager::BeginTransaction(), 0);
    // The feedback must be gone once the lock is held, not only when the transaction ends.
    EXPECT_FALSE(Host::IsWaitCursorShown());
    EXPECT_TRUE(Host::ShownProgressMessages().empty());
    Manager::EndTransaction();
    return changes;
  }

  // The lock outlives this call, so the caller has to pair it with ReleaseGlobalWriteLock.
  static LockReturnInfoType Acquire() {
    LockReturnInfoType info;
    Manager::AcquireGlobalWriteLock(&info);
    return info;
  }

  // Sets a simulator switch so that the next question sees it.
  void Simulate(const char* key, const char* value) {
    _UtilWritePrivateProfileString("ContentionSimulator", key, value, GetVXDataIniFileName());
    // Moving the clock on a second before stamping the file gives two switches set in a row
    // different modification times, so a reader that goes by the file's time can tell that it has
    // changed.
    clock.Advance(1000);
    const utimbuf stamp = {Platform::UtcSeconds(), Platform::UtcSeconds()};
    utime(GetVXDataIniFileName(), &stamp);
  }

  // Members are built in this order and destroyed in reverse, so the clock and the recorders are
  // in place before the company opens and still there while it closes.
  Support::FakeClock clock;
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  Support::OpenCompany company{kOpenShared, 2};
};

// ElementsAre demands these four changes and no others, so the test also fails if a message
// flickers or comes twice. The map sorts by time, which makes the order of the stages part of the
// check.
TEST_F(GlobalWriteLockTest, FeedbackGrowsWithTheWaitAndNamesTheHolder) {
  EXPECT_THAT(WaitForMaria(200'000),
              ElementsAre(Pair(2000, "cursor"), Pair(5000, HasSubstr("cursor|")),
                          Pair(30'000, HasSubstr("cursor|Waiting for Maria")),
                          Pair(120'000, HasSubstr("cursor|The company file has been in use by Maria"))));
}

// The wait of 40 seconds passes the marks at which an ordinary user sees the cursor, the message
// and Maria's name, and the Esc at 6000 comes late enough to count. Still neither feedback nor a
// question may appear.
TEST_F(GlobalWriteLockTest, AnIntegratedApplicationWaitsInSilence) {
  Host::SetSdkClient(true);
  EXPECT_TRUE(WaitForMaria(40'000, {6000}).empty());
  EXPECT_TRUE(screen.boxes.empty());
}

// Esc at 3000 comes too early and raises no box. At 6000 the question is answered with IDNO and
// the wait goes on; at 9000 IDYES ends the process. Two boxes and 9000 ms slept are therefore
// exact, well before Maria would let go at 60,000.
TEST_F(GlobalWriteLockTest, EscOffersToQuitOnlyAfterFiveSeconds) {
  screen.answers = {IDNO, IDYES};
  EXPECT_EQ(Support::ExitCodeOf([&] { WaitForMaria(60'000, {3000, 6000, 9000}); }), kNetAbortExitCode);
  EXPECT_EQ(screen.boxes.size(), 2u);
  EXPECT_EQ(clock.sleptMilliseconds, 9000);
}

// Only the first Acquire reports the holder's number, 2; the nested one reports kNoOtherUser. Of
// the three releases the second brings the count to zero and is the one the callback hears, while
// the third has nothing left to release and must stay silent.
TEST_F(GlobalWriteLockTest, IsCountedAndTheHostHearsOnlyOfTheFirstAndTheLast) {
  // Being static, the list can be used by the callback without a capture.
  static std::vector<GlobalLockAction> heard;
  Manager::SetGlobalLockCallback([](GlobalLockAction action) { heard.push_back(action); });
  EXPECT_EQ(Acquire().lockValue, 2);
  EXPECT_EQ(Acquire().lockValue, kNoOtherUser);
  Manager::ReleaseGlobalWriteLock();
  EXPECT_THAT(heard, ElementsAre(kGlobalLockAcquired));
  Manager::ReleaseGlobalWriteLock();
  Manager::ReleaseGlobalWriteLock();
  EXPECT_THAT(heard, ElementsAre(kGlobalLockAcquired, kGlobalLockReleased));
}

TEST_F(GlobalWriteLockTest, TheSimulatorLetsEveryNthAttemptThrough) {
  // Writes '-' for an attempt that the simulator refused and '+' for one it let through. Releasing
  // after each attempt keeps the next from being a nested acquisition, which would not have to
  // compete for the lock.
  const auto attempts = [](int count) {
    std::string results;
    while (count-- > 0) {
      results += Acquire().lockValue == ContentionSimulator::kFakeHolder ? '-' : '+';
      Manager::ReleaseGlobalWriteLock();
    }
    return results;
  };
  // Read before the simulator is switched on, to pin the ordinary retry count; the delay of 1 ms
  // further down belongs to the simulated state.
  EXPECT_EQ(CInternalLock::GetInternalLockRetryCount(), 120);
  Simulate("GlobalLockTest", "yes");
  // Without a cycle of its own in the ini file, the simulator lets every fifth attempt pass. A
  // cycle of 0, set below, refuses none.
  EXPECT_EQ(attempts(10), "----+----+");
  EXPECT_EQ(CInternalLock::GetInternalLockDelayMs(), 1);
  Simulate("GlobalLockRetryCycle", "0");
  EXPECT_EQ(attempts(2), "++");
}

// The expected "nyny" reads: suppressed in round 0, contended in round 1 as the first unsuppressed
// call from this place, let through in round 2 because the place is now known, and contended again
// after the loop, where the call comes from a different place. So a suppressed question does not
// use up a code path's one contention.
TEST_F(GlobalWriteLockTest, TheSimulatorContendsEachCodePathOnceUnlessSuppressed) {
  std::string results;
  const auto ask = [&] { results += ContentionSimulator::ShouldSimulateContention("0A", 1, 0) ? 'y' : 'n'; };
  // The loop matters: all three rounds ask from one call site and so share a call stack. Three
  // calls written out would count as three paths.
  for (int round = 0; round < 3; ++round) {
    if (round == 0) ContentionSimulator::HoldAndSuppress(ContentionSimulator::kInternalWriteChokePoint);
    ask();
    ContentionSimulator::ReleaseAndUnSuppress(ContentionSimulator::kInternalWriteChokePoint);
  }
  ask();
  EXPECT_EQ(results, "nyny");

  char small[20];
  ASSERT_TRUE(ContentionSimulator::CaptureCallStack(small, sizeof small, 60));
  // The buffer is far too small for a whole stack. The pattern must match the full text, so it has
  // to end with a comma after a complete entry, never in the middle of an address.
  EXPECT_THAT(small, testing::MatchesRegex("( *[0-9a-f]+,)+"));
}

TEST_F(GlobalWriteLockTest, LockingInsideASnapshotDumpsTheLastEvents) {
  // The tracking switches have to be in the debug ini file before the first ReadBracket, which is
  // where tracking looks for its buffer.
  _UtilWritePrivateProfileString("Debugging", "ExtremeLockTracking", "Y", GetVXDebugIniFileName());
  _UtilWritePrivateProfileString("Debugging", "XLTVerbose", "1", GetVXDebugIniFileName());
  {
    const Support::FailingAllocations noMemory;
    // An unnamed ReadBracket opens and closes at once, giving two events; the named snapshot
    // further down stays open to the end of the test.
    ReadBracket();
  }
  EXPECT_EQ(log.Count("Could not allocate memory buffer"), 1);
  clock.Advance(60'001);
  // Events are numbered from 0. These 19 brackets make 0 to 37, the snapshot is 38 and the global
  // lock 39, so a dump of the last 32 starts at 8, an opening, as the expected lines show.
  for (int i = 0; i < 19; ++i) ReadBracket();
  // 3,723,004 ms is 1 hour, 2 minutes, 3 seconds and 4 ms, the time the dump must show for the
  // lock. The minute passed earlier is not in it.
  clock.Advance(3'723'004);

  const ReadBracket snapshot;
  EXPECT_EQ(Acquire().lockStatus, RECORD_LOCKED);
  Manager::ReleaseGlobalWriteLock();
  EXPECT_EQ(log.Count("XLT: "), 2);
  EXPECT_EQ(log.Count("XLTLog "), 32);
  EXPECT_TRUE(log.Has("XLTLog   0 of  32::        6        8  0h.00m.00.000s 0.000.000     Aq Sna "));
  EXPECT_TRUE(
      log.Has("XLTLog  31 of  32::       21       39  1h.02m.03.004s 0.000.000     Aq GWr LckCou: 0 assENA   "
              "    0  1 dfNOT   0 STK:"));
  EXPECT_TRUE(log.Has("051012QTZ in multi-user locking code acquiring the GlobalWriteLock."));
}

}  // namespace

namespace {

TEST_F(GlobalWriteLockTest, LockTrackingTimesAndRereadsItsSwitchesAcrossTheTickWrap) {
  _UtilWritePrivateProfileString("Debugging", "ExtremeLockTracking", "Y", GetVXDebugIniFileName());
  _UtilWritePrivateProfileString("Debugging", "XLTVerbose", "2", GetVXDebugIniFileName());
  // Leaves the 32-bit tick count 1000 ms short of its wrap, so the advance of 3500 below crosses
  // it. A plain comparison of tick values would then see time run backwards.
  clock.Advance((int64_t{1} << 32) - GetTickCount() - 1000);
  ReadBracket();
  _UtilWritePrivateProfileString("Debugging", "XLTVerbose", "0", GetVXDebugIniFileName());
  // Verbose is already "0" in the file, yet this bracket is still logged, since only 3500 ms have
  // gone by. After 1501 more, 5001 in all, the new value is in force and the third bracket adds no
  // line.
  clock.Advance(3'500);
  ReadBracket();
  clock.Advance(1'501);
  ReadBracket();

  std::vector<std::string> times;
  for (const Util::Event& event : log.events) {
    const std::string_view text = event.text.View();
    // The 16 characters from column 22 are the time, padded on the left, as in "  0h.00m.03.500s".
    if (text.starts_with("XLT: ")) times.emplace_back(text.substr(22, 16));
  }
  EXPECT_THAT(times,
              ElementsAre("  0h.00m.00.000s", "  0h.00m.00.000s", "  0h.00m.03.500s", "  0h.00m.03.500s"));
}

}  // namespace

// ---- Users in processes of their own, who save into one shared file

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long each round of writers saves: two seconds, or as many as VX_SAVING_SECONDS says.
SteadyClock::duration SavingTime() {
  const char* seconds = std::getenv("VX_SAVING_SECONDS");
  // Text that is not a number makes atoi answer 0, and the writers then save nothing.
  return std::chrono::seconds(seconds ? std::atoi(seconds) : 2);
}

// Each of `writers` users saves small transactions in a loop for `span`, and is counted its commits.
std::vector<int64_t> CommitsOfWriters(int16_t writers, SteadyClock::duration span) {
  // Elements of a list stay where they are as others are added, so a running child's object is
  // never moved.
  std::list<Support::ChildProcess> users;
  for (int16_t id = 1; id <= writers; ++id) {
    users.emplace_back([id, span](const Support::Channel& parent) {
      const Support::OpenCompany company(kOpenShared, id);
      // Reports that the company is open and then waits for the start signal, so that the time
      // taken to open the file is not counted as saving time.
      parent.Send();
      parent.Receive();
      int64_t commits = 0;
      for (const auto end = SteadyClock::now() + span; SteadyClock::now() < end;) {
        // Leaving the lambda here skips the Send of the count; the parent then enters -1 for this
        // writer.
        ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
        // Each writer has a record of its own, so the writers compete for the lock and not for a
        // record.
        Support::PutText(id, std::to_string(commits));
        if (Manager::EndTransaction() == kTransactionOk) ++commits;
      }
      parent.Send(commits);
    });
  }
  // All must have reported before any is started. Merging the two loops would give the first
  // writer a head start.
  for (Support::ChildProcess& user : users) user.Receive();
  for (Support::ChildProcess& user : users) user.Send();
  std::vector<int64_t> commits;
  for (Support::ChildProcess& user : users) commits.push_back(user.Receive().value_or(-1));
  return commits;
}

TEST(SavingSideBySide, NoWriterIsStarvedAndTogetherTheyKeepUpWithOneAlone) {
  Support::CreateCompanyFile();
  // Alone and side by side by turns, so that a change in the machine's load weighs on both alike.
  constexpr int kTurns = 2;
  int64_t alone = 0;
  std::vector<int64_t> three(3);
  for (int turn = 0; turn < kTurns; ++turn) {
    // Each side gets the same total time, since the span is divided by the number of turns and the
    // results of the turns are added up.
    alone += CommitsOfWriters(1, SavingTime() / kTurns).front();
    const std::vector<int64_t> commits = CommitsOfWriters(3, SavingTime() / kTurns);
    std::ranges::transform(three, commits, three.begin(), std::plus<>());
  }
  const int64_t together = std::accumulate(three.begin(), three.end(), int64_t{0});
  std::printf("commits: alone %lld, three side by side %lld + %lld + %lld\n", static_cast<long long>(alone),
              static_cast<long long>(three[0]), static_cast<long long>(three[1]),
              static_cast<long long>(three[2]));

  // Far looser than the aim of a fifth each and half of one alone, so that a busy or instrumented machine
  // does not fail it: what it must catch is a writer left out, or a hand-over that costs a waiter's sleep
  // (that would leave the three a few dozen commits against thousands). Their speed is measured, not tested.
  for (const int64_t commits : three) EXPECT_GE(commits * 10, together);
  // Multiplying avoids fractions: with 3,000 commits alone, the three together need 60, and with
  // 3,000 together each needs 300.
  EXPECT_GE(together * 50, alone);
}

// Adds `who` to the text of record 1.
void Sign(char who) {
  // Must run inside a write transaction, as it reads the text and writes it back. A record not yet
  // written shows a text starting with '[', which is dropped, so the first signature stands alone:
  // "[21]" becomes "H", then "H3".
  const std::string before = Support::GetText(1);
  Support::PutText(1, (before.starts_with('[') ? "" : before) + who);
}

// An ASSERT leaves only this function, so the caller goes on after a failure.
void SaveInTurn(char who) {
  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  Sign(who);
  ASSERT_EQ(Manager::EndTransaction(), kTransactionOk);
}

// The parameter says whether the first waiter is killed while it waits.
class SavingInTurn : public testing::TestWithParam<bool> {};

// The holder saves twice, the second time straight after the first; meanwhile two others have asked, one
// after the other, and the first of them may die while it waits.
TEST_P(SavingInTurn, TheLockGoesInTheOrderOfAskingAndPastTheDead) {
  const bool firstWaiterDies = GetParam();
  Support::CreateCompanyFile();
  Support::ChildProcess holder([](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, 2);
    ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
    // Sent with the lock already held, so the waiters started afterwards are bound to queue.
    parent.Send();
    parent.Receive();
    Sign('H');
    ASSERT_EQ(Manager::EndTransaction(), kTransactionOk);
    // Asks again at once, ahead of any waiter's next look. The 'H' must still land last, behind
    // those who asked earlier.
    SaveInTurn('H');
  });
  const auto waiter = [](int16_t id) {
    return [id](const Support::Channel& parent) {
      const Support::OpenCompany company(kOpenShared, id);
      // Sent before the lock is asked for, because the child cannot report while it is waiting.
      // Hence the parent's pauses, which give the request time to be made.
      parent.Send();
      SaveInTurn(static_cast<char>('0' + id));
    };
  };
  holder.Receive();
  Support::ChildProcess first(waiter(3));
  first.Receive();
  Sleep(1000);  // Long enough to have asked twice.
  Support::ChildProcess second(waiter(4));
  second.Receive();
  Sleep(1000);
  // Killed while the holder still has the lock, so its place in the queue is left behind for the
  // hand-over to skip.
  if (firstWaiterDies) first.Kill();

  holder.Send();
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);
  // A child ended by a signal is reported as 128 plus the signal's number.
  EXPECT_EQ(first.Wait(), firstWaiterDies ? 128 + SIGKILL : 0);
  const Support::OpenCompany company;
  EXPECT_EQ(Support::GetText(1), firstWaiterDies ? "H4H" : "H34H");
}

INSTANTIATE_TEST_SUITE_P(, SavingInTurn, testing::Bool());

}  // namespace
