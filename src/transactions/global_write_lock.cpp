// The global write lock of TransactionManager.
#include "vxbasekit/ops.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/vaultserve.h"
#include "vxtools/telemetry/user_action.h"
#include "vxtools/transactions/contention_simulator.h"
#include "vxtools/transactions/file_in_use_message.h"
#include "vxtools/transactions/imports/user_names.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

// Holding the lock for longer than this is reported: everybody else is waiting.
constexpr uint32_t kLongHoldMs = 3000;

// Times the lock while it is held. It is never destroyed with the statics, by when nothing can be reported.
constinit LogUserAction* holdingTask = nullptr;

void StartTiming() {
  if (holdingTask) return;
  holdingTask = new LogUserAction;
  holdingTask->StartingTask(nullptr, "GLOBAL_LOCK");
  holdingTask->SetComplaintThreshold(kLongHoldMs, PerformanceMeasure::kNoIdleTime);
}

void StopTiming() { delete std::exchange(holdingTask, nullptr); }

uint32_t CurrentUserId() { return static_cast<uint16_t>(GetCurrentUser()->GetUserID()); }

bool IsRefusalSimulated() {
  static uint32_t attempts = 0;
  return ContentionSimulator::GlobalLockTestEnabled() &&
         ++attempts % ContentionSimulator::GlobalLockRetryCycle() != 0;
}

}  // namespace

void TransactionManager::AcquireGlobalWriteLock(LockReturnInfoType* info) {
  if (s_openDeferredReadTxns > 0) {
    VX_LOG("AcquireGlobalWriteLock been called inside %i deferred read txn(s).", s_openDeferredReadTxns);
    if (!CancelDeferredReads()) {
      VX_LOG(
          "Unexpected problem.  AcquireGlobalWriteLock has been called inside a deferred read transaction "
          "unrelated to the scrollbar.");
    }
  }

  *info = {};
  const bool isFirst = s_numberOfGlobalWriteLocks == 0;
  info->lockStatus = !isFirst || !MultiUserMode() ? RECORD_LOCKED : LockCompanyFile(*info);
  if (info->lockStatus != RECORD_LOCKED) return;

  if (isFirst) {
    if (s_GlobalLockCallback) s_GlobalLockCallback(kGlobalLockAcquired);
    StartTiming();
  }
  ++s_numberOfGlobalWriteLocks;
}

// Asks the database manager, and leaves the holder's id in `info`. A lock that no user holds, and that cannot
// be had all the same, is no reason to wait: the caller is told so at once.
LockStatus TransactionManager::LockCompanyFile(LockReturnInfoType& info) {
  if (IsRefusalSimulated()) {
    info.lockValue = ContentionSimulator::kFakeHolder;
    return IN_USE;
  }
  ExtremeLockTracking(kAcquiring, kGlobalWriteLock);
  if (IsReadTransactionOpen()) {
    if (s_openWriteTxns < 0) {
      VX_LOG_ERROR(Util::kLevelUnexpected,
                   "AcquireGlobalWriteLock: Open write transaction count is negative. %s",
                   GetTransactionStatusMsg().c_str());
    }
    // The snapshot may be older than what the lock's last holder wrote.
    ExtremeLockCrashNow(kAcquiring, kGlobalWriteLock);
  }
  uint32_t holder = CurrentUserId();
  const Util::Status status = DBMgr::DBManager::GetActiveFileMgr()->LockForWriting(&holder);
  info.lockValue = static_cast<int32_t>(holder);
  if (status.Succeeded()) return RECORD_LOCKED;
  return status.GetCode() == kDBFileInUse ? LOCK_ERROR : IN_USE;
}

void TransactionManager::ReleaseGlobalWriteLock() {
  if (s_numberOfGlobalWriteLocks == 0 || --s_numberOfGlobalWriteLocks > 0) return;
  if (MultiUserMode()) {
    ExtremeLockTracking(kReleasing, kGlobalWriteLock);
    DBMgr::DBManager::GetActiveFileMgr()->UnlockForWriting(CurrentUserId());
  }
  StopTiming();
  if (s_GlobalLockCallback) s_GlobalLockCallback(kGlobalLockReleased);
}

LockStatus TransactionManager::WaitForGlobalWriteLock() {
  CompanyFileInUseMessage feedback;
  LockReturnInfoType info;
  AcquireGlobalWriteLock(&info);
  const Util::TString holder = info.lockStatus == IN_USE ? NameOfUser(info.lockValue) : Util::TString();
  while (info.lockStatus == IN_USE) {
    feedback.Update(holder);
    AcquireGlobalWriteLock(&info);
  }
  return info.lockStatus;
}
