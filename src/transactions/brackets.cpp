// The read and write brackets of TransactionManager.
#include <utility>

#include "core/ini_switch.h"
#include "vxbasekit/ops.h"
#include "vxplatform/desktop/message_box.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxtools/core/errors.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/telemetry/performance_records.h"
#include "vxtools/transactions/end_of_transaction.h"
#include "vxtools/transactions/imports/deferred_writes.h"
#include "vxtools/transactions/imports/panelkit_transactions.h"
#include "vxtools/transactions/imports/runframe_restart.h"
#include "vxtools/transactions/transaction_manager.h"

using DBMgr::DMTransaction;
using DBMgr::DMTransactionHelper;
using Util::kLevelError;
using Util::kLevelFailedCheck;
using Util::kLevelUnexpected;

// Points to a function told when the global write lock is first taken and finally released; null
// means nobody listens.
void (*TransactionManager::s_GlobalLockCallback)(GlobalLockAction) = nullptr;
TransactionManager* TransactionManager::s_pCurrentTransactionManager = nullptr;
int TransactionManager::s_openWriteTxns = 0;
int TransactionManager::s_openReadTxns = 0;
int TransactionManager::s_openDeferredReadTxns = 0;
bool TransactionManager::s_isDeferralActive = false;
// Set by an abort at any depth and cleared once the transaction is rolled back; until then new
// write brackets are refused.
bool TransactionManager::s_abortedWriteTxns = false;
bool TransactionManager::s_begunByWrite = false;
// Says that BeginTransaction itself took the global write lock, so that a lock taken by a direct
// call of AcquireGlobalWriteLock is not released with the bracket.
bool TransactionManager::s_bracketHoldsLock = false;
bool TransactionManager::s_flushThrew = false;
int TransactionManager::s_transactionCount = 0;
int TransactionManager::s_numberOfGlobalWriteLocks = 0;
int TransactionManager::s_disableLockAssertions = 0;
bool TransactionManager::s_showDebugMessages = false;

namespace {

constexpr int16_t kCannotReopenError = 315;

constinit bool recNumCheckEnabled = false;
constinit RecNumCheck recNumCheck = nullptr;

Util::TString StatusLine() { return TransactionManager::GetTransactionStatusMsg(); }

// The restart waits in the message queue, so the callers still inside the ending bracket return
// before the file is closed and reopened.
void PostRestart() { new TransactionManager::DelayedRestartFile; }  // The queue owns it.

void CheckRecordNumbers() {
  if (!recNumCheckEnabled || !recNumCheck || recNumCheck()) return;
  MessageBoxA(nullptr,
              "Recnums have been corrupted.  Please note the activities you were doing in Sorrelmark.",
              "Recnums Corrupted", MB_OK);
  VX_LOG_ERROR(kLevelFailedCheck,
               "Unexpected corruption of recnums encountered.  Sorrelmark will shut down.");
}

}  // namespace

void EnableRecNumCheck() { recNumCheckEnabled = true; }

bool IsRecNumCheckEnabled() { return recNumCheckEnabled; }

// Hands back the check it replaces, so that the caller can restore it; null leaves nothing to run.
RecNumCheck InstallRecNumCheck(RecNumCheck check) { return std::exchange(recNumCheck, check); }

namespace {

// The variable exists for its initializer, which installs the probe while the statics are set up.
[[maybe_unused]] const PerformanceMeasure::TransactionProbe kProbeBeforeOurs =
    PerformanceMeasure::InstallTransactionProbe(
        [] { return DMTransactionHelper::getGlobalTransaction() != nullptr; });

}  // namespace

void TransactionManager::Init() {
  if (ReadIniSwitch("debugging", "CheckRecNums", false, GetVXDebugIniFileName())) EnableRecNumCheck();
}

void TransactionManager::EnableLockAssertions() {
  if (VX_VERIFY(s_disableLockAssertions > 0)) --s_disableLockAssertions;
}

Util::TString TransactionManager::GetTransactionStatusMsg() {
  return Util::Format(
      "GlobalLockStatus: OpenWriteTxns=%d, OpenReadTxns=%d, OpenDeferredRead=%d, AbortedWriteTxns=%d, "
      "GlobalWriteLocks=%d",
      s_openWriteTxns, s_openReadTxns, s_openDeferredReadTxns, s_abortedWriteTxns,
      s_numberOfGlobalWriteLocks);
}

// Asks the scroll bars to end their deferred brackets, and answers whether that left none.
bool TransactionManager::CancelDeferredReads() {
  ScrollBarHandleWindowsMsg(nullptr, WM_CANCELMODE, 0, 0);
  return s_openDeferredReadTxns == 0;
}

// Starts the global transaction for the outermost bracket; inside an open one, of either type, it
// succeeds at once and the caller just counts.
int32_t TransactionManager::InternalBeginTransaction(TransactionType type) {
  if (IsTransactionOpen()) return kTransactionOk;

  if (!VX_VERIFY(DBMgr::DMTransactionHelper::getGlobalTransaction() == NULL)) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: gbl txn exists. %s", StatusLine().c_str());
  }
  DMTransaction* transaction = DMTransactionHelper::beginGlobalTransaction(type);
  if (!transaction) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: failed to start gbl txn. %s", StatusLine().c_str());
    return kTransactionRefused;
  }
  transaction->Start();
  if (const int32_t status = transaction->GetStatus(); status != kTransactionOk) {
    // Taken down again, or the next bracket would find a global transaction that no count accounts
    // for.
    DMTransactionHelper::endGlobalTransaction();
    return status;
  }
  ++s_transactionCount;
  s_begunByWrite = type == DMTransactionHelper::kWriteTransaction;
  return kTransactionOk;
}

int32_t TransactionManager::BeginTransaction() {
  // Deferred reads go first, because a read count they keep would trip the check for a write
  // inside a read. Ending them closes their transaction and brings that count back to 0.
  if (s_openDeferredReadTxns > 0) {
    VX_LOG("A write transaction has been called inside %i deferred read txn(s).", s_openDeferredReadTxns);
    if (!CancelDeferredReads()) {
      VX_LOG_ERROR(
          kLevelFailedCheck,
          "Unexpected fatal error.  A write txn has been initiated inside a deferred read transaction "
          "unrelated to the scrollbar. %s",
          StatusLine().c_str());
    }
  }
  if (!VX_VERIFY(s_openWriteTxns > 0 || s_openReadTxns == 0)) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: Write transaction initiated within read. %s", StatusLine().c_str());
    VX_LOG_ERROR(kLevelFailedCheck,
                 "Unexpected fatal error.  A write txn has been initiated inside a read transaction.");
  }
  if (s_abortedWriteTxns) return kTransactionAborted;

  // The lock comes before the transaction, so that the snapshot cannot predate what the last
  // holder wrote. Nested brackets rely on the lock of the outermost one.
  if (!IsTransactionOpen() && MultiUserMode()) {
    const LockStatus status = WaitForGlobalWriteLock();
    if (!VX_VERIFY_AS(status == RECORD_LOCKED, "lockInfo.lockStatus == RECORD_LOCKED")) {
      VX_LOG_ERROR(kLevelUnexpected, "TM: lk status=%d", status);
      return kTransactionRefused;
    }
    s_bracketHoldsLock = true;
  }
  if (const int32_t status = InternalBeginTransaction(DMTransactionHelper::kWriteTransaction)) {
    ReleaseLockOfBracket();
    VX_LOG_ERROR(kLevelUnexpected, "TM: begwrtxn failed, status=%d. %s", status, StatusLine().c_str());
    return status;
  }
  ++s_openWriteTxns;
  return kTransactionOk;
}

// The outermost end closes the transaction; an inner one lowers the count and reports whether the
// transaction is marked as aborted. Two begins and two ends give counts 1, 2, 1, 0, with one
// commit at the last.
int32_t TransactionManager::EndTransaction() {
  if (!VX_VERIFY(s_openWriteTxns > 0)) return kTransactionRefused;

  s_flushThrew = false;
  const bool isLastWrite = s_openWriteTxns == 1;
  // The flush may itself abort, so the mark is looked at again afterwards.
  if (isLastWrite && (s_begunByWrite || !IsReadTransactionOpen()) && !s_abortedWriteTxns) {
    try {
      // The count is still 1 here, so write brackets opened by the flush nest at 2 and do not
      // commit on their own.
      FlushDeferredWrites();
    } catch (...) {
      // Left open, the bracket would keep the global write lock, and the next save would commit this one's
      // half.
      s_abortedWriteTxns = true;
      EndTransaction();
      // Set after the nested call, which clears the flag at its start.
      s_flushThrew = true;
      throw;
    }
  }

  int32_t result = s_abortedWriteTxns ? kTransactionAborted : kTransactionOk;
  // A read bracket that outlives the write keeps the transaction; its EndReadTransaction then
  // commits or rolls back and releases the lock.
  if (isLastWrite && IsReadTransactionOpen()) {
    VX_LOG_ERROR(kLevelError, "EndTransaction called with a read transaction still open. %s",
                 StatusLine().c_str());
  } else if (isLastWrite) {
    result = CloseWriteTransaction();
    // Comes after the commit, so that the next holder sees the finished changes.
    ReleaseLockOfBracket();
  }

  if (--s_openWriteTxns < 0) {
    VX_LOG_ERROR(kLevelUnexpected, "EndTransaction: Open write transaction count is negative. %s",
                 StatusLine().c_str());
  }
  // Listeners are told once the count is 0, so a bracket they open is an outermost one; nested,
  // failed and aborted ends stay silent.
  if (s_openWriteTxns == 0 && result >= 0 && result != kTransactionAborted)
    CNotifyEndTransaction().NotifyAll();
  return result;
}

// An abort at depth 2 sets the mark and lowers the count to 1; the outer EndTransaction then skips
// the flush, rolls back and returns kTransactionAborted as well.
int32_t TransactionManager::AbortTransaction() {
  // With no bracket to abort, the mark would never be cleared and nobody could write again.
  if (IsWriteTransactionOpen()) s_abortedWriteTxns = true;
  return EndTransaction();
}

void TransactionManager::FlushDeferredWrites() {
  EdListUpdateAllLists();
  FlushTransStats();
  CDynamicPrefsBase::WriteAll();
  CDynamicPrefsBase::SetIsLockedAndReadAll(false);
}

int32_t TransactionManager::CloseWriteTransaction() {
  DMTransaction* transaction = DMTransactionHelper::getGlobalTransaction();
  if (!transaction) {
    VX_LOG_ERROR(kLevelError, "TM: no global transaction present in EndTransaction. %s",
                 StatusLine().c_str());
    return kTransactionRefused;
  }
  if (s_abortedWriteTxns) return RollBack(*transaction);

  const int32_t result = transaction->Commit();
  // A failed commit is not rolled back here: the file is reopened instead, and the negative result
  // keeps EndTransaction from notifying.
  if (result < 0) {
    VX_LOG("Commit failed because of prior error.  Will restart Sorrelmark.");
    PostRestart();
  }
  CheckRecordNumbers();
  DMTransactionHelper::endGlobalTransaction();
  s_abortedWriteTxns = false;
  return result;
}

// Serves both closing methods. Clearing the mark lets write brackets begin again, even before the
// posted restart has run.
int32_t TransactionManager::RollBack(DMTransaction& transaction) {
  VX_LOG("Rolling back transaction.  Will restart Sorrelmark.");
  transaction.Rollback();
  PostRestart();
  DMTransactionHelper::endGlobalTransaction();
  s_abortedWriteTxns = false;
  return kTransactionAborted;
}

void TransactionManager::ReleaseLockOfBracket() {
  // The flag is cleared before the release, so the lock is given back once however often this is
  // called.
  if (std::exchange(s_bracketHoldsLock, false)) ReleaseGlobalWriteLock();
}

int32_t TransactionManager::BeginReadTransaction() {
  const bool isFirst = !IsTransactionOpen();
  if (const int32_t status = InternalBeginTransaction(DMTransactionHelper::kReadTransaction)) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: brdtxn failed, status=%d. %s", status, StatusLine().c_str());
    return status;
  }
  if (isFirst && MultiUserMode()) ExtremeLockTracking(kAcquiring, kSnapshot);
  if (s_openReadTxns == 0) ELBeginPinningElementData();
  // The extra count belongs to the deferred bracket. With deferral active the first begin gives 2
  // and its end leaves 1, so the transaction stays open; the next read goes to 2 and back to 1,
  // and DeferredEndReadTransaction takes the last one.
  s_openReadTxns += isFirst && s_isDeferralActive ? 2 : 1;
  return kTransactionOk;
}

int32_t TransactionManager::EndReadTransaction() {
  if (!VX_VERIFY(s_openReadTxns > 0)) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: No open read transactions. %s", StatusLine().c_str());
    return kTransactionRefused;
  }
  int32_t result = kTransactionOk;
  // With a write still open, the read merely lowers its count and leaves the closing to
  // EndTransaction.
  if (s_openReadTxns == 1 && !IsWriteTransactionOpen()) {
    result = CloseReadTransaction();
    if (MultiUserMode()) ExtremeLockTracking(kReleasing, kSnapshot);
    // Matters when a write bracket ended inside this read and left its lock behind.
    ReleaseLockOfBracket();
  }
  if (--s_openReadTxns == 0) ELEndPinningElementData();
  return result;
}

int32_t TransactionManager::CloseReadTransaction() {
  DMTransaction* transaction = DMTransactionHelper::getGlobalTransaction();
  VX_ASSERT(transaction != nullptr, "TM: pTran=%d", 0);
  if (!transaction) return kTransactionRefused;
  if (s_abortedWriteTxns) return RollBack(*transaction);

  const int32_t committed = transaction->Commit();
  if (committed < 0) PostRestart();
  // A commit that reports success can still leave a bad status, so both are looked at before the
  // transaction is ended.
  const int32_t result = committed != kTransactionOk ? committed : transaction->GetStatus();
  DMTransactionHelper::endGlobalTransaction();
  return result;
}

// Starts no transaction; one is begun if a read bracket is opened meanwhile. The first of nested
// deferrals decides whether deferral is active.
int32_t TransactionManager::DeferredBeginReadTransaction() {
  if (s_openDeferredReadTxns++ == 0) s_isDeferralActive = !IsTransactionOpen();
  return kTransactionOk;
}

int32_t TransactionManager::DeferredEndReadTransaction() {
  if (!VX_VERIFY(s_openDeferredReadTxns > 0)) {
    VX_LOG_ERROR(kLevelUnexpected, "TM: def txn=%d", s_openDeferredReadTxns);
    return kTransactionRefused;
  }
  int32_t result = kTransactionRefused;
  if (s_openDeferredReadTxns == 1) {
    // If no read came in between, no transaction is open and there is nothing to end.
    result = s_isDeferralActive && IsTransactionOpen() ? EndReadTransaction() : kTransactionOk;
    s_isDeferralActive = false;
  }
  --s_openDeferredReadTxns;
  return result;
}

void TransactionManager::DelayedRestartFile::ProcessMsg() {
  // Closing the file forgets both.
  const GlueFSSpecTag file = *GetVXCurDataFSSpec();
  const CUser user = *GetCurrentUser();

  MU_DBTransactionRollbackMsg(MU_DBTransactionRollbackMsg::kAboutToReopen).Show();
  if (s_openWriteTxns < 0) {
    VX_LOG_ERROR(kLevelUnexpected, "DelayedRestartFile: Open write transaction count is negative. %s",
                 StatusLine().c_str());
  }
  if (CloseSystem() < 0 || InitSystem(&file, user.GetName()) < 0) {
    FatalErrorHandler(kModuleTransactionManager, VX_HERE, kCannotReopenError, 0);
  }
  MU_DBTransactionRollbackMsg(MU_DBTransactionRollbackMsg::kReopened).Show();
}
