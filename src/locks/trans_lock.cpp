#include "vxtools/locks/trans_lock.h"

#include "locks/lock_registry.h"
#include "locks/stored_state.h"
#include "locks/suspended_assertions.h"
#include "vxbasekit/ops.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/transaction_semaphore.h"

namespace {

void LogFailure(const Util::TString& what, uint32_t transNum, const Util::TString& detail = {}) {
  VX_LOG_ERROR(Util::kLevelUnexpected, "%s in TransLock::AcquireLock on record %d%s", what.c_str(),
               static_cast<int32_t>(transNum), detail.c_str());
}

}  // namespace

// ---- A stored transaction

TransLock* TransLock::AcquireLock(LockReturnInfoType* info, TransLockDescriptor descriptor, uint32_t number,
                                  int32_t writeCount, uint32_t writeCountTargNum, int view) {
  if (!BeginAttempt(*info)) return nullptr;

  uint32_t transNum = number;
  if (descriptor != kByTransaction) {
    const TargType line(number, kFeatureGeneral, kReadMayFail, static_cast<TViewType>(view));
    if (line.GetThisTarg() == 0) {
      info->lockStatus = RECORD_GONE;
      return nullptr;
    }
    transNum = line.GetMaster();
    view = line.GetView();
  }

  const LineCopy copy{writeCountTargNum, writeCount};
  const auto make = [&] {
    auto* lock = new TransLock(transNum, view);
    if (!lock) LogFailure("Alloc failure (new)", transNum);
    return lock;
  };
  return lockRegistries.transactions.Acquire(
      *info, transNum, make, [&](TransLock& lock) { return lock.TakeStored(*info, copy); },
      [&](const TransLock& lock) { return lock.KnowsLaterThan(copy); });
}

bool TransLock::KnowsLaterThan(LineCopy copy) const {
  const TargLock* line = m_pTargLocks ? m_pTargLocks->GetLockForTarg(copy.targNum) : nullptr;
  return line && IsOlderCopy(copy.writeCount, line->GetWriteCount());
}

LockStatus TransLock::TakeStored(LockReturnInfoType& info, LineCopy copy) {
  if (PessimisticLockingEnabled()) return TakeUpFront(info, copy);

  const char* lastAttempt = TakeHeaderAlone(info);
  if (info.lockStatus == LOCK_ERROR) {
    LogFailureOf(Util::Format("Unexpected %s::AcquireLock (1) failure", lastAttempt).c_str());
  }
  return info.lockStatus;
}

// Stops at the first refusal, and answers the class that it asked last.
const char* TransLock::TakeHeaderAlone(LockReturnInfoType& info) {
  m_pMasterLock.reset(MasterLock::AcquireLock(&info, m_masterRec, kAnyModTime, m_view));
  if (!m_pMasterLock) return "MasterLock";
  m_pTargLocks.reset(TargLockList::AcquireLock(&info));
  if (!m_pTargLocks) return "TargLockList";
  m_pAttributesLocks.reset(AttributesLockList::AcquireLock(&info));
  return "AttributesLockList";
}

LockStatus TransLock::TakeUpFront(LockReturnInfoType& info, LineCopy copy) {
  const TransPtr trans(NewTrans(kFeatureGeneral));
  if (!trans) return LOCK_ERROR;
  if (!TransTag::ReadTrans(m_masterRec, trans.get(), static_cast<TViewType>(m_view))) return RECORD_GONE;

  if (MultiUserMode() && copy.writeCount != kAnyWriteCount) {
    const LockStatus status = CheckLineCopy(info, *trans, copy);
    if (status != RECORD_LOCKED) return status;
  }
  return TakeOverFrom(info, *trans);
}

LockStatus TransLock::CheckLineCopy(LockReturnInfoType& info, TransTag& trans, LineCopy copy) {
  if (copy.targNum == 0) {
    LogFailure("Unexpected WriteCountTargNum param == 0 error", m_masterRec);
    return LOCK_ERROR;
  }
  const TargType* line = trans.FindTarg(copy.targNum);
  if (!line) {
    LogFailure("Unexpected target lookup error", m_masterRec,
               Util::Format(", target %d", static_cast<int32_t>(copy.targNum)));
    return LOCK_ERROR;
  }
  m_view = line->GetView();
  if (copy.writeCount >= line->GetWriteCount()) return RECORD_LOCKED;

  // The copy is stale. But if somebody is still editing the line, that is the more useful thing to know.
  const LockPtr<TargLock> probe(
      TargLock::AcquireLock(&info, copy.targNum, copy.writeCount, m_view, m_masterRec));
  if (info.lockStatus == LOCK_ERROR) {
    LogFailureOf("Unexpected TargLock::AcquireLock ERROR (IN_USE or CHANGED was expected)");
  }
  return info.lockStatus == IN_USE ? IN_USE : CHANGED;
}

LockStatus TransLock::TakeOverFrom(LockReturnInfoType& info, TransTag& trans) {
  if (!trans.AcquireTransLock(&info)) {
    if (info.lockStatus == LOCK_ERROR) LogFailureOf("Unexpected hTrans->AcquireTransLock (2) ERROR");
    trans.ReleaseAllLocks();
    return info.lockStatus;
  }
  if (!MakeLists(info)) {
    if (!m_pTargLocks) LogFailureOf("Unexpected TargLockList::AcquireLock (2) ERROR");
    if (!m_pAttributesLocks) LogFailureOf("Unexpected AttributesLockList::AcquireLock (2) ERROR");
    LogFailureOf("Failure to alloc TargLock list or Attributes Lock list (3)");
    return LOCK_ERROR;
  }
  return trans.ExtractWriteLocks(this) ? RECORD_LOCKED : LOCK_ERROR;
}

bool TransLock::MakeLists(LockReturnInfoType& info) {
  m_pTargLocks.reset(TargLockList::AcquireLock(&info));
  m_pAttributesLocks.reset(AttributesLockList::AcquireLock(&info));
  return m_pTargLocks && m_pAttributesLocks;
}

void TransLock::LogFailureOf(const char* cause) const {
  LogFailure(Util::TString(cause) + " causes failure", m_masterRec);
}

// ---- A transaction in a form

TransLock* TransLock::AcquireLock(LockReturnInfoType* info, TEditTag* hTEdit) {
  *info = kClearedLockResult;
  if (!VX_VERIFY(hTEdit->type != TTYPE_NEW) || IsShutOut(*info)) return nullptr;

  TransTag& trans = *hTEdit->hTrans;
  return lockRegistries.transactions.Acquire(
      *info, trans.GetTransNum(), [&] { return new TransLock(trans.GetTransNum(), trans.GetView()); },
      [&](TransLock& lock) { return lock.TakeEdited(*info, trans); });
}

LockStatus TransLock::TakeEdited(LockReturnInfoType& info, TransTag& trans) {
  if (!PessimisticLockingEnabled()) {
    TakeHeaderAlone(info);
    return info.lockStatus;
  }
  if (!MakeLists(info)) return LOCK_ERROR;
  if (trans.IsWriteLocked()) return trans.UseWriteLocks(this) ? RECORD_LOCKED : LOCK_ERROR;

  // What a refused attempt has obtained is taken over too, and ends with this lock.
  const bool granted = trans.AcquireTransLock(&info);
  const bool extracted = trans.ExtractWriteLocks(this);
  return granted && !extracted ? LOCK_ERROR : info.lockStatus;
}

// ---- A transaction that has locked itself

TransLock* TransLock::AcquireLock(TransTag* hTrans) {
  LockReturnInfoType info;
  if (!VX_VERIFY(hTrans->IsWriteLocked()) || IsShutOut(info)) return nullptr;

  const uint32_t transNum = hTrans->GetTransNum();
  if (const auto* held = lockRegistries.transactions.Find(transNum)) return ShareLock(held->lock).release();
  return lockRegistries.transactions.Acquire(
      info, transNum, [&] { return new TransLock(transNum, hTrans->GetView()); },
      [&](TransLock& lock) { return lock.ShareLocksOf(info, *hTrans); });
}

LockStatus TransLock::ShareLocksOf(LockReturnInfoType& info, TransTag& trans) {
  if (!PessimisticLockingEnabled()) return RECORD_LOCKED;
  MakeLists(info);
  const bool shared = VX_VERIFY_AS(m_pTargLocks, "pLock->m_pTargLocks") &&
                      VX_VERIFY_AS(m_pAttributesLocks, "pLock->m_pAttributesLocks") &&
                      trans.UseWriteLocks(this);
  return shared ? RECORD_LOCKED : LOCK_ERROR;
}

// ---- While it is held

bool TransLock::HasTransLock(uint32_t transNum) {
  return lockRegistries.transactions.Find(transNum) != nullptr;
}

bool TransLock::AddTargToTargLock(const TargType* pTarg) {
  if (!VX_VERIFY(m_masterRec == pTarg->GetMaster())) return false;
  if (!PessimisticLockingEnabled()) return true;
  if (!VX_VERIFY_AS(m_pTargLocks, "m_pTargLocks != 0")) return false;

  LockReturnInfoType info;
  return m_pTargLocks->Add(&info, pTarg->GetThisTarg(), kAnyWriteCount, pTarg->GetView(), m_masterRec) !=
         nullptr;
}

TargLock* TransLock::GetTargLock(uint32_t targNum, int view) {
  if (!VX_VERIFY_AS(m_pTargLocks, "m_pTargLocks != 0")) return nullptr;

  const SuspendedLockAssertions suspension;
  LockReturnInfoType info;
  return ShareLock(m_pTargLocks->Add(&info, targNum, kAnyWriteCount, view, m_masterRec)).release();
}

void TransLock::Undo() { lockRegistries.transactions.Remove(m_masterRec, this); }

// Here, and not in Undo, so that a refused attempt gives back its parts too.
TransLock::~TransLock() {
  m_pMasterLock.reset();
  m_pTargLocks.reset();
  m_pEmpWriteLock.reset();
  m_pPayrollFeature.reset();
  m_pAttributesLocks.reset();
}
