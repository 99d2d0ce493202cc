// MasterLock: the lock on a transaction's header.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/transaction_record_lock.h"

// As the modification time of the caller's copy: do not look for a change.
inline constexpr uint32_t kAnyModTime = 0xFFFFFFFF;

class VXTOOLS_API MasterLock : public TransactionRecordLock {
 public:
  // The header is read only in multi-user mode, and is CHANGED when its time differs from `modTime`. A lock
  // that the caller holds already is CHANGED when `modTime` is earlier than the time it knows.
  static MasterLock* AcquireLock(LockReturnInfoType* info, uint32_t transNum, uint32_t modTime, int view);

  // From here on a phantom lock is like any other, and belongs to the current internal user.
  void SetPhantomTransNum(uint32_t transNum, uint32_t modTime);

  uint32_t GetTransNum() const { return Number(); }

 private:
  MasterLock(uint32_t transNum, uint32_t modTime, int view)
      : TransactionRecordLock(transNum, view), m_modTime(modTime) {}
  ~MasterLock() override = default;

  int32_t SetSemaphore() const;
  void ClearSemaphore() const;
  LockStatus Take(LockReturnInfoType& info, uint32_t modTime);
  LockStatus ReadAgain(uint32_t modTime);
  void Undo() override;

  uint32_t m_modTime;
};
