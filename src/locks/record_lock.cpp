#include "vxtools/locks/record_lock.h"

#include "locks/lock_protocol.h"

RecordLock* RecordLock::AcquireLock(LockReturnInfoType* info, int32_t table, int32_t subKey, int32_t value,
                                    LockType type) {
  if (!BeginAttempt(*info)) return nullptr;
  return LockProtocol::Establish(*info, new RecordLock(table, subKey, value, type),
                                 [&](RecordLock& lock) { return lock.Take(*info); });
}

LockStatus RecordLock::Take(LockReturnInfoType& info) const {
  if (m_type == kLockInProcessOnly) return RECORD_LOCKED;
  return TakeSemaphore(info, RecordSemaphore(m_table, m_subKey), m_value);
}

void RecordLock::Undo() {
  if (m_type != kLockInProcessOnly) DropSemaphore(RecordSemaphore(m_table, m_subKey), m_value);
}
