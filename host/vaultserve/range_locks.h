// Locks on the byte ranges of one open file, through a descriptor of its own, which also reads the file and
// tells what it is.
//
// They belong to this object, not to the process, so two objects in one process exclude each other; and the
// system takes them back when the process dies, however it dies.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Vaultserve {

class RangeLocks {
 public:
  struct Range {
    int64_t start;
    int64_t length = 1;
  };
  enum class Sharing { kShared, kExclusive };

  RangeLocks() = default;
  ~RangeLocks() { Close(); }

  RangeLocks(const RangeLocks&) = delete;
  RangeLocks& operator=(const RangeLocks&) = delete;

  // Opens a file that exists, for locks of either kind. Fails where the file may not be written. Neither
  // waits for a writer, as opening a pipe would.
  bool OpenToLock(const std::string& path);

  // Opens a file that exists, for shared locks only.
  bool OpenToShare(const std::string& path);

  // Lets go of every lock. Closing a descriptor also ends every POSIX lock that this process holds on the
  // file, SQLite's among them, so a file that SQLite has open is closed only after it.
  void Close();

  bool IsOpen() const { return m_descriptor >= 0; }

  // What the system knows of the open file; nothing when it cannot tell.
  std::optional<struct stat> Status() const;

  // As many bytes from `offset` as the file has, up to `size`; nothing when reading fails.
  std::optional<size_t> Read(uint64_t offset, void* into, size_t size) const;

  // Either replaces the lock that this object has on the range.
  bool TryLock(Range range, Sharing sharing);

  // Tries for an exclusive lock until it is ours or `patience` has passed. Anyone who may read the file can
  // hold a lock on any of its bytes for as long as they like, so no wait may be longer.
  bool WaitForLock(Range range, std::chrono::milliseconds patience);

  bool Unlock(Range range);

  // A range that somebody else has locked within `range`.
  std::optional<Range> FindLock(Range range) const;
  // A range within `range` that somebody else has locked exclusively, which only one who may write the file
  // can do.
  std::optional<Range> FindExclusiveLock(Range range) const;

  // Whether somebody else holds an exclusive lock on the one byte at `start`. Only a process that may write
  // the file can take one, whereas a shared lock proves only that somebody could read it.
  bool IsLockedExclusively(int64_t start) const;

 private:
  int m_descriptor = -1;
};

}  // namespace Vaultserve
