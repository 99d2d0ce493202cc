#pragma once

#include "vxtools/transactions/transaction_manager.h"

// Suspends the transaction manager's lock assertions for a scope.
class SuspendedLockAssertions {
 public:
  SuspendedLockAssertions() { TransactionManager::DisableLockAssertions(); }
  SuspendedLockAssertions(const SuspendedLockAssertions&) = delete;
  SuspendedLockAssertions& operator=(const SuspendedLockAssertions&) = delete;
  ~SuspendedLockAssertions() { TransactionManager::EnableLockAssertions(); }
};
