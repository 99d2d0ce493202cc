#include "locks/lock_registry.h"

#include "locks/list_lock_owners.h"
#include "locks/transaction_shares.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/transactions/transaction_manager.h"

LockRegistries lockRegistries;

namespace {

// Closing the company file has let go of every semaphore, whatever the locks that are still held may think.
class VoidOnClose final : CNotify<CNotifyDataSystemClosed> {
  void OnNotify(const CNotifyDataSystemClosed*) override {
    VoidAllLocks();
    lockRegistries.transactions.Clear();
    lockRegistries.features.Clear();
    lockRegistries.textKeys.Clear();
    lockRegistries.headers.Clear();
    lockRegistries.lines.Clear();
    lockRegistries.timeCards.Clear();
    lockRegistries.attributes.Clear();
    ForgetLockedLines();
    ForgetHeldRecords();
    ForgetListLockOwner();
    // So did the company file's write lock, which the internal locks held.
    while (TransactionManager::IsGlobalWriteLockOpen()) TransactionManager::ReleaseGlobalWriteLock();
  }
};

VoidOnClose voidOnClose;

}  // namespace
