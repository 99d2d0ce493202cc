// The result of an attempt to take a lock of any kind. Only RECORD_LOCKED means that the caller holds the
// lock and may write; every other status leaves the record to whoever has it.
#pragma once

#include <cstdint>

class AnInternalUserID;

enum LockStatus : int32_t {
  LOCK_ERROR = 0,     // No memory, a failed read, or a refused precondition.
  RECORD_LOCKED = 1,  // The caller holds the lock now.
  CHANGED = 2,        // Another user has written the record since the caller read it.
  IN_USE = 3,         // Another user, or another internal user of this process, holds the lock.
  RECORD_GONE = 5,    // The record was deleted, or never stored: there is nothing to lock.
  // No attempt answers 4.
};

// As a lock value: no other user of the company file stands in the way.
inline constexpr int32_t kNoOtherUser = -1;

struct LockReturnInfoType {
  LockStatus lockStatus = LOCK_ERROR;
  // The id of the other user who holds the lock, or kNoOtherUser: when the lock was obtained, and when it was
  // refused from inside this process (then `lockHolder` says by whom).
  int32_t lockValue = kNoOtherUser;
  AnInternalUserID* lockHolder = nullptr;  // Who holds it inside this process.
};
