// The thread that may talk to the user: the one that called DebugInit, and until then none.
#pragma once

#include <atomic>

#include "vxplatform/process.h"

class MainThread {
 public:
  static void Become() { s_id = GetCurrentThreadId(); }
  static bool IsCurrent() { return s_id == GetCurrentThreadId(); }

 private:
  static constinit inline std::atomic<DWORD> s_id = 0;
};
