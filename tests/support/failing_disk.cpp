#include "support/failing_disk.h"

#include <sqlite3.h>

#include <csignal>
#include <map>
#include <utility>

namespace Support {

// SQLite's own file system, whose files get a copy of their methods with four of them replaced.
struct FailingDisk::Shim {
  struct Methods : sqlite3_io_methods {
    const sqlite3_io_methods* real;
  };

  static inline FailingDisk* disk = nullptr;
  static inline sqlite3_vfs* realSystem = nullptr;
  static inline sqlite3_vfs system;

  static const sqlite3_io_methods& Real(sqlite3_file* file) {
    return *static_cast<const Methods*>(file->pMethods)->real;
  }

  // Counts an operation.
  static bool MustFail() {
    if (!disk->m_operationsLeft || (*disk->m_operationsLeft)-- > 0) return false;
    if (disk->m_failure == kFailsOnce) disk->m_operationsLeft.reset();
    return disk->m_hasFailed = true;
  }

  static int Fail(int code) {
    if (disk->m_failure == kKills) std::raise(SIGKILL);
    return code;
  }

  static int Read(sqlite3_file* file, void* data, int size, sqlite3_int64 offset) {
    return MustFail() ? Fail(SQLITE_IOERR_READ) : Real(file).xRead(file, data, size, offset);
  }

  static int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    if (!MustFail()) return Real(file).xWrite(file, data, size, offset);
    Real(file).xWrite(file, data, size / 2, offset);
    return Fail(disk->m_failure == kFillsUp ? SQLITE_FULL : SQLITE_IOERR_WRITE);
  }

  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return MustFail() ? Fail(SQLITE_IOERR_TRUNCATE) : Real(file).xTruncate(file, size);
  }

  static int Sync(sqlite3_file*, int /*flags*/) { return MustFail() ? Fail(SQLITE_IOERR_FSYNC) : SQLITE_OK; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = realSystem->xOpen(realSystem, name, file, flags, outFlags);
    if (!file->pMethods) return result;

    static std::map<const sqlite3_io_methods*, Methods> copies;
    Methods& methods = copies[file->pMethods] = {*file->pMethods, file->pMethods};
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    file->pMethods = &methods;
    return result;
  }
};

FailingDisk::FailingDisk() {
  Shim::disk = this;
  Shim::realSystem = sqlite3_vfs_find(nullptr);
  Shim::system = *Shim::realSystem;
  Shim::system.zName = "failing";
  Shim::system.xOpen = Shim::Open;
  sqlite3_vfs_register(&Shim::system, /*makeDflt=*/true);
}

FailingDisk::~FailingDisk() {
  sqlite3_vfs_unregister(&Shim::system);
  sqlite3_vfs_register(Shim::realSystem, /*makeDflt=*/true);
}

void FailingDisk::FailAfter(int operations, Failure failure) {
  m_operationsLeft = operations;
  m_failure = failure;
}

bool FailingDisk::Mend() {
  m_operationsLeft.reset();
  return std::exchange(m_hasFailed, false);
}

}  // namespace Support
