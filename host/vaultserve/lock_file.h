// Locks on the byte ranges of a file.
//
// They belong to this object, not to the process, so two objects in one process exclude each other; and the
// system takes them back when the process dies, however it dies.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Vaultserve {

class LockFile {
 public:
  struct Range {
    int64_t start;
    int64_t length = 1;
  };
  enum class Sharing { kShared, kExclusive };

  LockFile() = default;
  ~LockFile() { Close(); }

  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Opens a file that exists, for locks of either kind. Fails where the file may not be written.
  bool OpenToLock(const std::string& path);

  // Opens a file that exists, for shared locks only.
  bool OpenToShare(const std::string& path);

  // Lets go of every lock. Closing a descriptor also ends every POSIX lock that this process holds on the
  // file, SQLite's among them (file_guard.h says what comes of that).
  void Close();

  bool IsOpen() const { return m_descriptor >= 0; }

  // Either replaces the lock that this object has on the range.
  bool TryLock(Range range, Sharing sharing);

  // Tries for an exclusive lock until it is ours or `patience` has passed. Anyone who may read the file can
  // hold a lock on any of its bytes for as long as they like, so no wait may be longer.
  bool WaitForLock(Range range, std::chrono::milliseconds patience);

  bool Unlock(Range range);

  // A range that somebody else has locked within `range`.
  std::optional<Range> FindLock(Range range) const;

  // Whether somebody else holds an exclusive lock on the one byte at `start`. Only a process that may write
  // the file can take one, whereas a shared lock proves only that somebody could read it.
  bool IsLockedExclusively(int64_t start) const;

  // Whether the file that this object has open is still the one at `path`.
  bool IsStillAt(const std::string& path) const;

 private:
  int m_descriptor = -1;
};

// Opens a file for reading and writing. If it is missing it is created with exactly `permissions`, so that
// everybody who may write a company file may write the files beside it. Negative on failure.
int OpenOrCreate(const std::string& path, mode_t permissions);

}  // namespace Vaultserve
