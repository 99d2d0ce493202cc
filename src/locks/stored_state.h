// What a lock reads back from the company file once its semaphore is set, on either kind of file.
//
// The status is RECORD_LOCKED when the record was read, RECORD_GONE when there is none, and LOCK_ERROR after
// a failure.
#pragma once

#include <cstdint>

#include "vxtools/locks/targ_lock.h"
#include "vxtools/transactions/lock_result.h"

struct StoredHeader {
  LockStatus status;
  uint32_t modTime = 0;
  int view = 0;
};

struct StoredLine {
  LockStatus status;
  int32_t writeCount = 0;
  int view = 0;
};

// These two log a failure.
StoredHeader ReadStoredHeader(uint32_t transNum);
StoredLine ReadStoredLine(uint32_t targNum);

LockStatus LookForAttribute(int32_t key, int32_t recNum);

inline bool IsOlderCopy(int32_t callersWriteCount, int32_t knownWriteCount) {
  return callersWriteCount != kAnyWriteCount && callersWriteCount < knownWriteCount;
}
