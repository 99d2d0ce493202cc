/*
 * Locks transaction headers by number, with a semaphore and an entry in the headers registry. A
 * new lock sets the semaphore, then reads the stored header to see whether the caller's
 * modification time is still right. Number 0 makes a phantom, which has neither until
 * SetPhantomTransNum numbers it.
 */
#include "vxtools/locks/master_lock.h"

#include "locks/lock_registry.h"
#include "locks/stored_state.h"
#include "locks/transaction_shares.h"
#include "vxtools/locks/transaction_semaphore.h"

MasterLock* MasterLock::AcquireLock(LockReturnInfoType* info, uint32_t transNum, uint32_t modTime, int view) {
  if (!BeginAttempt(*info)) return nullptr;
  if (transNum == 0) return LockProtocol::Establish(*info, new MasterLock(0, modTime, view));
  // On a lock already held in multi-user mode, a caller with time 100 gets CHANGED if the lock
  // knows 120.
  return lockRegistries.headers.Acquire(
      *info, transNum, [&] { return new MasterLock(transNum, 0, view); },
      [&](MasterLock& lock) { return lock.Take(*info, modTime); },
      [&](const MasterLock& lock) { return modTime != kAnyModTime && modTime < lock.m_modTime; });
}

void MasterLock::SetPhantomTransNum(uint32_t transNum, uint32_t modTime) {
  if (!NumberPhantom(transNum)) return;
  m_modTime = modTime;
  if (transNum == 0) return;
  if (MultiUserMode()) VerifyPhantomSemaphore(SetSemaphore());
  lockRegistries.headers.Add(transNum, this);
}

int32_t MasterLock::SetSemaphore() const {
  return SetLockInfo(HeaderSemaphoreName(), Number(), TARG_NIL, true);
}

void MasterLock::ClearSemaphore() const { ClearLockInfo(HeaderSemaphoreName(), Number(), TARG_NIL, true); }

LockStatus MasterLock::Take(LockReturnInfoType& info, uint32_t modTime) {
  if (!MultiUserMode()) return RECORD_LOCKED;
  if (NoteSemaphoreAnswer(info, SetSemaphore()) != RECORD_LOCKED) return IN_USE;
  // Read only under the semaphore, so that the header compared is the one being locked.
  const LockStatus status = ReadAgain(modTime);
  // Establish destroys a refused lock without Undo, so the semaphore must be cleared here.
  if (status != RECORD_LOCKED) ClearSemaphore();
  return status;
}

LockStatus MasterLock::ReadAgain(uint32_t modTime) {
  const StoredHeader stored = ReadStoredHeader(Number());
  if (stored.status != RECORD_LOCKED) return stored.status;
  // Here a later time counts as a change too, not only an earlier one.
  if (modTime != kAnyModTime && modTime != stored.modTime) return CHANGED;
  m_modTime = stored.modTime;
  SetView(stored.view);
  return RECORD_LOCKED;
}

void MasterLock::Undo() {
  if (Number() == 0) return;
  lockRegistries.headers.Remove(Number(), this);
  if (MultiUserMode()) ClearSemaphore();
}
