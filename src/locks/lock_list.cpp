/*
 * Makes lists whose members carry no key; a user who is shut out gets null.
 */
#include "vxtools/locks/lock_list.h"

LockList* LockList::AcquireLock(LockReturnInfoType* info) {
  if (!MayAcquire(*info)) return nullptr;
  auto* list = new LockList;
  Grant(*info, list);
  return list;
}

bool LockList::Add(LockBase* pLock) { return VX_VERIFY(pLock) && Append(pLock, std::nullopt); }
