#include "vxtools/locks/lock_holders.h"

#include "locks/list_lock_owners.h"
#include "locks/lock_registry.h"
#include "vxtools/locks/imports/choicebox_profiles.h"

namespace {

// For a holder who has no name here: a user whom this process cannot name, or nobody in particular.
constexpr char kUnnamedHolder[] = "Another user";

}  // namespace

void WhoHasTheLock(const LockReturnInfoType& info, Util::TString& name) {
  Util::TString known;
  if (info.lockValue >= 1) {
    UserProfileTag profile;
    ReadUser(&profile, info.lockValue);
    known = profile.name;
  } else if (info.lockHolder) {
    known = info.lockHolder->MyName();
  }
  // An empty name would leave a gap in the user's message where the holder belongs.
  name = known.IsEmpty() ? Util::TString(kUnnamedHolder) : known;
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
