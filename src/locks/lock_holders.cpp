#include "vxtools/locks/lock_holders.h"

#include "locks/list_lock_owners.h"
#include "locks/lock_registry.h"
#include "vxtools/locks/imports/choicebox_profiles.h"

void WhoHasTheLock(const LockReturnInfoType& info, Util::TString& name) {
  if (info.lockValue >= 1) {
    UserProfileTag profile;
    ReadUser(&profile, info.lockValue);
    name = profile.name;
  } else if (info.lockHolder) {
    name = info.lockHolder->MyName();
  } else {
    name = "Another user";
  }
}

bool AnyOtherClientsHaveALock(const AnInternalUserID* user, const AnInternalUserID** holder) {
  std::optional<AnInternalUserID*> owner = lockRegistries.transactions.OtherOwner(user);
  if (!owner) owner = lockRegistries.textKeys.OtherOwner(user);
  if (!owner) owner = lockRegistries.headers.OtherOwner(user);
  if (!owner) owner = lockRegistries.lines.OtherOwner(user);
  if (!owner) owner = lockRegistries.timeCards.OtherOwner(user);
  if (!owner) owner = OtherOwnerOfElementWriteLock(user);
  if (owner && holder) *holder = *owner;
  return owner.has_value();
}
