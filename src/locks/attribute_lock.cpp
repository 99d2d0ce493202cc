/*
 * Locks an attribute, identified by a key and a record number, against use by others. A lock with
 * a record number goes through the registry and, in multi-user mode, holds a semaphore until Undo;
 * one with record number 0 does neither. CAttributeLock wraps one such lock and counts the extra
 * references taken through it, so that they can move along when the lock is exchanged.
 */
#include "vxtools/locks/attribute_lock.h"

#include <algorithm>
#include <utility>

#include "locks/lock_registry.h"
#include "locks/stored_state.h"
#include "vxtools/records/record_files.h"

AttributeLock* AttributeLock::AcquireLock(LockReturnInfoType* info, int32_t key, int32_t recNum) {
  if (!BeginAttempt(*info)) return nullptr;
  const auto make = [&] { return new AttributeLock(key, recNum); };
  if (recNum == 0) return LockProtocol::Establish(*info, make());
  return lockRegistries.attributes.Acquire(*info, {key, recNum}, make,
                                           [&](AttributeLock& lock) { return lock.Take(*info); });
}

LockStatus AttributeLock::Take(LockReturnInfoType& info) const {
  if (!MultiUserMode()) return RECORD_LOCKED;

  const RecordSemaphore name(kAttributesFile, m_key);
  // The semaphore is taken before the attribute is looked for, so that the claim already stands
  // during the search. If the search does not end in RECORD_LOCKED, the claim is given back;
  // otherwise it stays held.
  if (TakeSemaphore(info, name, m_recNum) != RECORD_LOCKED) return IN_USE;
  const LockStatus status = LookForAttribute(m_key, m_recNum);
  if (status != RECORD_LOCKED) DropSemaphore(name, m_recNum);
  return status;
}

void AttributeLock::Undo() {
  if (m_recNum == 0) return;
  lockRegistries.attributes.Remove({m_key, m_recNum}, this);
  DropSemaphore(RecordSemaphore(kAttributesFile, m_key), m_recNum);
}

LockKey AttributesLockList::KeyOf(const AttributeLock& lock) {
  // Locks with record number 0 are told apart by identity, so several of them can share a key.
  return lock.GetRecNum() == 0 ? LockKey::ByIdentity(lock) : LockKey{lock.GetKey(), lock.GetRecNum()};
}

AttributeLock* AttributesLockList::Add(LockReturnInfoType* info, int32_t key, int32_t recNum) {
  return FindOrAcquire(*info, {key, recNum}, [&] { return AttributeLock::AcquireLock(info, key, recNum); });
}

CAttributeLock& CAttributeLock::operator=(const CAttributeLock& other) {
  // Must run before the base assignment, which replaces m_pLock. Assigning the same lock keeps the
  // count.
  if (m_pLock != other.m_pLock) m_repeats = 0;
  CLockBase::operator=(other);
  return *this;
}

bool CAttributeLock::AcquireLock(LockReturnInfoType* info, int32_t key, int32_t recNum) {
  if (IsLocked() && recNum == 0) {
    m_pLock->AddRef();
    ++m_repeats;
    // No new attempt is made on this path, so the status is filled in by hand.
    info->lockStatus = RECORD_LOCKED;
    return true;
  }
  m_repeats = 0;
  return Hold(AttributeLock::AcquireLock(info, key, recNum));
}

bool CAttributeLock::SetKeyAndRecNum(int32_t key, int32_t recNum) {
  auto* const oldLock = static_cast<AttributeLock*>(m_pLock);
  if (!oldLock || (oldLock->GetKey() == key && oldLock->GetRecNum() == recNum)) return true;

  LockReturnInfoType info;
  // The new lock is obtained before the old one is let go, so a failure leaves the old lock and
  // its count as they were.
  AttributeLock* const newLock = AttributeLock::AcquireLock(&info, key, recNum);
  if (!newLock) return false;

  // The caller may have given some of the repeated references back already.
  m_repeats = std::min(m_repeats, oldLock->ReferenceCount() - 1);
  // With 3 repeats counted but only 3 references left, 2 are moved. The old lock keeps one
  // reference, which Unlock gives up.
  for (int32_t moved = 0; moved < m_repeats; ++moved) {
    newLock->AddRef();
    oldLock->ReleaseLock();
  }
  Unlock();
  return Hold(newLock);
}

// The caller takes over the reference, which is not released here; the result is null if nothing
// was held.
AttributeLock* CAttributeLock::ExtractLock() {
  return static_cast<AttributeLock*>(std::exchange(m_pLock, nullptr));
}
