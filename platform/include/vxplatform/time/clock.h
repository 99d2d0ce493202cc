// Time and waiting. Everything that the library knows of time comes from one replaceable clock.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

// Milliseconds of the steady clock. The count wraps at 32 bits, so compare differences, never the counts.
VXPLATFORM_API DWORD GetTickCount();

// The steady clock in finer units, and how many of them make a second.
VXPLATFORM_API BOOL QueryPerformanceCounter(int64_t* count);
VXPLATFORM_API BOOL QueryPerformanceFrequency(int64_t* countsPerSecond);

VXPLATFORM_API void Sleep(DWORD milliseconds);

namespace Platform {

// A source of time. Any thread may call it.
class VXPLATFORM_API Clock {
 public:
  virtual ~Clock() = default;

  // Since 1970-01-01 UTC. Jumps when the machine's time is set.
  virtual int64_t UtcMicroseconds() = 0;
  // Since some fixed moment. Never goes back.
  virtual int64_t SteadyMicroseconds() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
};

VXPLATFORM_API Clock& CurrentClock();

// Installs `clock`, which stays the caller's, and answers the one installed before. Null is the system's.
VXPLATFORM_API Clock* SetClock(Clock* clock);

// Whole seconds since 1970-01-01 UTC by the current clock.
inline int64_t UtcSeconds() { return CurrentClock().UtcMicroseconds() / 1'000'000; }

}  // namespace Platform
