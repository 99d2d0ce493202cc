// Vaultserve's global transaction: the one transaction in which every session of the current manager works.
// Outside it each write is committed on its own.
//
// The global write lock is DBMgr::IFileManager::LockForWriting, in core/imports/vaultserve.h.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/vaultserve.h"

namespace DBMgr {

// Every result is a VXDBRetCode.
class VXTOOLS_IMPORT DMTransaction {
 public:
  // A write transaction waits here until no other is open. A read transaction takes its snapshot; it accepts
  // writes too, but they fail with kDBRetry once somebody else has written.
  virtual void Start() = 0;

  // 0 when the transaction started well.
  virtual int32_t GetStatus() = 0;

  // 0 when the work is on disk. Otherwise, as after any write that failed, all of it has been rolled back:
  // kDBRetry says that doing it again may succeed, and a negative result that it will not.
  virtual int32_t Commit() = 0;

  virtual int32_t Rollback() = 0;

 protected:
  ~DMTransaction() = default;
};

class VXTOOLS_IMPORT DMTransactionHelper {
 public:
  enum ReadOrWriteTransactionType { kReadTransaction = 1, kWriteTransaction = 2 };

  // Makes the global transaction, not yet started. Null when no file is open or there is one already.
  static DMTransaction* beginGlobalTransaction(ReadOrWriteTransactionType type);

  // Null when there is none.
  static DMTransaction* getGlobalTransaction();

  // Disposes of the global transaction, rolling back whatever was not committed.
  static void endGlobalTransaction();
};

}  // namespace DBMgr

// Through this the database manager has a read bracket opened and closed for it.
class VXTOOLS_IMPORT CDBLockCallback {
 public:
  virtual Util::Status AcquireReadLock(int value) = 0;
  virtual Util::Status ReleaseReadLock() = 0;

 protected:
  ~CDBLockCallback() = default;
};
