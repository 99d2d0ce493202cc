// Who else in this process holds locks on the editable lists. An owner is null when no internal user was
// active.
#pragma once

#include <optional>

class AnInternalUserID;

// The owner of the list locks, when some are held and not by `user`.
std::optional<AnInternalUserID*> OtherOwnerOfListLocks(const AnInternalUserID* user);

// Closing the company file has made every list lock void, and they have no owner any more.
void ForgetListLockOwner();

// The owner of the first element write lock that is not `user`'s.
std::optional<AnInternalUserID*> OtherOwnerOfElementWriteLock(const AnInternalUserID* user);
