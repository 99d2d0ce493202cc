// Transactions on the company file: brackets, the global write lock, and units of work.
//
// Brackets nest to any depth and share one transaction of the database manager, which the first to open
// begins and the last to close ends. In multi-user mode a write bracket that begins it first waits for the
// global write lock. A begin that answers 0 is matched by exactly one end; any other begin by none.
//
// After a rollback, or a commit that failed for good, the copies that the application holds in memory can no
// longer be trusted. A DelayedRestartFile is then posted, which closes and reopens the company file.
//
// Everything is for the user-interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/export.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"
#include "vxtools/transactions/lock_result.h"

// The results of brackets and units. Any other value is a status of the database manager.
inline constexpr int32_t kTransactionOk = 0;
inline constexpr int32_t kTransactionAborted = 76;
inline constexpr int32_t kTransactionRetry = kDBRetry;  // Nothing was saved, but another attempt may succeed.
inline constexpr int32_t kTransactionRefused = -1;

enum GlobalLockAction : int32_t { kGlobalLockAcquired = 0, kGlobalLockReleased = 1 };

class VXTOOLS_API TransactionManager {
 public:
  class AtomicUnit;
  class CompanyFileInUseMessage;
  class DelayedRestartFile;

  static constexpr int TIMEOUT_INFINITE = -1;
  static constexpr int kMaximumNumberOfAttempts = 3;

  // ---- Units of work
  //
  //   const int32_t result = TransactionManager(new PostInvoice(invoice)).Execute();
  //
  // A unit's Perform may execute further units, which then succeed or fail with it. Managers nest strictly.

  // Takes ownership of `unit`.
  explicit TransactionManager(AtomicUnit* unit);
  TransactionManager(const TransactionManager&) = delete;
  TransactionManager& operator=(const TransactionManager&) = delete;
  ~TransactionManager();

  // Performs the unit in a write bracket, again while the bracket's end answers kTransactionRetry, and
  // answers the last result. Call it once. An exception from Perform aborts the bracket, and every bracket
  // that the unit opened and did not close, and is passed on.
  int32_t Execute();

  // Null once the unit has been handed to an enclosing manager.
  AtomicUnit* GetAtomicUnit() const { return m_pAtomicUnit.get(); }

  // ---- Write brackets

  // A write bracket opened inside a read bracket is a mistake: it is logged, takes no lock, and its work is
  // committed only by the read bracket's end. Answers kTransactionAborted while an aborted bracket is still
  // open.
  static int32_t BeginTransaction();
  // An exception from the writes that the outermost end makes before it commits rolls the transaction back,
  // and is passed on.
  static int32_t EndTransaction();
  // Ends a write bracket so that the whole transaction is rolled back when its last bracket closes.
  static int32_t AbortTransaction();

  // ---- Read brackets: everything read inside one comes from one snapshot.

  static int32_t BeginReadTransaction();
  // When it closes the transaction of a write bracket that it has outlived, it answers as that one's end
  // would.
  static int32_t EndReadTransaction();

  // A deferred bracket opens nothing itself, but keeps the snapshot of the first read bracket inside it until
  // its own end. It is for scroll bars, which give it up when somebody wants to write. The end of an inner
  // deferred bracket answers kTransactionRefused although nothing is wrong.
  static int32_t DeferredBeginReadTransaction();
  static int32_t DeferredEndReadTransaction();

  static bool IsWriteTransactionOpen() { return s_openWriteTxns > 0; }
  static bool IsReadTransactionOpen() { return s_openReadTxns > 0; }
  static bool IsTransactionOpen() { return IsWriteTransactionOpen() || IsReadTransactionOpen(); }

  // How many transactions of the database manager have been begun.
  static int GetTransactionCount() { return s_transactionCount; }
  // The counters, for a log line.
  static Util::TString GetTransactionStatusMsg();

  // ---- The global write lock: the right to write to a shared company file. It is counted within the
  // process.

  // Tries once. A refusal is IN_USE with the holder's id, and so is a failure of the database. A grant that
  // asked the company file carries the caller's own id, and one that did not (the lock was held already, or
  // the file is open for one user) kNoOtherUser.
  static void AcquireGlobalWriteLock(LockReturnInfoType* info);
  // A release too many is ignored.
  static void ReleaseGlobalWriteLock();
  static bool IsGlobalWriteLockOpen() { return s_numberOfGlobalWriteLocks > 0; }
  // `callback` (null: none) hears of the first acquisition and of the last release.
  static void SetGlobalLockCallback(void (*callback)(GlobalLockAction)) { s_GlobalLockCallback = callback; }

  // ---- For developers

  // Switches the record-number check on if [debugging] CheckRecNums of the debug ini file asks for it.
  static void Init();
  static void Term() {}

  // Lock assertions apply in multi-user mode unless they are suspended. Suspensions nest.
  static void DisableLockAssertions() { ++s_disableLockAssertions; }
  static void EnableLockAssertions();
  static bool AssertOnLocks() { return MultiUserMode() && s_disableLockAssertions == 0; }

  static bool ShowDebugMessages() { return s_showDebugMessages; }
  static bool ToggleDebugMessages() { return s_showDebugMessages = !s_showDebugMessages; }

 private:
  using TransactionType = DBMgr::DMTransactionHelper::ReadOrWriteTransactionType;

  // A unit that has been performed in the current attempt.
  struct CollectedUnit {
    AtomicUnit* unit;
    std::unique_ptr<AtomicUnit> owner;  // Null for the manager's own unit.
    bool rolledBack = false;
  };

  int32_t PerformInOpenBracket();
  void RollBackCollected();
  void HandCollectedToParent();
  void FinishCollected(int32_t result);

  static int32_t InternalBeginTransaction(TransactionType type);
  static bool CancelDeferredReads();
  static void FlushDeferredWrites();
  static int32_t CloseWriteTransaction();
  static int32_t CloseReadTransaction();
  static int32_t RollBack(DBMgr::DMTransaction& transaction);
  static void ReleaseLockOfBracket();

  static LockStatus WaitForGlobalWriteLock();
  static LockStatus LockCompanyFile(LockReturnInfoType& info);

  // Extreme lock tracking: with [Debugging] ExtremeLockTracking on, the last 32 lock events are kept with
  // their call stacks, and logged when a lock state turns up that must not happen.
  enum XLT_AcquireRelease { kAcquiring = 0, kReleasing = 1 };
  enum XLT_LockType { kGlobalWriteLock = 1, kSnapshot = 2 };  // Also the bits of [Debugging] XLTVerbose.
  static void ExtremeLockTracking(XLT_AcquireRelease event, XLT_LockType kind);
  static void ExtremeLockCrashNow(XLT_AcquireRelease event, XLT_LockType kind);

  static void (*s_GlobalLockCallback)(GlobalLockAction);
  static TransactionManager* s_pCurrentTransactionManager;
  static int s_openWriteTxns;
  static int s_openReadTxns;  // A bracket that a deferred one keeps open counts twice.
  static int s_openDeferredReadTxns;
  static bool s_isDeferralActive;  // The first deferred bracket was opened while no other bracket was.
  static bool s_abortedWriteTxns;
  static bool s_begunByWrite;      // The open transaction was begun by a write bracket.
  static bool s_bracketHoldsLock;  // That bracket took the global write lock.
  static bool s_flushThrew;        // The last end rolled back because its flush threw.
  static int s_transactionCount;
  static int s_numberOfGlobalWriteLocks;
  static int s_disableLockAssertions;
  static bool s_showDebugMessages;

  std::unique_ptr<AtomicUnit> m_pAtomicUnit;
  std::vector<CollectedUnit> m_nestedAtomicUnits;
  TransactionManager* m_parent;
};

// Work that is saved as a whole or not at all.
class VXTOOLS_API TransactionManager::AtomicUnit {
 public:
  // The numbers say who made the unit.
  AtomicUnit(int16_t module, int16_t line) : m_module(module), m_line(line) {}
  virtual ~AtomicUnit();

  // Does the work, perhaps more than once. False aborts the transaction; a unit that answers so must have
  // undone its own effects in memory, for it gets neither Rollback nor Finish.
  //
  // False is for a save that went wrong, never for input that is wrong. When the outermost bracket ends, the
  // aborted transaction is rolled back and a restart is posted: the user is told that the last change could
  // not be saved, and the company file is closed and opened again. So check what the user entered before
  // Execute(), and execute nothing when it is wrong:
  //
  //   if (!invoice.HasCustomer()) return AskForCustomer();
  //   const int32_t result = TransactionManager(new PostInvoice(invoice)).Execute();
  virtual bool Perform() = 0;

  // Undoes in memory what a Perform did that was not saved after all. False is reported as an internal error.
  virtual bool Rollback() { return true; }

  // Once, after the outermost manager's last attempt, for each unit that was performed in it.
  virtual void Finish(int32_t /*result*/) {}

  // Tells the user of a failure. Only the outermost unit is asked, and never in server mode.
  virtual void PostErrorMessage(int32_t /*result*/) {}

  int16_t GetModuleID() const { return m_module; }
  int16_t GetLineNumber() const { return m_line; }

 private:
  int16_t m_module;
  int16_t m_line;
};

// Tells the user, then closes the company file and opens it again as the same user. If that fails, the
// process ends.
class VXTOOLS_API TransactionManager::DelayedRestartFile : public AppMsg {
 public:
  void ProcessMsg() override;
};

// A read bracket for a scope.
class ReadBracket {
 public:
  ReadBracket() : m_result(TransactionManager::BeginReadTransaction()) {}
  ReadBracket(const ReadBracket&) = delete;
  ReadBracket& operator=(const ReadBracket&) = delete;
  ~ReadBracket() {
    if (IsOpen()) TransactionManager::EndReadTransaction();
  }

  bool IsOpen() const { return m_result == kTransactionOk; }

 private:
  int32_t m_result;
};
