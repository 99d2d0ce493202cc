// Somebody who may read a file and is none of its users: another process that, once told to, holds a shared
// lock on some of its bytes, as anybody who may open the file can.
#pragma once

#include <cstdint>
#include <string>

#include "support/child_process.h"

namespace Support {

class StrangersLock {
 public:
  // Starts the process, which opens `path` for reading only. Nothing is locked until Lock.
  StrangersLock(const std::string& path, int64_t start, int64_t length = 1);
  ~StrangersLock() { LetGo(); }

  StrangersLock(const StrangersLock&) = delete;
  StrangersLock& operator=(const StrangersLock&) = delete;

  // Takes the lock on `length` bytes from `start`; false where the process could not have it.
  bool Lock();
  // Lets go of the lock, taking it first if it never was, and ends the process. Only the first call counts.
  void LetGo();

 private:
  ChildProcess m_process;
  bool m_isLocked = false;
  bool m_isDone = false;
};

}  // namespace Support
