/*
 * Grants and ends write, internal and use locks on single elements of the editable lists. For the
 * first two, AcquireLock and ReleaseLock go through a temporary element object, while
 * InternalAcquireLock builds the lock itself with LockProtocol::Establish. A write lock rests on a
 * semaphore for its list type and record number, an internal lock on the transaction manager's
 * global write lock, and a use lock on nothing further. When the last reference goes, Undo gives
 * back what was obtained and clears the element header's pointer, provided it still points to this
 * lock.
 */
#include "vxtools/locks/element_locks.h"

#include <memory>
#include <span>

#include "locks/list_lock_owners.h"
#include "locks/lock_protocol.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Element = CAbstractEdListElement;

// What an element object does with one kind of lock.
template <class Lock>
struct ElementCalls {
  // Pointers to members let the two templates below serve write and internal locks alike, with the
  // kind chosen by the table that is passed in.
  bool (Element::*acquire)(LockReturnInfoType*);
  Lock* (Element::*copy)() const;
  void (Element::*release)();
};

constexpr ElementCalls<EdListWriteLock> kWriteCalls = {&Element::AcquireWriteLock, &Element::CopyWriteLock,
                                                       &Element::ReleaseWriteLock};
constexpr ElementCalls<EdListInternalLock> kInternalCalls = {
    &Element::AcquireInternalLock, &Element::CopyInternalLock, &Element::ReleaseInternalLock};

// The caller owns the new object. It may be null, so both templates test it before calling through
// it.
std::unique_ptr<Element> Instantiate(EdListTag* list, int32_t recNum) {
  return std::unique_ptr<Element>(EdListInstantiateClass(list, recNum, kFeatureGeneral));
}

template <class Lock>
Lock* AcquireThroughElement(const ElementCalls<Lock>& calls, LockReturnInfoType* info, EdListTag* list,
                            int32_t recNum) {
  // Tested before an element is made: a user who is shut out gets null, with IN_USE and the holder
  // in info.
  if (IsShutOut(*info)) return nullptr;
  const std::unique_ptr<Element> element = Instantiate(list, recNum);
  if (!element || !(*element.*calls.acquire)(info)) return nullptr;

  // The copy is taken while the element still holds the lock. A release that brings the count to
  // zero deletes the lock, so the opposite order could leave nothing to copy.
  Lock* lock = (*element.*calls.copy)();
  (*element.*calls.release)();
  return lock;
}

// The element holds the lock meanwhile, so that it is Namebase that ends it. If it cannot, the reference is
// given back all the same: a lock that nobody can release would keep the other users out for good.
template <class Lock>
int32_t ReleaseThroughElement(const ElementCalls<Lock>& calls, Lock& lock) {
  // The list and record number are read before the reference is given back below. After that the
  // lock may be gone, and it is not touched again.
  const std::unique_ptr<Element> element = Instantiate(lock.GetEdListPtr(), lock.GetRecNum());
  LockReturnInfoType info;
  const bool elementHoldsIt = element && (*element.*calls.acquire)(&info);
  // The count is noted before the element lets go, so the value returned does not reflect the
  // element's own release.
  const int32_t left = lock.InternalReleaseLock();
  if (elementHoldsIt) (*element.*calls.release)();
  return left;
}

// The key has the list type in its upper 16 bits and the constant 1 in the lower ones: type 3
// gives 3 * 65536 + 1 = 196609. Only the low 16 bits of the type survive the cast. The record
// number is no part of the key; it is passed to the semaphore calls as the value.
RecordSemaphore ElementSemaphore(const EdListTag& list) {
  constexpr int32_t kListsTable = 1;
  constexpr int32_t kWriteLockKey = 1;
  return RecordSemaphore(kListsTable, static_cast<uint16_t>(list.type) << 16 | kWriteLockKey);
}

}  // namespace

std::optional<AnInternalUserID*> OtherOwnerOfElementWriteLock(const AnInternalUserID* user) {
  for (EdListTag* list : std::span(EdListListGetHandle(), EdListListHowMany())) {
    if (!(list->flags & EdListTag::kHasElementLocks)) continue;
    // Positions count from 1, and record number 0 ends the list. With two elements, positions 1
    // and 2 give records and position 3 gives the 0 that stops the loop.
    for (int32_t position = 1; const int32_t recNum = EdListGetRecNumAt(list, position); ++position) {
      const EdListWriteLock* lock = EdListGetElementHeader(list, recNum)->data.writeLock;
      // A null owner counts as another owner when user is not null, and is then returned inside a
      // filled optional. Callers must test the optional, not the pointer in it.
      if (lock && lock->ReferenceCount() > 0 && lock->InternalUserID() != user) return lock->InternalUserID();
    }
  }
  return std::nullopt;
}

// ---- EdListWriteLock

EdListWriteLock::EdListWriteLock(EdListTag* list, int32_t recNum)
    : EdListElementLock(list, recNum), m_owner(AnInternalUserActive::CurrentUser()) {}

EdListWriteLock* EdListWriteLock::AcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum) {
  return AcquireThroughElement(kWriteCalls, info, list, recNum);
}

int32_t EdListWriteLock::ReleaseLock() { return ReleaseThroughElement(kWriteCalls, *this); }

EdListWriteLock* EdListWriteLock::InternalAcquireLock(LockReturnInfoType* info, EdListTag* list,
                                                      int32_t recNum,
                                                      ContentionSimulator::InternalWriteOptions options) {
  if (!BeginAttempt(*info)) return nullptr;
  // Success returns the lock with its first reference counted. If the semaphore is refused, the
  // caller gets null, and info holds IN_USE and the service's answer.
  return LockProtocol::Establish(*info, new EdListWriteLock(list, recNum), [&](const EdListWriteLock& lock) {
    return lock.NeedsSemaphore() ? lock.SetSemaphore(*info, options) : RECORD_LOCKED;
  });
}

// Both taking and dropping the semaphore go by this test, so the two must keep to one rule. Record
// number 0 and kTemporaryRecNum are locked without a semaphore, as is everything in single-user
// mode.
bool EdListWriteLock::NeedsSemaphore() const {
  return MultiUserMode() && GetRecNum() != 0 && GetRecNum() != kTemporaryRecNum;
}

LockStatus EdListWriteLock::SetSemaphore(LockReturnInfoType& info,
                                         ContentionSimulator::InternalWriteOptions options) const {
  using Simulator = ContentionSimulator;
  // No contention is made up where the caller could not try again: for an item that is locked under the
  // feature lock, and for a write that the application makes by itself.
  const bool isItem = GetEdListPtr()->type == VxEnumerations::kItemList;
  const bool isInternalWrite = options == Simulator::kInternalWrite;
  const BorrowedSession session;

  // The calls before and after TakeSemaphore are nested pairs, undone in reverse order. A return
  // placed between them would leave the simulator suppressed.
  if (isItem) Simulator::Suppress(Simulator::kFeatureChokePoint);
  if (isInternalWrite) Simulator::HoldAndSuppress(Simulator::kInternalWriteChokePoint);
  const LockStatus status = TakeSemaphore(info, ElementSemaphore(*GetEdListPtr()), GetRecNum());
  if (isInternalWrite) Simulator::ReleaseAndUnSuppress(Simulator::kInternalWriteChokePoint);
  if (isItem) Simulator::UnSuppress(Simulator::kFeatureChokePoint);
  return status;
}

void EdListWriteLock::Undo() {
  if (NeedsSemaphore()) DropSemaphore(ElementSemaphore(*GetEdListPtr()), GetRecNum());
  // A temporary record is not looked up in the list at all. Record number 0 does go on to the
  // lookup, where the null test covers a missing header.
  if (GetRecNum() == kTemporaryRecNum) return;

  // The header may have another lock by now, if the company file was opened again meanwhile.
  EdListHeaderElementData* data = EdListGetHeaderElementData(GetEdListPtr(), GetRecNum());
  if (data && data->writeLock == this) data->writeLock = nullptr;
}

// ---- EdListInternalLock

EdListInternalLock* EdListInternalLock::AcquireLock(LockReturnInfoType* info, EdListTag* list,
                                                    int32_t recNum) {
  return AcquireThroughElement(kInternalCalls, info, list, recNum);
}

int32_t EdListInternalLock::ReleaseLock() { return ReleaseThroughElement(kInternalCalls, *this); }

EdListInternalLock* EdListInternalLock::InternalAcquireLock(LockReturnInfoType* info, EdListTag* list,
                                                            int32_t recNum) {
  // Unlike the write lock's attempt, this one does not clear info first. In single-user mode only
  // lockStatus is set, and the other fields keep what the caller had in them.
  if (IsShutOut(*info)) return nullptr;
  return LockProtocol::Establish(*info, new EdListInternalLock(list, recNum), [&](EdListInternalLock&) {
    if (!MultiUserMode()) return RECORD_LOCKED;
    TransactionManager::AcquireGlobalWriteLock(info);
    return info->lockStatus;
  });
}

// The close handler has already released the old holds on the global write lock. Without the
// IsVoid test, a lock that outlived its file would give up a hold belonging to a lock of the file
// that is open now.
void EdListInternalLock::Undo() {
  // A void one's hold on the company file went with the file.
  if (MultiUserMode() && !IsVoid()) TransactionManager::ReleaseGlobalWriteLock();
  EdListItemHdrTag* header = EdListGetElementHeader(GetEdListPtr(), GetRecNum());
  if (header && header->data.internalLock == this) header->data.internalLock = nullptr;
}

// ---- EdListUseLock

EdListUseLock* EdListUseLock::AcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum) {
  // Nothing is obtained here, so the attempt fails only when the user is shut out or there is no
  // memory.
  if (IsShutOut(*info)) return nullptr;
  return LockProtocol::Establish(*info, new EdListUseLock(list, recNum));
}
