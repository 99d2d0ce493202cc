/*
 * Adds up the time the main thread spends waiting for messages. The foreground idle hook opens a
 * span, and taking a message from the queue closes it, as does EndIdleSpan when an event starts or
 * ends. IdleTicks covers closed spans only, so callers close the running one before they read it.
 */
#include "telemetry/watch_events.h"

#include <utility>

#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxplatform/process.h"
#include "vxplatform/time/clock.h"

namespace PerformanceMeasure {
namespace {

void Install(HHOOK& hook, int kind, const char* kindName, HOOKPROC procedure) {
  // A hook already in place is kept, so repeated starts do not stack hooks.
  if (!hook) hook = SetWindowsHookExA(kind, procedure, nullptr, GetCurrentThreadId());
  if (!hook)
    VX_LOG("WatchEvents: SetWindowsHookEx(%s) failed with %d.", kindName, static_cast<int>(GetLastError()));
}

void Remove(HHOOK& hook) {
  if (hook) UnhookWindowsHookEx(std::exchange(hook, nullptr));
}

}  // namespace

int64_t Ticks() {
  int64_t ticks;
  QueryPerformanceCounter(&ticks);
  return ticks;
}

WatchEvents& WatchEvents::Instance() {
  static constinit WatchEvents instance;
  return instance;
}

void WatchEvents::StartStopEventHandlers(bool start) {
  // Must come before the flag changes: once measurement is off, EndIdleSpan does nothing and the
  // span would stay open.
  EndIdleSpan();
  m_profiling = start;
  if (start) {
    Install(m_idleHook, WH_FOREGROUNDIDLE, "WH_FOREGROUNDIDLE", OnIdle);
    Install(m_messageHook, WH_GETMESSAGE, "WH_GETMESSAGE", OnMessage);
  } else {
    Remove(m_idleHook);
    Remove(m_messageHook);
  }
}

bool WatchEvents::IsMeasuring() const { return Platform::IsMainThread() && m_profiling; }

void WatchEvents::EndIdleSpan() {
  if (IsMeasuring() && std::exchange(m_inIdle, false)) m_idleTotal += Ticks() - m_idleStart;
}

LRESULT WatchEvents::OnIdle(int code, WPARAM wParam, LPARAM lParam) {
  WatchEvents& self = Instance();
  // The hook can fire repeatedly during one wait; only the first call sets the start, or earlier
  // waiting would be lost.
  if (code == HC_ACTION && self.IsMeasuring() && !std::exchange(self.m_inIdle, true))
    self.m_idleStart = Ticks();
  return CallNextHookEx(self.m_idleHook, code, wParam, lParam);
}

LRESULT WatchEvents::OnMessage(int code, WPARAM wParam, LPARAM lParam) {
  WatchEvents& self = Instance();
  // A message that is merely peeked at stays in the queue and does not end the span.
  if (code == HC_ACTION && wParam == PM_REMOVE) self.EndIdleSpan();
  return CallNextHookEx(self.m_messageHook, code, wParam, lParam);
}

}  // namespace PerformanceMeasure
