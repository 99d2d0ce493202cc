// TargLock: the lock on a transaction's line, or "target", and the list of a transaction's line locks.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/imports/wageaid.h"
#include "vxtools/locks/list_of_locks.h"
#include "vxtools/locks/transaction_record_lock.h"

class TargType;

// As the write count of the caller's copy: do not look for a change.
inline constexpr int32_t kAnyWriteCount = -2;

class VXTOOLS_API TargLock : public TransactionRecordLock {
 public:
  // The line is read only while locking is up front (see transaction_semaphore.h). In multi-user mode it is
  // CHANGED when its write count, or the one known to a lock that the caller holds already, is greater than
  // `writeCount`. A payroll line that is read also takes the payroll feature lock if payroll is integrated,
  // and is refused when that is.
  static TargLock* AcquireLock(LockReturnInfoType* info, uint32_t targNum, int32_t writeCount, int view,
                               uint32_t transNum);

  // From here on a phantom lock is like any other, and belongs to the current internal user.
  void SetPhantomTargNum(uint32_t targNum, uint32_t transNum);

  uint32_t GetTargNum() const { return Number(); }
  // As it was read; 0 if the line was not.
  int32_t GetWriteCount() const { return m_writeCount; }

  // The line's transaction. Setting it moves no semaphore.
  uint32_t GetMasterTargNum() const { return m_transNum; }
  void SetMasterTargNum(uint32_t transNum) { m_transNum = transNum; }

  // Only kept for the caller.
  uint8_t GetIsSource() const { return m_isSource; }
  void SetIsSource(uint8_t isSource) { m_isSource = isSource; }

 private:
  TargLock(uint32_t targNum, int view, uint32_t transNum)
      : TransactionRecordLock(targNum, view), m_transNum(transNum), m_lockedUnder(transNum) {}
  ~TargLock() override = default;

  int32_t SetSemaphore() const;
  void ClearSemaphore() const;
  LockStatus Take(LockReturnInfoType& info, int32_t writeCount);
  LockStatus TakeUpFront(LockReturnInfoType& info, int32_t writeCount);
  LockStatus ReadAgain(int32_t writeCount);
  LockStatus TakePayrollFeature(LockReturnInfoType& info);
  void Undo() override;

  PayrollLockPtr m_pPayrollFeature;
  int32_t m_writeCount = 0;
  uint32_t m_transNum;
  uint32_t m_lockedUnder;  // The transaction whose semaphore it has a share in.
  uint8_t m_isSource = 0;
};

// The references on the members stay the list's. A phantom lock is no line's lock here, even after it has
// been given its number.
class VXTOOLS_API TargLockList : public ListOfLocks<TargLockList, TargLock> {
 public:
  using ListOfLocks::Add;

  // The member for that line, which is acquired if there is none.
  TargLock* Add(LockReturnInfoType* info, uint32_t targNum, int32_t writeCount, int view, uint32_t transNum);

  // Each answers null when there is no such member.
  TargLock* GetLockForTarg(uint32_t targNum) const { return MemberWith({.number = targNum}); }
  TargLock* GetLockForTarg(const TargType* line) const;
  TargLock* GetNthLock(int32_t position);

 private:
  friend ListOfLocks;

  TargLockList() = default;
  ~TargLockList() override = default;

  static LockKey KeyOf(const TargLock& lock);
};
