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

// Whether the lock was obtained is told by `lockStatus` alone. `lockValue` is the semaphore service's
// answer to the last semaphore that the attempt set (kNoOtherUser when it was obtained, else the id, 1 or
// more, of the other user who holds it), kNoOtherUser when the attempt was refused from inside this process,
// and 0 when it set no semaphore. So each status carries:
//
//   RECORD_LOCKED  kNoOtherUser when the attempt set the semaphore. 0 when it set none: in single-user mode,
//                  for a lock that the internal user holds already and is given again, for a phantom lock,
//                  for one of kLockInProcessOnly, and for a line while locking is not up front.
//   IN_USE         the id of the other user, or kNoOtherUser with the internal user in `lockHolder`.
//   CHANGED        kNoOtherUser when the record was read again under the semaphore, which is cleared again;
//                  0 when a lock held already knew of a later change than the caller's copy.
//   RECORD_GONE    kNoOtherUser when the semaphore had been obtained, and was cleared again; else 0.
//   LOCK_ERROR     the same.
//
// An attempt clears the record first, except where a kind's header says that it leaves `info` as it was or
// changes only the status (a use mark, an empty list of locks, a member that a list has already). The global
// write lock fills it as transaction_manager.h says.
struct LockReturnInfoType {
  LockStatus lockStatus = LOCK_ERROR;
  int32_t lockValue = kNoOtherUser;
  AnInternalUserID* lockHolder = nullptr;  // Who holds it inside this process.
};
