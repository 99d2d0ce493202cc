// Timing of tasks and user actions on the user-interface thread.
//
// Each finished event is logged and queued as a performance record (performance_records.h) with its wall time
// and its busy time, which leaves out what the thread spent waiting for messages. Nothing is measured before
// ModuleInit, on other threads, or when [PERFORMANCE] Profile of the data ini file is 0.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxplatform/types.h"
#include "vxtools/export.h"

namespace PerformanceMeasure {

// Reads the switches, hooks the message queue and starts a timer that writes the queued records whenever the
// user has been away for five minutes.
VXTOOLS_API void ModuleInit();
VXTOOLS_API void ModuleTerminate();

// Writes the queued records while the company file is still open.
VXTOOLS_API void AboutToCloseCompanyFile();

// Alerts are log lines. With [PERFORMANCE] Popups on, the grave ones are message boxes instead, except on a
// server, after this call, and while a SilencePerformanceAlerts lives.
VXTOOLS_API void DoNotAllowPerformancePopups();

class VXTOOLS_API SilencePerformanceAlerts {
 public:
  SilencePerformanceAlerts() { ++sSilencePerformanceAlerts; }
  SilencePerformanceAlerts(const SilencePerformanceAlerts&) = delete;
  SilencePerformanceAlerts& operator=(const SilencePerformanceAlerts&) = delete;
  ~SilencePerformanceAlerts() { --sSilencePerformanceAlerts; }

  static bool PleaseSilencePerformanceAlerts() { return sSilencePerformanceAlerts != 0; }

 private:
  static int sSilencePerformanceAlerts;
};

enum ExpectingIdleTime : int32_t {
  kIdleTimeAllowed = 0,

  // The event must not wait for the user, and no other event may start while it runs.
  kNoIdleTime = 1,
};

// Times its own life. It reports nothing unless it has been given a key.
class VXTOOLS_API ActiveEvent {
 public:
  ActiveEvent();
  ActiveEvent(const ActiveEvent&) = default;
  ActiveEvent& operator=(const ActiveEvent&) = default;
  ~ActiveEvent();

  // Names the event. Idle time is taken out from here on.
  void SetKey(const Util::TString& key);

  // Asks for an alert when the event is busy for more than `milliseconds`, or idles against its expectation;
  // with 0 there is neither. Does nothing before the event has a key.
  void SetComplaintThreshold(uint32_t milliseconds, ExpectingIdleTime expecting);

 private:
  // Counts the live events that expect no idle time, however they are copied.
  class VXTOOLS_API IdleExpectation {
   public:
    IdleExpectation() = default;
    IdleExpectation(const IdleExpectation& other) { Set(other.m_forbidsIdle); }
    IdleExpectation& operator=(const IdleExpectation& other) {
      Set(other.m_forbidsIdle);
      return *this;
    }
    ~IdleExpectation() { Set(false); }

    void Set(bool forbidsIdle);
    bool ForbidsIdle() const { return m_forbidsIdle; }

   private:
    bool m_forbidsIdle = false;
  };

  void ComplainIfNeeded(int64_t busyTicks, int64_t idleTicks) const;

  int64_t m_start;
  int64_t m_idleAtKey = 0;
  Util::TString m_key;
  uint32_t m_expectedMaximum = 0;
  IdleExpectation m_idleExpectation;
};

}  // namespace PerformanceMeasure
