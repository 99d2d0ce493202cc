#include <gmock/gmock.h>
#include <utime.h>

#include <map>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxhost/choicebox.h"
#include "vxhost/panelkit.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/transactions/contention_simulator.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Manager = TransactionManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class GlobalWriteLockTest : public testing::Test {
 protected:
  // Has Maria hold the lock for so long, and answers each change of the screen with its time.
  std::map<int64_t, std::string> WaitForMaria(int64_t milliseconds, std::vector<int64_t> escapeAt = {}) {
    const auto maria = Support::ConnectAs(3);
    Host::AddUser(3, "Maria");
    uint32_t id = 3;
    EXPECT_TRUE(maria->GetSource()->LockForWriting(&id).Succeeded());

    std::map<int64_t, std::string> changes;
    std::string last;
    clock.afterSleep = [&] {
      const int64_t now = clock.sleptMilliseconds;
      std::string shown = Host::IsWaitCursorShown() ? "cursor" : "";
      for (const auto& message : Host::ShownProgressMessages()) shown += '|' + message.text;
      if (shown != last) changes[now - 250] = last = shown;
      if (std::ranges::count(escapeAt, now)) Platform::TypeKey(VK_ESCAPE);
      if (now >= milliseconds) maria->GetSource()->UnlockForWriting(id);
    };
    EXPECT_EQ(Manager::BeginTransaction(), 0);
    EXPECT_FALSE(Host::IsWaitCursorShown());
    EXPECT_TRUE(Host::ShownProgressMessages().empty());
    Manager::EndTransaction();
    return changes;
  }

  static LockReturnInfoType Acquire() {
    LockReturnInfoType info;
    Manager::AcquireGlobalWriteLock(&info);
    return info;
  }

  // Sets a simulator switch so that the next question sees it.
  void Simulate(const char* key, const char* value) {
    _UtilWritePrivateProfileString("ContentionSimulator", key, value, GetVXDataIniFileName());
    clock.Advance(1000);
    const utimbuf stamp = {Platform::UtcSeconds(), Platform::UtcSeconds()};
    utime(GetVXDataIniFileName(), &stamp);
  }

  Support::FakeClock clock;
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  Support::OpenCompany company{kOpenShared, 2};
};

TEST_F(GlobalWriteLockTest, FeedbackGrowsWithTheWaitAndNamesTheHolder) {
  EXPECT_THAT(WaitForMaria(200'000),
              ElementsAre(Pair(2000, "cursor"), Pair(5000, HasSubstr("cursor|")),
                          Pair(30'000, HasSubstr("cursor|Waiting for Maria")),
                          Pair(120'000, HasSubstr("cursor|The company file has been in use by Maria"))));
}

TEST_F(GlobalWriteLockTest, AnIntegratedApplicationWaitsInSilence) {
  Host::SetSdkClient(true);
  EXPECT_TRUE(WaitForMaria(40'000, {6000}).empty());
  EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(GlobalWriteLockTest, EscOffersToQuitOnlyAfterFiveSeconds) {
  screen.answers = {IDNO, IDYES};
  EXPECT_EQ(Support::ExitCodeOf([&] { WaitForMaria(60'000, {3000, 6000, 9000}); }), kNetAbortExitCode);
  EXPECT_EQ(screen.boxes.size(), 2u);
  EXPECT_EQ(clock.sleptMilliseconds, 9000);
}

TEST_F(GlobalWriteLockTest, IsCountedAndTheHostHearsOnlyOfTheFirstAndTheLast) {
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
  const auto attempts = [](int count) {
    std::string results;
    while (count-- > 0) {
      results += Acquire().lockValue == ContentionSimulator::kFakeHolder ? '-' : '+';
      Manager::ReleaseGlobalWriteLock();
    }
    return results;
  };
  EXPECT_EQ(CInternalLock::GetInternalLockRetryCount(), 120);
  Simulate("GlobalLockTest", "yes");
  EXPECT_EQ(attempts(10), "----+----+");
  EXPECT_EQ(CInternalLock::GetInternalLockDelayMs(), 1);
  Simulate("GlobalLockRetryCycle", "0");
  EXPECT_EQ(attempts(2), "++");
}

TEST_F(GlobalWriteLockTest, TheSimulatorContendsEachCodePathOnceUnlessSuppressed) {
  std::string results;
  const auto ask = [&] { results += ContentionSimulator::ShouldSimulateContention("0A", 1, 0) ? 'y' : 'n'; };
  for (int round = 0; round < 3; ++round) {
    if (round == 0) ContentionSimulator::HoldAndSuppress(ContentionSimulator::kInternalWriteChokePoint);
    ask();
    ContentionSimulator::ReleaseAndUnSuppress(ContentionSimulator::kInternalWriteChokePoint);
  }
  ask();
  EXPECT_EQ(results, "nyny");

  char small[20];
  ASSERT_TRUE(ContentionSimulator::CaptureCallStack(small, sizeof small, 60));
  EXPECT_THAT(small, testing::MatchesRegex("( *[0-9a-f]+,)+"));
}

TEST_F(GlobalWriteLockTest, LockingInsideASnapshotDumpsTheLastEvents) {
  _UtilWritePrivateProfileString("Debugging", "ExtremeLockTracking", "Y", GetVXDebugIniFileName());
  _UtilWritePrivateProfileString("Debugging", "XLTVerbose", "1", GetVXDebugIniFileName());
  {
    const Support::FailingAllocations noMemory;
    ReadBracket();
  }
  EXPECT_EQ(log.Count("Could not allocate memory buffer"), 1);
  clock.Advance(60'001);
  for (int i = 0; i < 19; ++i) ReadBracket();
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
  clock.Advance((int64_t{1} << 32) - GetTickCount() - 1000);
  ReadBracket();
  _UtilWritePrivateProfileString("Debugging", "XLTVerbose", "0", GetVXDebugIniFileName());
  clock.Advance(3'500);
  ReadBracket();
  clock.Advance(1'501);
  ReadBracket();

  std::vector<std::string> times;
  for (const Util::Event& event : log.events) {
    const std::string_view text = event.text.View();
    if (text.starts_with("XLT: ")) times.emplace_back(text.substr(22, 16));
  }
  EXPECT_THAT(times,
              ElementsAre("  0h.00m.00.000s", "  0h.00m.00.000s", "  0h.00m.03.500s", "  0h.00m.03.500s"));
}

}  // namespace
