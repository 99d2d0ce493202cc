// The result of an attempt to take a lock of any kind.
#pragma once

#include <cstdint>

class AnInternalUserID;

enum LockStatus : int32_t {
  LOCK_ERROR = 0,     // No memory, a failed read, or a refused precondition.
  RECORD_LOCKED = 1,  // The caller holds the lock now.
  CHANGED = 2,        // Another user has written the record since the caller read it.
  IN_USE = 3,         // Another user, or another internal user of this process, holds the lock.
  RECORD_GONE = 5,
};

// As a lock value: no other user of the company file stands in the way.
inline constexpr int32_t kNoOtherUser = -1;

struct LockReturnInfoType {
  LockStatus lockStatus = LOCK_ERROR;
  int32_t lockValue = kNoOtherUser;        // The id of the user who holds the lock.
  AnInternalUserID* lockHolder = nullptr;  // Who holds it inside this process.
};
