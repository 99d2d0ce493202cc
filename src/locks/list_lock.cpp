/*
 * Grants locks on whole editable lists, with one shared, counted lock object hanging on each list.
 * The references on all lists are also summed under a single owner, so while one internal user
 * holds a list lock, the others are refused on every list. A new lock waits for its semaphore with
 * retries and then refreshes the list from the file.
 */
#include "vxtools/locks/list_lock.h"

#include "locks/list_lock_owners.h"
#include "locks/lock_protocol.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/records/imports/lists.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

// The references on all list locks together, and whose they are.
struct Ownership {
  // Two references on one list and one on another make 3.
  int references = 0;
  AnInternalUserID* owner = nullptr;
};

constinit Ownership ownership;

LockStatus WaitForList(LockReturnInfoType& info, const EdListTag& list) {
  if (!MultiUserMode()) return RECORD_LOCKED;

  const WaitCursor waitCursor;
  // A retry count of 3 means three tries with two pauses; 1 or less still means one try.
  for (int32_t triesLeft = CInternalLock::GetInternalLockRetryCount();; --triesLeft) {
    const LockStatus status = TakeSemaphore(info, ListSemaphore(), list.type);
    if (status == RECORD_LOCKED || triesLeft <= 1) return status;
    Sleep(CInternalLock::GetInternalLockDelayMs());
  }
}

}  // namespace

void ForgetListLockOwner() { ownership = {}; }

std::optional<AnInternalUserID*> OtherOwnerOfListLocks(const AnInternalUserID* user) {
  if (ownership.references == 0 || ownership.owner == user) return std::nullopt;
  return ownership.owner;
}

EdListLock* EdListLock::AcquireLock(LockReturnInfoType* info, EdListTag* list) {
  if (IsShutOut(*info)) return nullptr;
  AnInternalUserID* const user = AnInternalUserActive::CurrentUser();
  if (const auto owner = OtherOwnerOfListLocks(user)) {
    RefuseFor(*info, *owner);
    return nullptr;
  }

  *info = kClearedLockResult;
  EdListLock* lock = list->listLock;
  // A void lock cannot be shared, because its semaphore went with the file. AcquireNew puts
  // another in its place.
  if (lock && !lock->IsVoid()) {
    info->lockStatus = RECORD_LOCKED;
    lock->IncLockCount();
  } else {
    lock = AcquireNew(*info, list);
  }
  if (lock) ownership = {ownership.references + 1, user};
  return lock;
}

EdListLock* EdListLock::AcquireNew(LockReturnInfoType& info, EdListTag* list) {
  EdListLock* lock = LockProtocol::Establish(info, new EdListLock(list),
                                             [&](EdListLock&) { return WaitForList(info, *list); });
  // Stored even when null, so a failed attempt does not leave a void lock on the list.
  list->listLock = lock;
  // Refreshed only once the semaphore is held; read earlier, the list could still be changed by
  // another holder.
  if (lock && MultiUserMode()) lock->m_refreshed = EdListRefreshList(list, kRefreshFromFile);
  return lock;
}

int32_t EdListLock::ReleaseLock() {
  // The references of a void lock were forgotten with the file.
  if (IsVoid()) return LockBase::ReleaseLock();
  if (ownership.references > 1 && ownership.owner == AnInternalUserActive::CurrentUser()) {
    --ownership.references;
  } else {
    ownership = {};
  }
  // May delete this object, so it comes last.
  return LockBase::ReleaseLock();
}

void EdListLock::Undo() {
  // Does nothing for a void lock, which leaves alone the semaphore of a newer lock on the same
  // list.
  DropSemaphore(ListSemaphore(), m_list->type);
  // The list may have another lock by now, if the company file was opened again meanwhile.
  if (m_list->listLock == this) m_list->listLock = nullptr;
}
