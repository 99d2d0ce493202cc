// Locks on several transactions at once.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/list_of_locks.h"
#include "vxtools/locks/trans_lock.h"

class EdListInternalLockList;

// Collects the transactions that some lines belong to. The references on the members stay the list's.
class VXTOOLS_API TransLockList : public ListOfLocks<TransLockList, TransLock> {
 public:
  using ListOfLocks::Add;

  // The member for the transaction of that line, which is acquired if there is none.
  TransLock* Add(LockReturnInfoType* info, uint32_t targNum, int view);

  // Null when there is no such member.
  TransLock* GetLockForTrans(uint32_t transNum) const { return MemberWith({.number = transNum}); }

 private:
  friend ListOfLocks;

  TransLockList() = default;
  ~TransLockList() override = default;

  static LockKey KeyOf(const TransLock& lock) { return {.number = lock.GetTransNum()}; }
};

// Every transaction that one transaction is linked to, such as the invoices that a payment pays. It does not
// lock that transaction itself.
class VXTOOLS_API LinkedTransLock : public LockListBase {
 public:
  // All or none: the first refusal is the answer, and links that cannot be read are a LOCK_ERROR.
  static LinkedTransLock* AcquireLock(LockReturnInfoType* info, uint32_t transNum);

  // The caller's reference passes to this lock, unless the answer is false.
  bool Add(TransLock* pTransLock);

  // Null when there is no such member. The reference stays this lock's.
  TransLock* GetTransLock(uint32_t transNum) const;
  // A transaction that is linked twice counts twice.
  int32_t LinkedTransCount() const { return GetLockCount(); }

  // A list for the list elements that are changed with these transactions, made on first use; null if that is
  // refused. It ends with this lock, or before with ReleaseInternalLocks.
  EdListInternalLockList* GetInternalList();
  void ReleaseInternalLocks() { m_pInternalLocks.reset(); }

 private:
  LinkedTransLock() = default;
  ~LinkedTransLock() override = default;

  bool LockLinked(LockReturnInfoType& info, uint32_t transNum);
  void Undo() override;

  LockPtr<LockBase> m_pInternalLocks;
};
