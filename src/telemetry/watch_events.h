// Whether measurement is on, and how long the user-interface thread has waited for messages since.
#pragma once

#include <cstdint>

#include "vxplatform/desktop/message_queue.h"

namespace PerformanceMeasure {

// The performance counter.
int64_t Ticks();

class WatchEvents {
 public:
  static WatchEvents& Instance();

  // Switches measurement on and hooks the calling thread's queue, or undoes both. A hook that cannot be set
  // is logged, and measurement goes on without it.
  void StartStopEventHandlers(bool start);

  // False on any thread but the user interface's.
  bool IsMeasuring() const;

  // Closes a running idle span, so that none straddles the start or end of an event.
  void EndIdleSpan();
  int64_t IdleTicks() const { return m_idleTotal; }

 private:
  static LRESULT OnIdle(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT OnMessage(int code, WPARAM wParam, LPARAM lParam);

  HHOOK m_idleHook = nullptr;
  HHOOK m_messageHook = nullptr;
  int64_t m_idleTotal = 0;
  int64_t m_idleStart = 0;
  bool m_inIdle = false;
  bool m_profiling = false;
};

}  // namespace PerformanceMeasure
