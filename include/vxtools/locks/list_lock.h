// The lock on a whole editable list, for work that changes many of its elements.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/lock_base.h"

struct EdListTag;

// Only one internal user at a time may hold list locks, whichever lists they are on.
class VXTOOLS_API EdListLock final : public LockBase {
 public:
  // While another user has the list, waits for it as CInternalLock says (half a minute, as a rule). A lock
  // that was not held yet reads the list again in multi-user mode, and is granted even if that fails.
  static EdListLock* AcquireLock(LockReturnInfoType* info, EdListTag* list);

  // A release by another internal user than the owner leaves the list locks without an owner.
  int32_t ReleaseLock() override;

  // Whether the list was read again.
  bool ListRefreshed() const { return m_refreshed; }

 private:
  explicit EdListLock(EdListTag* list) : m_list(list) {}
  ~EdListLock() override = default;

  static EdListLock* AcquireNew(LockReturnInfoType& info, EdListTag* list);
  void Undo() override;

  EdListTag* const m_list;
  bool m_refreshed = false;
};
