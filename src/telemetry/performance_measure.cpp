/*
 * Times events on the main thread, splits their time into busy and idle, and queues the result for
 * storage. An ActiveEvent takes its start time when constructed, gets its name and idle baseline
 * from SetKey, and does its sums in the destructor. ModuleInit must come first, since it sets the
 * tick rate and turns measurement on through WatchEvents. Queued records are written when the user
 * has been away for a while or the company file is about to close.
 */
#include "vxtools/telemetry/performance_measure.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "core/ini_switch.h"
#include "telemetry/watch_events.h"
#include "vxbasekit/machine.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/telemetry/performance_records.h"

namespace PerformanceMeasure {
namespace {

constexpr UINT kFlushIntervalMs = 600'000;
constexpr DWORD kUserAwayMs = 300'000;
constexpr double kToleratedIdleMs = 2.0;
// An event that takes more than this many times what is expected of it is worth a box, not only a line.
constexpr uint64_t kGraveOverrun = 2;
constexpr uintptr_t kTwoGigabytes = 0x8000'0000;

UINT_PTR flushTimer = 0;
double ticksPerMillisecond = 0.0;
bool popupsAllowed = false;
// How many events currently forbid idle time. A count above zero is what SetKey treats as the
// global lock being held.
int noIdleTaskCount = 0;

bool IsMeasuring() { return WatchEvents::Instance().IsMeasuring(); }

RecordPerformanceEvents& Records() { return *RecordPerformanceEvents::GetRecordPerformanceEventsInstance(); }

double Milliseconds(int64_t ticks) { return static_cast<double>(ticks) / ticksPerMillisecond; }

namespace CompletedEvents {

void SaveAndClear() {
  // Does nothing once measurement is off, so AboutToCloseCompanyFile has to run before
  // ModuleTerminate if the queue is to be stored.
  if (IsMeasuring() && SystemIsOpen()) Records().WriteAllQueuedEvents();
}

void OutputOneEventToTheLog(const Util::TString& key, int64_t wallTicks, int64_t busyTicks) {
  const double wall = Milliseconds(wallTicks);
  const double busy = Milliseconds(busyTicks);
  VX_LOG("%s",
         fmt::format("Event:{}; wall time: {:.2f} ms, busy: {:.2f} ms.", key.View(), wall, busy).c_str());

  const int16_t user = GetCurrentUserID();
  // The name belongs to the recorder and not to the single record; it is read when a record is
  // written.
  Records().SetUserName(user != 0 ? VXGetUserName(user, kSearchAllUsers) : "");
  Records().RecordTiming(key, wall / 1000.0, busy / 1000.0);
}

}  // namespace CompletedEvents

void FlushIfUserIsAway(HWND, UINT, UINT_PTR, DWORD) {
  LASTINPUTINFO input;
  // The unsigned subtraction stays right when the tick count wraps around to zero. The timer fires
  // every ten minutes, and the queue is written only if the last input is then more than five
  // minutes old.
  if (GetLastInputInfo(&input) && GetTickCount() - input.dwTime > kUserAwayMs)
    CompletedEvents::SaveAndClear();
}

void RaiseAlert(const Util::TString& text, bool grave, const Util::SourceContext& where = VX_HERE) {
  if (grave && popupsAllowed && !SilencePerformanceAlerts::PleaseSilencePerformanceAlerts()) {
    const Util::TString request =
        text +
        " Please report this to the performance team, along with the steps to reproduce and your log file.";
    // The box runs a message loop of its own, so timers, hooks and other events can run before
    // this call returns.
    MessageBoxA(GetVXFrameWind(), request.c_str(), "Performance Alert",
                MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  } else {
    Util::Ops::MessageFunctor(Util::kLevelLog, Util::kEventLog, where)("%s", text.c_str());
  }
}

// What a write under the global lock may start without anybody being kept waiting for the user.
bool MayRunUnderGlobalLock(std::string_view key) {
  return Util::FindString(key, "TxList Create") != Util::kNotFound ||
         Util::FindString(key, "Working") != Util::kNotFound;
}

void LogMachine() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  VX_LOG("LARGEADDRESSAWARE is %s; # of processors:%d",
         system.lpMaximumApplicationAddress > kTwoGigabytes ? "on!" : "NOT on.",
         static_cast<int>(system.dwNumberOfProcessors));
}

}  // namespace

int SilencePerformanceAlerts::sSilencePerformanceAlerts = 0;

void ModuleInit() {
  // The hooks are set for the calling thread and the timer reports to its queue, so both depend on
  // this being the main thread.
  if (!VX_VERIFY_AS(Platform::IsMainThread(), "(pApp != NULL) && (pApp->m_hThread == GetCurrentThread())"))
    return;

  int64_t frequency;
  QueryPerformanceFrequency(&frequency);
  // Must precede the start of measurement, because Milliseconds divides by it and it is zero until
  // now.
  ticksPerMillisecond = static_cast<double>(frequency) / 1000.0;

  const bool profile = ReadIniSwitch("PERFORMANCE", "Profile", true);
  WatchEvents::Instance().StartStopEventHandlers(profile);
  popupsAllowed = !IsServerMode() && ReadIniSwitch("PERFORMANCE", "Popups", false);
  // Passing the old timer id makes a repeated call replace the timer instead of adding a second
  // one.
  if (profile) flushTimer = SetTimer(nullptr, flushTimer, kFlushIntervalMs, FlushIfUserIsAway);

  LogMachine();
  Records().SetUserName("");
  Records().SetMachineName(Util::GetMachineName());
}

void ModuleTerminate() {
  if (flushTimer != 0) KillTimer(nullptr, std::exchange(flushTimer, 0));
  WatchEvents::Instance().StartStopEventHandlers(false);
}

void AboutToCloseCompanyFile() {
  // The queue is written before the name is cleared, because records take the user name at the
  // time of writing.
  CompletedEvents::SaveAndClear();
  Records().SetUserName("");
}

void DoNotAllowPerformancePopups() { popupsAllowed = false; }

void ActiveEvent::IdleExpectation::Set(bool forbidsIdle) {
  // Counts changes, not calls: setting true, true, false adds one, nothing, then takes one away.
  // The shared count would drift if repeated calls were counted.
  if (std::exchange(m_forbidsIdle, forbidsIdle) != forbidsIdle) noIdleTaskCount += forbidsIdle ? 1 : -1;
}

ActiveEvent::ActiveEvent() : m_start(Ticks()) {}

ActiveEvent::~ActiveEvent() {
  if (m_key.IsEmpty() || !IsMeasuring()) return;

  WatchEvents& watch = WatchEvents::Instance();
  watch.EndIdleSpan();
  // Wall time and idle time are both fixed before any complaint, so the time an alert box stays
  // open is not part of the record. With 500 ms of wall time and 200 ms idle, 300 ms are busy.
  const int64_t wall = Ticks() - m_start;
  const int64_t idle = watch.IdleTicks() - m_idleAtKey;
  if (m_expectedMaximum != 0) ComplainIfNeeded(wall - idle, idle);
  CompletedEvents::OutputOneEventToTheLog(m_key, wall, wall - idle);
}

void ActiveEvent::SetKey(const Util::TString& key) {
  m_key = key;
  if (!IsMeasuring()) return;

  WatchEvents::Instance().EndIdleSpan();
  // An event that itself forbids idle time is exempt, as it contributes to the count.
  if (!m_idleExpectation.ForbidsIdle() && noIdleTaskCount > 0 && !MayRunUnderGlobalLock(key)) {
    RaiseAlert(Util::Format("Event %s fired during GLOBAL_LOCK, which is not allowed.", key.c_str()), true);
  }
  // Idle time before this point is not subtracted, so whatever passes between construction and
  // SetKey counts as busy.
  m_idleAtKey = WatchEvents::Instance().IdleTicks();
}

void ActiveEvent::SetComplaintThreshold(uint32_t milliseconds, ExpectingIdleTime expecting) {
  // Has an effect only after SetKey. A threshold of zero turns off both complaints, since the
  // destructor then skips ComplainIfNeeded.
  if (m_key.IsEmpty() || !IsMeasuring()) return;
  m_expectedMaximum = milliseconds;
  m_idleExpectation.Set(expecting == kNoIdleTime);
}

void ActiveEvent::ComplainIfNeeded(int64_t busyTicks, int64_t idleTicks) const {
  // The clamp keeps the conversion defined for a negative or very large duration.
  const auto busyMs = static_cast<uint32_t>(std::clamp<double>(Milliseconds(busyTicks), 0, UINT32_MAX));

  Util::TString text;
  if (busyMs > m_expectedMaximum) {
    text = Util::Format(
        "Event %s was longer than expected!  We expect no more than about %ums, but it took %ums.",
        m_key.c_str(), m_expectedMaximum, busyMs);
  }
  if (m_idleExpectation.ForbidsIdle() && Milliseconds(idleTicks) > kToleratedIdleMs) {
    text += text.IsEmpty() ? Util::Format("Event %s ", m_key.c_str()) : "  Also, it ";
    text += "was active during an idle loop (like a UI display), and shouldn't have been.";
  }
  // With 100 ms expected, 150 ms is only logged, while 250 ms may raise a box. An idle complaint
  // alone is not grave. The factor is 64 bits wide, so a large threshold does not wrap when
  // multiplied.
  if (!text.IsEmpty()) RaiseAlert(text, busyMs > m_expectedMaximum * kGraveOverrun);
}

}  // namespace PerformanceMeasure
