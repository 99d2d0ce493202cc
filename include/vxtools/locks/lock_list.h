// LockList: locks of any kinds, held as one.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/list_of_locks.h"

class VXTOOLS_API LockList final : public LockListBase {
 public:
  // An empty list.
  static LockList* AcquireLock(LockReturnInfoType* info);

  // The caller's reference passes to the list, unless the answer is false: the list cannot grow, or `pLock`
  // is null, which fails a check.
  bool Add(LockBase* pLock);

  // Null for a position that the list does not have. Setting a slot to null takes its reference back.
  LockBase** GetLockItemPtr(int32_t position) { return Slot(position); }

 private:
  LockList() = default;
  ~LockList() override = default;
};
