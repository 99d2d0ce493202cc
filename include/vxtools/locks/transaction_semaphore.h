// How the header and the lines of a transaction are locked: when, and with how many semaphores.
//
// Two switches of the data ini file decide:
//
//   [Misc] LockUpFront              Lines are locked when their transaction is opened, and not one by one
//                                   on request. In multi-user mode this is always so.
//   [PERFORMANCE] LOCKOPTIMIZATION  On unless it is switched off. The header and the lines of a transaction
//                                   share one semaphore, which the first of their locks sets and the last
//                                   clears. Without the optimization each line sets a semaphore of its own as
//                                   well, so users whose switches differ still keep each other out. It must
//                                   not change while such locks are held.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/semaphore_names.h"

// No transaction, or no line.
inline constexpr uint32_t TARG_NIL = 0xFFFFFFFF;

// Whether lines are locked up front. The first call reads LockUpFront, which is on by default if that call is
// made in multi-user mode.
VXTOOLS_API bool PessimisticLockingEnabled();

// Reads both switches again, LockUpFront with `byDefault`. Answers as PessimisticLockingEnabled did before.
VXTOOLS_API bool EnablePessimisticLocking(bool byDefault);

// ---- The semaphore of a header (`targNum` TARG_NIL, `isMaster`) or of a line. For multi-user mode.

enum MASTERID_STATUS : int32_t {
  kMasterIDHeld = 0,  // Another lock of this process holds the shared semaphore.
  kMasterIDFree = 1,
  kMasterIDNil = 2,  // The transaction is TARG_NIL, which fails a check.
};

VXTOOLS_API MASTERID_STATUS GetMasterIDStatus(uint32_t transNum, uint32_t targNum, bool isMaster);

// Answers as CISemaphore::Set does. A shared semaphore that this process holds is not set again, and that of
// TARG_NIL is refused with the answer 3. A line's own semaphore is set first, and cleared again when the
// shared one is refused.
VXTOOLS_API int32_t SetLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum,
                                bool isMaster);

// A shared semaphore stays set while the header or another line of the transaction is locked.
VXTOOLS_API void ClearLockInfo(const RecordSemaphore& name, uint32_t transNum, uint32_t targNum,
                               bool isMaster);
