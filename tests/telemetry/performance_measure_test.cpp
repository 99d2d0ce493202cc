#include "vxtools/telemetry/performance_measure.h"

#include <thread>

#include "telemetry/telemetry_fixture.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/telemetry/performance_records.h"

namespace {

using namespace PerformanceMeasure;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class Measurement : public TelemetryTest {
 protected:
  void Start() {
    ModuleInit();
    TakeLog();
  }

  // Answers the lines logged for one event with a threshold of 1000 ms.
  std::vector<std::string> Time(unsigned busyMs, unsigned idleMs = 0,
                                ExpectingIdleTime expecting = kIdleTimeAllowed) {
    {
      ActiveEvent event;
      event.SetKey("E");
      event.SetComplaintThreshold(1000, expecting);
      clock.Advance(busyMs);
      if (idleMs) Idle(idleMs);
    }
    return TakeLog();
  }

  bool AlertsAbout(const char* key) {
    TakeLog();
    ActiveEvent().SetKey(key);
    return log.Has("Event " + std::string(key) + " fired during GLOBAL_LOCK, which is not allowed.");
  }
};

TEST_F(Measurement, IdleTimeIsTakenOutOfTheBusyTime) {
  Start();
  Host::NoteCompanyFileOpened("books", false);
  Idle(5000);
  EXPECT_THAT(Time(1000, 300), ElementsAre("Event:E; wall time: 1300.00 ms, busy: 1000.00 ms."));

  AboutToCloseCompanyFile();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Value("Param_elapsed_duration"), "1.300000");
  EXPECT_EQ(rows[0].Value("Param_system_duration"), "1.000000");
  EXPECT_EQ(rows[0].Value("Param_username"), "Admin");
  EXPECT_EQ(rows[0].Value("Param_cpu_id"), Platform::ComputerName());

  RecordPerformanceEvents::GetRecordPerformanceEventsInstance()->LogMessage("after the close");
  AboutToCloseCompanyFile();
  EXPECT_EQ(rows.at(1).Value("Param_username"), "");
}

TEST_F(Measurement, TheTwoComplaintsComeAloneOrJoined) {
  Start();
  const std::string slow =
      "Event E was longer than expected!  We expect no more than about 1000ms, but it took 2500ms.";
  const std::string idled = "was active during an idle loop (like a UI display), and shouldn't have been.";
  const auto timing = StartsWith("Event:E;");

  EXPECT_THAT(Time(2500, 50), ElementsAre(slow, timing));
  EXPECT_THAT(Time(10, 2, kNoIdleTime), ElementsAre(timing));
  EXPECT_THAT(Time(10, 3, kNoIdleTime), ElementsAre("Event E " + idled, timing));
  EXPECT_THAT(Time(2500, 3, kNoIdleTime), ElementsAre(slow + "  Also, it " + idled, timing));
  EXPECT_THAT(boxes.boxes, IsEmpty());
}

TEST_F(Measurement, GraveAlertsPopUpWhereThatIsAllowed) {
  SetIniValue("PERFORMANCE", "Popups", "1");
  Start();
  const auto popsUp = [&](unsigned busyMs) {
    boxes.boxes.clear();
    const size_t lines = Time(busyMs).size();
    EXPECT_EQ(lines + boxes.boxes.size(), 2u) << "an alert is logged or shown, never both";
    return !boxes.boxes.empty();
  };
  EXPECT_FALSE(popsUp(2000));
  {
    const SilencePerformanceAlerts silence;
    EXPECT_FALSE(popsUp(2001));
  }
  ASSERT_TRUE(popsUp(2001));
  EXPECT_THAT(boxes.boxes[0].text,
              testing::EndsWith("2001ms. Please report this to the performance team, along "
                                "with the steps to reproduce and your log file."));
  DoNotAllowPerformancePopups();
  EXPECT_FALSE(popsUp(2001));

  SetServerMode(true);
  Start();
  EXPECT_FALSE(popsUp(2001));
}

TEST_F(Measurement, OtherEventsAreForbiddenForAsLongAsANoIdleEventOrItsCopyLives) {
  Start();
  for (int round = 0; round < 2; ++round) {
    ActiveEvent assigned;
    {
      ActiveEvent lock;
      lock.SetComplaintThreshold(3000, kNoIdleTime);
      EXPECT_FALSE(AlertsAbout("Print")) << "an event without a key expects nothing";
      lock.SetKey("GLOBAL_LOCK");
      lock.SetComplaintThreshold(3000, kNoIdleTime);
      lock.SetComplaintThreshold(3000, kNoIdleTime);
      const ActiveEvent copy = lock;
      assigned = lock;
    }
    EXPECT_TRUE(AlertsAbout("Print %s"));
    EXPECT_TRUE(AlertsAbout("working"));
    EXPECT_FALSE(AlertsAbout(R"({"Task":"Working"})"));
    EXPECT_FALSE(AlertsAbout(R"({"Task":"TxList Create"})"));
    assigned = ActiveEvent();
    EXPECT_FALSE(AlertsAbout("Print"));
  }
}

TEST_F(Measurement, TheTimerFlushesOnlyWhenTheUserIsAway) {
  Start();
  Host::NoteCompanyFileOpened("books", false);
  Time(0);
  Idle(300'000);
  Platform::TypeKey('A');
  Idle(300'001);
  EXPECT_THAT(rows, IsEmpty());
  Idle(600'000);
  EXPECT_EQ(rows.size(), 1u);

  Time(0);
  Host::NoteCompanyFileClosed();
  Idle(600'000);
  Host::NoteCompanyFileOpened("books", false);
  Idle(600'000);
  EXPECT_EQ(rows.size(), 2u) << "without a file the timer keeps the records";
}

TEST_F(Measurement, TheUsersAbsenceIsMeasuredAcrossTheTickWrap) {
  clock.Advance((int64_t{1} << 32) - GetTickCount() - 650'000);
  Start();
  Host::NoteCompanyFileOpened("books", false);
  Time(0);
  Idle(300'000);
  Platform::TypeKey('A');
  Idle(300'001);
  EXPECT_THAT(rows, IsEmpty()) << "the user was away for only 300,000 ms";
  Idle(600'000);
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(Measurement, NothingIsMeasuredWhileOffOrOnAnotherThread) {
  EXPECT_THAT(Time(5000), IsEmpty());
  std::thread(ModuleInit).join();
  EXPECT_TRUE(log.HasFailedCheck("(pApp != NULL) && (pApp->m_hThread == GetCurrentThread())"));
  TakeLog();
  EXPECT_THAT(Time(5000), IsEmpty());

  Start();
  std::thread([&] { EXPECT_THAT(Time(5000), IsEmpty()); }).join();
  ModuleTerminate();
  EXPECT_THAT(Time(5000), IsEmpty());

  SetIniValue("PERFORMANCE", "Profile", "0");
  ModuleInit();
  EXPECT_THAT(TakeLog(), ElementsAre(StartsWith("LARGEADDRESSAWARE is on!; # of processors:")));
  EXPECT_THAT(Time(5000), IsEmpty());
  clock.Advance(600'000);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) << "no timer runs";
}

TEST_F(Measurement, WithoutItsHooksIdleTimeCountsAsBusy) {
  const HOOKPROC other = [](int, WPARAM, LPARAM) { return LRESULT{0}; };
  for (int i = 0; i < Platform::kMaxHooks; ++i)
    SetWindowsHookExA(WH_GETMESSAGE, other, nullptr, GetCurrentThreadId());
  ModuleInit();
  EXPECT_THAT(TakeLog(),
              ElementsAre("WatchEvents: SetWindowsHookEx(WH_FOREGROUNDIDLE) failed with 8.",
                          "WatchEvents: SetWindowsHookEx(WH_GETMESSAGE) failed with 8.", testing::_));
  EXPECT_THAT(Time(10, 300), ElementsAre("Event:E; wall time: 310.00 ms, busy: 310.00 ms."));
}

}  // namespace
