// The thread that may talk to the user: the one that called DebugInit, and until then none.
#pragma once

#include <atomic>
#include <thread>

class MainThread {
 public:
  static void Become() { s_id = std::this_thread::get_id(); }
  static bool IsCurrent() { return s_id == std::this_thread::get_id(); }

 private:
  static inline std::atomic<std::thread::id> s_id;
};
