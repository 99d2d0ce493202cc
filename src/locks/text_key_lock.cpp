#include "vxtools/locks/text_key_lock.h"

#include "locks/lock_registry.h"
#include "vxbasekit/ops.h"

namespace {

constexpr int32_t kSerialNumbersTable = 24;

}  // namespace

StringKeyRecordLock::StringKeyRecordLock(int32_t table, const Util::TString& key, int32_t value,
                                         LockType type)
    : m_table(table), m_key(key), m_value(value), m_type(type) {
  VX_VERIFY_AS(key.Length() <= MAX_CI_STRING_KEY_LEN, "key.GetLength() <= MAX_CI_STRING_KEY_LEN");
}

StringKeyRecordLock* StringKeyRecordLock::AcquireLock(LockReturnInfoType* info, int32_t table,
                                                      const Util::TString& key, int32_t value,
                                                      MissingRecordLockAction, LockType type) {
  *info = kClearedLockResult;
  return lockRegistries.textKeys.Acquire(
      *info, key, [&] { return new StringKeyRecordLock(table, key, value, type); },
      [&](StringKeyRecordLock& lock) { return lock.Take(*info); });
}

bool StringKeyRecordLock::KeyFitsSemaphore() const { return m_key.Length() <= TextKeySemaphore::kLongestKey; }

LockStatus StringKeyRecordLock::Take(LockReturnInfoType& info) const {
  if (m_type == kLockInProcessOnly || !MultiUserMode()) return RECORD_LOCKED;
  // Cut short, it would be the name of another key.
  if (!KeyFitsSemaphore()) return LOCK_ERROR;
  return TakeSemaphore(info, TextKeySemaphore(m_table, m_key), m_value);
}

void StringKeyRecordLock::Undo() {
  lockRegistries.textKeys.Remove(m_key, this);
  if (m_type != kLockInProcessOnly && KeyFitsSemaphore())
    DropSemaphore(TextKeySemaphore(m_table, m_key), m_value);
}

StringKeyRecordLock* CStringKeyRecordLock::AcquireLock(LockReturnInfoType* info, const Util::TString& key) {
  return StringKeyRecordLock::AcquireLock(info, kSerialNumbersTable, key, 0, kIgnoreMissingRecord,
                                          kLockAcrossProcesses);
}

StringKeyRecordLock* SNLock::AcquireLock(const Util::TString& key, LockReturnInfoType* info) {
  if (const auto* held = lockRegistries.textKeys.Find(key)) {
    RefuseFor(*info, held->owner);
    return nullptr;
  }
  return CStringKeyRecordLock::AcquireLock(info, key);
}

void SNLock::ReleaseLock(StringKeyRecordLock* lock) {
  if (lock) lock->ReleaseLock();
}
