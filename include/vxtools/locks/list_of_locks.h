// Lists that hold several locks as one.
//
// A list has a single holder and ends with its first ReleaseLock, which gives back the list's reference on
// each member, in the order in which they were added. Adding and finding take logarithmic time.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "vxbasekit/block_allocator.h"
#include "vxbasekit/ops.h"
#include "vxtools/export.h"
#include "vxtools/locks/lock_base.h"

// What a member is found by: its number, within whatever else tells two members apart.
struct LockKey {
  intptr_t scope = 0;
  int64_t number = 0;

  // For a lock that has no number yet, and so is equal only to itself.
  static LockKey ByIdentity(const LockBase& lock) { return {reinterpret_cast<intptr_t>(&lock), 0}; }

  auto operator<=>(const LockKey&) const = default;
};

class VXTOOLS_API LockListBase : public LockBase {
 public:
  // Always 0. A second reference on the list fails a check, and does not keep it alive.
  int32_t ReleaseLock() override;

  // How many members there are.
  int32_t GetLockCount() const { return static_cast<int32_t>(m_members.size()); }

 protected:
  LockListBase() = default;
  ~LockListBase() override = default;

  // The two halves of a list's AcquireLock. Granting an empty list changes only the status in `info`.
  static bool MayAcquire(LockReturnInfoType& info);
  static void Grant(LockReturnInfoType& info, LockListBase* newList);

  // The caller's reference passes to the list, unless the list cannot grow: that is false.
  bool Append(LockBase* lock, std::optional<LockKey> key);

  // The first member that was added under `key`, or null.
  LockBase* Find(LockKey key) const;

  // Null for a position that the list does not have. A slot that has been set to null is skipped at the end.
  LockBase** Slot(int32_t position);

  void Undo() override;

 private:
  using Indexed = std::pair<const LockKey, size_t>;

  std::vector<LockBase*, Util::BlockAllocator<LockBase*>> m_members;
  std::map<LockKey, size_t, std::less<>, Util::BlockAllocator<Indexed>> m_positions;
};

// A list of one kind of lock, in which no lock is held twice. `List` is the class that derives from this; it
// befriends this one and gives it a `static LockKey KeyOf(const Member&)`. A member keeps the key that it had
// when it was added.
template <class List, class Member>
class VXTOOLS_API ListOfLocks : public LockListBase {
 public:
  // An empty list.
  static List* AcquireLock(LockReturnInfoType* info) {
    if (!MayAcquire(*info)) return nullptr;
    List* list = new List;
    Grant(*info, list);
    return list;
  }

  // The member with the key of `pInLock`. If there is none, `pInLock` becomes one and the list takes a
  // reference of its own. Null when the list cannot grow.
  Member* Add(Member* pInLock) {
    if (!VX_VERIFY(pInLock)) return nullptr;
    if (Member* member = MemberWith(List::KeyOf(*pInLock))) return member;
    return Keep(ShareLock(pInLock));
  }

 protected:
  Member* MemberWith(LockKey key) const { return static_cast<Member*>(Find(key)); }

  // The member with `key`, or else the lock that `acquire()` answers, as a new member. The caller gets no
  // reference. A list that cannot grow releases the new lock and answers LOCK_ERROR.
  template <class Acquire>
  Member* FindOrAcquire(LockReturnInfoType& info, LockKey key, Acquire acquire) {
    Member* member = MemberWith(key);
    if (!member) {
      LockPtr<Member> acquired(acquire());
      if (!acquired) return nullptr;
      member = Keep(std::move(acquired));
    }
    info.lockStatus = member ? RECORD_LOCKED : LOCK_ERROR;
    return member;
  }

 private:
  Member* Keep(LockPtr<Member> lock) {
    return Append(lock.get(), List::KeyOf(*lock)) ? lock.release() : nullptr;
  }
};
