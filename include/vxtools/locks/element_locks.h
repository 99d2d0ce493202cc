// Locks on single elements of the editable lists, and lists of them.
//
// Namebase keeps the write lock and the internal lock of an element in its header, so both are taken through
// the element: AcquireLock asks an element object, and Namebase calls InternalAcquireLock when the element
// has no such lock yet. Beware that AcquireLock answers null and leaves `info` as it was when no element
// object can be made. ReleaseLock goes the same way, and the references that it answers include the one that
// its own element object holds meanwhile: the last release answers 1, and ends the lock all the same.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/list_of_locks.h"
#include "vxtools/locks/lock_base.h"
#include "vxtools/locks/lock_handle.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/transactions/contention_simulator.h"

class VXTOOLS_API EdListElementLock : public LockBase {
 public:
  EdListTag* GetEdListPtr() const { return m_list; }
  int32_t GetRecNum() const { return m_recNum; }

 protected:
  EdListElementLock(EdListTag* list, int32_t recNum) : m_list(list), m_recNum(recNum) {}
  ~EdListElementLock() override = default;

 private:
  EdListTag* const m_list;
  const int32_t m_recNum;
};

// The element is being edited. Record numbers 0 and kTemporaryRecNum, which other users cannot know, take no
// semaphore.
class VXTOOLS_API EdListWriteLock final : public EdListElementLock {
 public:
  static EdListWriteLock* AcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum);
  int32_t ReleaseLock() override;

  // For Namebase only: make a lock, and give a reference back, without asking the element.
  static EdListWriteLock* InternalAcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum,
                                              ContentionSimulator::InternalWriteOptions options);
  int32_t InternalReleaseLock() { return LockBase::ReleaseLock(); }

  bool IsRecNum(int32_t recNum) const { return recNum == GetRecNum(); }
  // The internal user that was current when the lock was made.
  AnInternalUserID* InternalUserID() const { return m_owner; }

 private:
  EdListWriteLock(EdListTag* list, int32_t recNum);
  ~EdListWriteLock() override = default;

  bool NeedsSemaphore() const;
  LockStatus SetSemaphore(LockReturnInfoType& info, ContentionSimulator::InternalWriteOptions options) const;
  void Undo() override;

  AnInternalUserID* const m_owner;
};

// The element is being changed in the course of a write. In multi-user mode this holds the global write lock,
// for which it does not wait.
class VXTOOLS_API EdListInternalLock final : public EdListElementLock {
 public:
  static EdListInternalLock* AcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum);
  int32_t ReleaseLock() override;

  // For Namebase only, as above.
  static EdListInternalLock* InternalAcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum);
  int32_t InternalReleaseLock() { return LockBase::ReleaseLock(); }

  bool IsFirstToLock() const { return ReferenceCount() == 1; }

  // Whether the holder's copy of the element is older than the stored one.
  bool GetNeedToMergeFields() const { return m_needToMergeFields; }
  void SetNeedToMergeFields(bool need) { m_needToMergeFields = need; }

  // Empty at first. A lock that is put here is released when this one ends.
  CLockBase& DependentLock() { return m_dependentLock; }

 private:
  using EdListElementLock::EdListElementLock;
  ~EdListInternalLock() override = default;

  void Undo() override;

  CLockBase m_dependentLock;
  bool m_needToMergeFields = false;
};

// A mark, within this process, that the element is in use. It keeps nobody out, and each attempt makes a new
// one. Granting it changes only the status in `info`.
class VXTOOLS_API EdListUseLock final : public EdListElementLock {
 public:
  static EdListUseLock* AcquireLock(LockReturnInfoType* info, EdListTag* list, int32_t recNum);

 private:
  using EdListElementLock::EdListElementLock;
  ~EdListUseLock() override = default;

  void Undo() override {}
};

// Locks on elements of any lists, found by list and record number.
template <class List, class Member>
class VXTOOLS_API ListOfElementLocks : public ListOfLocks<List, Member> {
 public:
  using ListOfLocks<List, Member>::Add;

  // The member for the element, which is locked now if there is none. The caller gets no reference.
  Member* Add(LockReturnInfoType* info, EdListTag* list, int32_t recNum) {
    return this->FindOrAcquire(*info, KeyOf(list, recNum),
                               [&] { return Member::AcquireLock(info, list, recNum); });
  }

  // Null when there is no such member.
  Member* GetLockForItem(const EdListTag* list, int32_t recNum) const {
    return this->MemberWith(KeyOf(list, recNum));
  }
  Member* GetLockForItem(const CAbstractEdListElement& element) const {
    return GetLockForItem(element.GetEdList(), element.GetRecNum());
  }

 private:
  friend ListOfLocks<List, Member>;

  static LockKey KeyOf(const EdListTag* list, int32_t recNum) {
    return {reinterpret_cast<intptr_t>(list), recNum};
  }
  static LockKey KeyOf(const Member& lock) { return KeyOf(lock.GetEdListPtr(), lock.GetRecNum()); }
};

class VXTOOLS_API EdListWriteLockList final
    : public ListOfElementLocks<EdListWriteLockList, EdListWriteLock> {
  friend ListOfLocks;
  EdListWriteLockList() = default;
  ~EdListWriteLockList() override = default;
};

class VXTOOLS_API EdListInternalLockList final
    : public ListOfElementLocks<EdListInternalLockList, EdListInternalLock> {
  friend ListOfLocks;
  EdListInternalLockList() = default;
  ~EdListInternalLockList() override = default;
};
