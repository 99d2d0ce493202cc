// The steps that the attempts on all kinds of lock are made of.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/runframe.h"
#include "vxtools/locks/lock_base.h"
#include "vxtools/locks/semaphore_names.h"
#include "vxtools/records/semaphores.h"

// Makes every lock that exists void: the company file has been closed, and with it went their semaphores.
void VoidAllLocks();

// Whether a void lock is being undone. The semaphores of the file that is open now are not its own, and the
// records of this process that share them belong to the live locks.
bool IsReleasingVoidLock();

// Closing the company file has let go of the semaphores of the plain record locks, which have no registry.
void ForgetHeldRecords();

// How an attempt's result begins: the value stays 0 unless a semaphore or another holder is met.
inline constexpr LockReturnInfoType kClearedLockResult{LOCK_ERROR, 0, nullptr};

// Answers IN_USE in the name of another internal user.
void RefuseFor(LockReturnInfoType& info, AnInternalUserID* holder);

// Whether another internal user's single-user-only feature keeps the current one out. Only then is `info`
// changed.
bool IsShutOut(LockReturnInfoType& info);

// Clears `info`, and answers false when the current internal user is shut out.
inline bool BeginAttempt(LockReturnInfoType& info) {
  info = kClearedLockResult;
  return !IsShutOut(info);
}

// Notes an answer of the semaphore service, and tells what it means.
inline LockStatus NoteSemaphoreAnswer(LockReturnInfoType& info, int32_t answer) {
  info.lockValue = answer;
  return answer == kSemaphoreSet ? RECORD_LOCKED : IN_USE;
}

// RECORD_LOCKED or IN_USE. In single-user mode there are no semaphores, and nothing stands in the way.
template <class Name>
LockStatus TakeSemaphore(LockReturnInfoType& info, const Name& name, int32_t value) {
  if (!MultiUserMode()) return RECORD_LOCKED;
  return NoteSemaphoreAnswer(info, CISemaphore::Set(&name, name.length, value));
}

template <class Name>
void DropSemaphore(const Name& name, int32_t value) {
  if (MultiUserMode() && !IsReleasingVoidLock()) CISemaphore::Clear(&name, name.length, value);
}

class LockProtocol {
 public:
  // Makes a lock of a new object, which is null when there was no memory. `take(lock)` obtains what the lock
  // stands for and answers the status; with any but RECORD_LOCKED it has given back what it obtained, and the
  // object is destroyed without an Undo.
  template <class Lock, class Take>
  static Lock* Establish(LockReturnInfoType& info, Lock* newLock, Take take) {
    info.lockStatus = newLock ? take(*newLock) : LOCK_ERROR;
    if (info.lockStatus != RECORD_LOCKED) {
      Discard(newLock);
      return nullptr;
    }
    newLock->IncLockCount();
    return newLock;
  }

  // For a lock that has nothing to obtain.
  template <class Lock>
  static Lock* Establish(LockReturnInfoType& info, Lock* newLock) {
    return Establish(info, newLock, [](Lock&) { return RECORD_LOCKED; });
  }

 private:
  static void Discard(LockBase* lock);
};
