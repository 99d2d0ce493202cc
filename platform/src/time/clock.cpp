/*
 * Answers the time functions from one replaceable clock: the installed one, or the system's when
 * none is installed.
 */
#include "vxplatform/time/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Platform::Clock {
 public:
  int64_t UtcMicroseconds() override { return Now<std::chrono::system_clock>(); }
  int64_t SteadyMicroseconds() override { return Now<std::chrono::steady_clock>(); }
  void Sleep(DWORD milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 private:
  template <typename Source>
  static int64_t Now() {
    // Floor rounds down for times before the epoch too, where a plain cast would round towards
    // zero.
    return std::chrono::floor<std::chrono::microseconds>(Source::now().time_since_epoch()).count();
  }
};

constinit std::atomic<Platform::Clock*> installedClock = nullptr;

}  // namespace

Platform::Clock& Platform::CurrentClock() {
  static auto& systemClock = *new SystemClock;  // Destructors of statics still ask the time.
  Clock* installed = installedClock;
  return installed ? *installed : systemClock;
}

// Returns the clock it replaces, so a caller can put it back; null brings back the system clock.
// Nothing here deletes a clock.
Platform::Clock* Platform::SetClock(Clock* clock) { return installedClock.exchange(clock); }

// The cast wraps to 0 after 2^32 milliseconds, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(Platform::CurrentClock().SteadyMicroseconds() / 1000); }

BOOL QueryPerformanceCounter(int64_t* count) {
  *count = Platform::CurrentClock().SteadyMicroseconds();
  return TRUE;
}

BOOL QueryPerformanceFrequency(int64_t* countsPerSecond) {
  *countsPerSecond = 1'000'000;
  return TRUE;
}

void Sleep(DWORD milliseconds) { Platform::CurrentClock().Sleep(milliseconds); }
