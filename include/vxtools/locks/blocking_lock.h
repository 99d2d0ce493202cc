// Waiting for a lock that the caller cannot do without.
#pragma once

#include "vxtools/export.h"
#include "vxtools/transactions/lock_result.h"

class VXTOOLS_API BlockingLockIF {
 public:
  virtual ~BlockingLockIF();

  // Makes one attempt. True ends the wait.
  virtual bool TryLock(LockReturnInfoType* info) = 0;

  // Tells the user about the refusal in `info`.
  virtual void TellUser(LockReturnInfoType* info) = 0;
};

// Tries once a second under a wait cursor, and tells the user of every third refusal. It never gives up: only
// TryLock can end the wait. With `suspendAssertions` the transaction manager's lock assertions are off
// meanwhile.
VXTOOLS_API void BlockingLock(BlockingLockIF* pIF, bool suspendAssertions);
