#include "vxtools/locks/trans_lock_lists.h"

#include <span>

#include "vxbasekit/ops.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/imports/entrybase_transactions.h"

TransLock* TransLockList::Add(LockReturnInfoType* info, uint32_t targNum, int view) {
  const TargType line(targNum, kFeatureGeneral, kReadMayFail, static_cast<TViewType>(view));
  return FindOrAcquire(*info, {.number = line.GetMaster()}, [&] {
    return TransLock::AcquireLock(info, TransLock::kByLine, targNum, kAnyWriteCount, 0, view);
  });
}

LinkedTransLock* LinkedTransLock::AcquireLock(LockReturnInfoType* info, uint32_t transNum) {
  if (!MayAcquire(*info)) return nullptr;
  LockPtr<LinkedTransLock> lock(new LinkedTransLock);
  Grant(*info, lock.get());
  return lock && lock->LockLinked(*info, transNum) ? lock.release() : nullptr;
}

bool LinkedTransLock::LockLinked(LockReturnInfoType& info, uint32_t transNum) {
  TransLinks links;
  if (!ReadLinksTrans2Trans(transNum, &links)) {
    info.lockStatus = LOCK_ERROR;
    return false;
  }
  for (const TransLink& link : std::span(links.entries.get(), links.count)) {
    if (link.transNum == transNum) continue;
    TransLock* linked =
        TransLock::AcquireLock(&info, TransLock::kByTransaction, link.transNum, kAnyWriteCount, 0, link.view);
    if (!linked) return false;
    if (!Add(linked)) {
      linked->ReleaseLock();
      info.lockStatus = LOCK_ERROR;
      return false;
    }
  }
  return true;
}

bool LinkedTransLock::Add(TransLock* pTransLock) {
  return VX_VERIFY(pTransLock) && Append(pTransLock, LockKey{.number = pTransLock->GetTransNum()});
}

TransLock* LinkedTransLock::GetTransLock(uint32_t transNum) const {
  return static_cast<TransLock*>(Find({.number = transNum}));
}

EdListInternalLockList* LinkedTransLock::GetInternalList() {
  if (!m_pInternalLocks) {
    LockReturnInfoType info;
    m_pInternalLocks.reset(EdListInternalLockList::AcquireLock(&info));
  }
  return static_cast<EdListInternalLockList*>(m_pInternalLocks.get());
}

void LinkedTransLock::Undo() {
  LockListBase::Undo();
  ReleaseInternalLocks();
}
