/*
 * Maps a lock callback onto one read bracket: acquiring twice opens just one, a failed begin holds
 * nothing, and the destructor ends a bracket still held.
 */
#include "vxtools/transactions/lock_callback.h"

#include <utility>

#include "vxtools/transactions/transaction_manager.h"

VXLockCallBack::~VXLockCallBack() { ReleaseReadLock(); }

Util::Status VXLockCallBack::AcquireReadLock(int /*value*/) {
  if (m_holdsRead) return {};
  const int32_t result = TransactionManager::BeginReadTransaction();
  m_holdsRead = result == kTransactionOk;
  return Util::Status(result);
}

Util::Status VXLockCallBack::ReleaseReadLock() {
  return Util::Status(std::exchange(m_holdsRead, false) ? TransactionManager::EndReadTransaction()
                                                        : kTransactionOk);
}
