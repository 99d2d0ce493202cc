#include "vxtools/locks/record_lock.h"

#include <set>
#include <tuple>

#include "locks/lock_protocol.h"
#include "vxbasekit/block_allocator.h"

namespace {

// Table, sub-key and value: the semaphore, once for each of this process's locks that hold it. The database
// manager does not count, so the semaphore is cleared only when the last of them ends.
using HeldRecord = std::tuple<int32_t, int32_t, int32_t>;
std::multiset<HeldRecord, std::less<>, Util::BlockAllocator<HeldRecord>> heldRecords;

}  // namespace

void ForgetHeldRecords() { heldRecords.clear(); }

RecordLock* RecordLock::AcquireLock(LockReturnInfoType* info, int32_t table, int32_t subKey, int32_t value,
                                    LockType type) {
  if (!BeginAttempt(*info)) return nullptr;
  return LockProtocol::Establish(*info, new RecordLock(table, subKey, value, type),
                                 [&](RecordLock& lock) { return lock.Take(*info); });
}

bool RecordLock::HoldsSemaphore() const { return m_type != kLockInProcessOnly && MultiUserMode(); }

LockStatus RecordLock::Take(LockReturnInfoType& info) const {
  if (!HoldsSemaphore()) return RECORD_LOCKED;
  const RecordSemaphore name(m_table, m_subKey);
  if (TakeSemaphore(info, name, m_value) != RECORD_LOCKED) return IN_USE;
  const HeldRecord record{m_table, m_subKey, m_value};
  if (Util::TryToGrow([&] { heldRecords.insert(record); })) return RECORD_LOCKED;
  if (!heldRecords.contains(record)) DropSemaphore(name, m_value);
  return LOCK_ERROR;
}

void RecordLock::Undo() {
  // A void one's semaphore went with the file, and its count with it.
  if (!HoldsSemaphore() || IsVoid()) return;
  const auto held = heldRecords.find(HeldRecord{m_table, m_subKey, m_value});
  if (held != heldRecords.end()) heldRecords.erase(held);
  if (!heldRecords.contains(HeldRecord{m_table, m_subKey, m_value}))
    DropSemaphore(RecordSemaphore(m_table, m_subKey), m_value);
}
