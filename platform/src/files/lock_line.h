// The line of those who wait for the lock of a file's companion (FileLock, vxplatform/files/file_system.h).
//
// The system hands a free lock to whoever asks first. A writer that saves in a loop asks again the moment it
// lets go, while the others look only now and then, so one writer could keep the rest out for as long as it
// liked. Whoever asks therefore takes a place at the end of a line first, and tries the lock only once all
// who stood before it have gone.
//
// A place is a shared byte lock on the companion, which stays empty: byte locks need no bytes. It belongs to
// the open companion, as the lock itself does, so closing the descriptor gives up both at once, and the death
// of the process gives them up too. Nobody has to clear away after a waiter that died. The line only says who
// tries first: the lock still decides, so a waiter that the system keeps no place for, as over NFS, only
// takes its chance as it comes.
#pragma once

#include "vxplatform/types.h"

namespace Platform {

// Takes a place at the end of the line of `companion`, an open descriptor of it, and answers true once the
// lock is ours: the place is kept until the descriptor is closed, so that those behind wait for its holder
// too. Gives up with ERROR_LOCK_VIOLATION once the one in front, or a holder out of line, has not moved for
// `patienceMilliseconds`; with none it only takes a lock that is free while nobody waits. The caller closes
// the descriptor after a failure, which gives up the place.
bool LockInTurn(int companion, DWORD patienceMilliseconds);

}  // namespace Platform
