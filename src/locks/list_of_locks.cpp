/*
 * Gathers locks that are released together when the list itself ends. Members may be entered with
 * a key, by which Find returns them.
 */
#include "vxtools/locks/list_of_locks.h"

#include <utility>

#include "locks/lock_protocol.h"

int32_t LockListBase::ReleaseLock() {
  // A list is expected to have just one reference; End follows whatever the count, and deletes it.
  VX_VERIFY_AS(DecLockCount() == 0, "this->DecLockCount () == 0");
  End();
  return 0;
}

bool LockListBase::MayAcquire(LockReturnInfoType& info) { return !IsShutOut(info); }

void LockListBase::Grant(LockReturnInfoType& info, LockListBase* newList) {
  LockProtocol::Establish(info, newList);
}

bool LockListBase::Append(LockBase* lock, std::optional<LockKey> key) {
  const size_t position = m_members.size();
  // If memory runs out after the push, the resize below takes the member off again. With a
  // repeated key, Find keeps answering the first member.
  const bool grown = Util::TryToGrow([&] {
    m_members.push_back(lock);
    if (key) m_positions.try_emplace(*key, position);
  });
  if (!grown) m_members.resize(position);
  return grown;
}

LockBase* LockListBase::Find(LockKey key) const {
  const auto found = m_positions.find(key);
  return found == m_positions.end() ? nullptr : m_members[found->second];
}

LockBase** LockListBase::Slot(int32_t position) {
  return position >= 0 && position < GetLockCount() ? &m_members[position] : nullptr;
}

void LockListBase::Undo() {
  for (LockBase*& slot : m_members) {
    // The slot is emptied before the release, and empty slots are skipped.
    if (LockBase* member = std::exchange(slot, nullptr)) member->ReleaseLock();
  }
}
