// An element object's holds on the locks that are kept in the element's header.
#include "namebase/list.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/internal_user.h"

using Namebase::AsList;

namespace {

bool IsUnstored(int32_t recNum) { return recNum == 0 || recNum == kTemporaryRecNum; }

// Another user may have added the element since the list was last read.
bool IsUnknown(EdListTag* list, int32_t recNum) {
  if (!list) return true;
  if (IsUnstored(recNum) || AsList(list).Header(recNum)) return false;
  if (MultiUserMode()) AsList(list).Refresh();
  return !AsList(list).Header(recNum);
}

// One more reference on a lock that exists, unless it is another internal user's.
template <class Lock>
Lock* Join(LockReturnInfoType& info, Lock* lock, AnInternalUserID* owner) {
  if (owner != AnInternalUserActive::CurrentUser()) {
    info = {IN_USE, kNoOtherUser, owner};
    return nullptr;
  }
  info = {RECORD_LOCKED, 0, nullptr};
  lock->AddRef();
  return lock;
}

// The lock that the element holds, unless the company file has been closed since: that one keeps nobody out.
template <class Holds>
auto* Live(const Holds& holds) {
  return holds.lock && !holds.lock->IsVoid() ? holds.lock : nullptr;
}

// Makes the new reference a hold if `status` grants the lock, and otherwise gives it back. A new lock takes
// the place of a void one with all its holds, so that each release to come still has a reference of its own.
template <class Holds, class Lock>
bool Settle(LockReturnInfoType& info, LockStatus status, Holds& holds, Lock* lock) {
  info.lockStatus = status;
  if (status != RECORD_LOCKED) {
    lock->InternalReleaseLock();
    return false;
  }
  if (Lock* const voided = holds.lock; voided && voided != lock) {
    for (int held = 0; held < holds.count; ++held) {
      lock->AddRef();
      voided->InternalReleaseLock();
    }
  }
  holds = {lock, holds.count + 1};
  return true;
}

template <class Holds>
void GiveUp(Holds& holds) {
  if (!VX_VERIFY(holds.count > 0)) return;
  auto* lock = holds.lock;
  if (--holds.count == 0) holds.lock = nullptr;
  lock->InternalReleaseLock();
}

bool Refuse(LockReturnInfoType& info, LockStatus status) {
  info = {status, 0, nullptr};
  return false;
}

}  // namespace

// The list is read only once a new lock is ours: from then on nobody else can change the element.
LockStatus CAbstractEdListElement::CompareWithList(bool lockIsNew) const {
  if (IsUnstored(m_recNum)) return RECORD_LOCKED;
  if (lockIsNew && MultiUserMode() && !AsList(m_list).Refresh()) return LOCK_ERROR;

  const EdListItemHdrTag* header = AsList(m_list).Header(m_recNum);
  if (!header || !header->record) return RECORD_GONE;
  return header->version == m_version ? RECORD_LOCKED : CHANGED;
}

bool CAbstractEdListElement::AcquireWriteLock(LockReturnInfoType* info, LockPurpose purpose) {
  if (IsUnknown(m_list, m_recNum)) return Refuse(*info, RECORD_GONE);

  EdListHeaderElementData* data = EdListGetHeaderElementData(m_list, m_recNum);
  EdListWriteLock* existing = Live(m_writeHolds);
  if (!existing && data && data->writeLock && !data->writeLock->IsVoid()) existing = data->writeLock;
  const auto options =
      purpose == kForOneWrite ? ContentionSimulator::kInternalWrite : ContentionSimulator::kOrdinaryWrite;
  EdListWriteLock* lock = existing ? Join(*info, existing, existing->InternalUserID())
                                   : EdListWriteLock::InternalAcquireLock(info, m_list, m_recNum, options);
  if (!lock) return false;
  if (data && !existing) data->writeLock = lock;
  return Settle(*info, CompareWithList(!existing), m_writeHolds, lock);
}

bool CAbstractEdListElement::AcquireInternalLock(LockReturnInfoType* info) {
  if (IsUnknown(m_list, m_recNum)) return Refuse(*info, RECORD_GONE);

  EdListItemHdrTag* header = AsList(m_list).Header(m_recNum);
  AnInternalUserID* const user = AnInternalUserActive::CurrentUser();
  EdListInternalLock* existing = Live(m_internalHolds);
  if (!existing && header && header->data.internalLock && !header->data.internalLock->IsVoid())
    existing = header->data.internalLock;
  EdListInternalLock* lock = existing ? Join(*info, existing, header ? header->data.internalLockOwner : user)
                                      : EdListInternalLock::InternalAcquireLock(info, m_list, m_recNum);
  if (!lock) return false;
  if (header && !existing) {
    header->data.internalLock = lock;
    header->data.internalLockOwner = user;
  }

  const LockStatus status = CompareWithList(!existing);
  if (status == CHANGED) lock->SetNeedToMergeFields(true);
  return Settle(*info, status == CHANGED ? RECORD_LOCKED : status, m_internalHolds, lock);
}

void CAbstractEdListElement::ReleaseWriteLock() { GiveUp(m_writeHolds); }

void CAbstractEdListElement::ReleaseInternalLock() { GiveUp(m_internalHolds); }

void CAbstractEdListElement::ReleaseAllLocks() {
  while (m_internalHolds.count > 0) GiveUp(m_internalHolds);
  while (m_writeHolds.count > 0) GiveUp(m_writeHolds);
}

EdListWriteLock* CAbstractEdListElement::CopyWriteLock() const {
  return ShareLock(m_writeHolds.lock).release();
}

EdListInternalLock* CAbstractEdListElement::CopyInternalLock() const {
  return ShareLock(m_internalHolds.lock).release();
}
