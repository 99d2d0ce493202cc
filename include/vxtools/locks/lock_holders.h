// Who holds locks.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/transactions/lock_result.h"

// The name of whoever stood in the way of a refused attempt: a user of the company file (as `ReadUser` of
// imports/choicebox_profiles.h names it), else an internal user, else "Another user". It is never empty: a
// holder who has no name is "Another user" too.
VXTOOLS_API void WhoHasTheLock(const LockReturnInfoType& info, Util::TString& name);

// Whether an internal user other than `user` holds a lock on a transaction, a text key, a header, a line, a
// time card or a list element. If so, `*holder` is the first that is found, in that order. Feature and
// attribute locks do not count.
VXTOOLS_API bool AnyOtherClientsHaveALock(const AnInternalUserID* user, const AnInternalUserID** holder);
