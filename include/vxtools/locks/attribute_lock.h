// Locks on attribute records.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/list_of_locks.h"
#include "vxtools/locks/lock_handle.h"

class VXTOOLS_API AttributeLock : public LockBase {
 public:
  // In multi-user mode a record that does not exist is RECORD_GONE. The record number 0 stands for an
  // attribute that has not been saved yet: its lock is always a new object, and excludes nobody.
  static AttributeLock* AcquireLock(LockReturnInfoType* info, int32_t key, int32_t recNum);

  int32_t GetKey() const { return m_key; }
  int32_t GetRecNum() const { return m_recNum; }

 private:
  AttributeLock(int32_t key, int32_t recNum) : m_key(key), m_recNum(recNum) {}
  ~AttributeLock() override = default;

  LockStatus Take(LockReturnInfoType& info) const;
  void Undo() override;

  int32_t m_key;
  int32_t m_recNum;
};

// The attribute locks of one transaction.
class VXTOOLS_API AttributesLockList : public ListOfLocks<AttributesLockList, AttributeLock> {
 public:
  using ListOfLocks::Add;

  // The member for that record, which is acquired if there is none. The reference stays the list's.
  AttributeLock* Add(LockReturnInfoType* info, int32_t key, int32_t recNum);

 private:
  friend ListOfLocks;

  AttributesLockList() = default;
  ~AttributesLockList() override = default;

  static LockKey KeyOf(const AttributeLock& lock);
};

class VXTOOLS_API CAttributeLock : public CLockBase {
 public:
  CAttributeLock() = default;
  CAttributeLock(const CAttributeLock& other) : CLockBase(other) {}
  CAttributeLock& operator=(const CAttributeLock& other);

  // With the record number 0, a handle that holds a lock takes one more reference on that. The handle gives
  // back only its own: the others are for the caller to release through the lock.
  bool AcquireLock(LockReturnInfoType* info, int32_t key, int32_t recNum);

  // Moves the handle, with the references of those repeated attempts, to the lock on another record. Other
  // holders of the old lock keep it. False, with nothing changed, when the new lock is refused. An empty
  // handle stays empty.
  bool SetKeyAndRecNum(int32_t key, int32_t recNum);

  // Empties the handle. Its reference passes to the caller.
  AttributeLock* ExtractLock();

 private:
  int32_t m_repeats = 0;
};
