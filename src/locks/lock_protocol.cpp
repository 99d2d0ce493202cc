/*
 * Fills in refusals, and finds out whether another active user shuts the current one out.
 */
#include "locks/lock_protocol.h"

#include "vxtools/locks/internal_user.h"

void RefuseFor(LockReturnInfoType& info, AnInternalUserID* holder) { info = {IN_USE, kNoOtherUser, holder}; }

bool IsShutOut(LockReturnInfoType& info) {
  const AnInternalUserID* holder = nullptr;
  if (!AnInternalUserActive::SomeoneElseHasSUOLock(AnInternalUserActive::CurrentUser(), &holder))
    return false;
  RefuseFor(info, const_cast<AnInternalUserID*>(holder));
  return true;
}

// Also reached with null after a failed allocation, which delete permits.
void LockProtocol::Discard(LockBase* lock) { delete lock; }
