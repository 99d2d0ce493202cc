#include "vxtools/locks/targ_lock.h"

#include <new>

#include "locks/lock_registry.h"
#include "locks/stored_state.h"
#include "locks/transaction_shares.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/locks/transaction_semaphore.h"
#include "vxtools/records/imports/entrybase.h"

TargLock* TargLock::AcquireLock(LockReturnInfoType* info, uint32_t targNum, int32_t writeCount, int view,
                                uint32_t transNum) {
  if (!BeginAttempt(*info)) return nullptr;
  const auto make = [&] { return new TargLock(targNum, view, transNum); };
  if (targNum == 0) return LockProtocol::Establish(*info, make());
  return lockRegistries.lines.Acquire(
      *info, targNum, make, [&](TargLock& lock) { return lock.Take(*info, writeCount); },
      [&](const TargLock& lock) { return IsOlderCopy(writeCount, lock.m_writeCount); });
}

void TargLock::SetPhantomTargNum(uint32_t targNum, uint32_t transNum) {
  if (!NumberPhantom(targNum)) return;
  m_transNum = m_lockedUnder = transNum;
  if (targNum == 0) return;
  if (MultiUserMode()) VerifyPhantomSemaphore(SetSemaphore());
  NoteLineLocked(transNum, targNum);
  lockRegistries.lines.Add(targNum, this);
}

int32_t TargLock::SetSemaphore() const {
  return SetLockInfo(LineSemaphoreName(), m_lockedUnder, Number(), false);
}

void TargLock::ClearSemaphore() const {
  if (MultiUserMode()) ClearLockInfo(LineSemaphoreName(), m_lockedUnder, Number(), false);
}

LockStatus TargLock::Take(LockReturnInfoType& info, int32_t writeCount) {
  const LockStatus status = PessimisticLockingEnabled() ? TakeUpFront(info, writeCount) : RECORD_LOCKED;
  if (status != RECORD_LOCKED || NoteLineLocked(m_lockedUnder, Number())) return status;
  // Unnoted, the line would let the semaphore that it shares with its transaction be cleared under it.
  ClearSemaphore();
  m_pPayrollFeature.reset();
  return LOCK_ERROR;
}

LockStatus TargLock::TakeUpFront(LockReturnInfoType& info, int32_t writeCount) {
  if (MultiUserMode() && NoteSemaphoreAnswer(info, SetSemaphore()) != RECORD_LOCKED) return IN_USE;
  LockStatus status = ReadAgain(writeCount);
  if (status == RECORD_LOCKED && kPayrollViews.test(GetView()) && PayrollIsIntegrated()) {
    status = TakePayrollFeature(info);
  }
  if (status != RECORD_LOCKED) ClearSemaphore();
  return status;
}

LockStatus TargLock::ReadAgain(int32_t writeCount) {
  const StoredLine stored = ReadStoredLine(Number());
  if (stored.status != RECORD_LOCKED) return stored.status;
  if (MultiUserMode() && IsOlderCopy(writeCount, stored.writeCount)) return CHANGED;
  m_writeCount = stored.writeCount;
  SetView(stored.view);
  return RECORD_LOCKED;
}

LockStatus TargLock::TakePayrollFeature(LockReturnInfoType& info) {
  m_pPayrollFeature.reset(new (std::nothrow) VXPLock);
  if (!m_pPayrollFeature) return LOCK_ERROR;
  m_pPayrollFeature->LockFeature(&info, VXPLock::kPayrollTransactions);
  return info.lockStatus;
}

void TargLock::Undo() {
  if (Number() == 0) return;
  lockRegistries.lines.Remove(Number(), this);
  NoteLineUnlocked(m_lockedUnder, Number());
  ClearSemaphore();
  m_pPayrollFeature.reset();
}

LockKey TargLockList::KeyOf(const TargLock& lock) {
  return lock.GetTargNum() == 0 ? LockKey::ByIdentity(lock) : LockKey{.number = lock.GetTargNum()};
}

TargLock* TargLockList::Add(LockReturnInfoType* info, uint32_t targNum, int32_t writeCount, int view,
                            uint32_t transNum) {
  return FindOrAcquire(*info, {.number = targNum},
                       [&] { return TargLock::AcquireLock(info, targNum, writeCount, view, transNum); });
}

TargLock* TargLockList::GetLockForTarg(const TargType* line) const {
  return line ? GetLockForTarg(line->GetThisTarg()) : nullptr;
}

TargLock* TargLockList::GetNthLock(int32_t position) {
  LockBase** slot = Slot(position);
  return slot ? static_cast<TargLock*>(*slot) : nullptr;
}
