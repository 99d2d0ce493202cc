// What happens when the network or the device under the company file fails. Going on could damage the
// books, so the user is told and the process ends.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// The exit code of a process that ends here.
inline constexpr int kNetAbortExitCode = 3;

// The system error of the last failed file operation of any thread; 0 for none.
VXTOOLS_API uint32_t VXGetLastIOError();
VXTOOLS_API void VXSetLastIOError(uint32_t code);

// Where every failed file operation goes. `code` becomes the last I/O error. If it is one of the network
// and device errors, and this is the thread that called `DebugInit`, the user is told and the process ends;
// only for a full disk does the call return after its message.
//
// `fileName` may be null. `dbStatus` is what the database server said, or 0. `handle` and `flag` are unused.
VXTOOLS_API void DealWithPossibleNetError(uint32_t code, void* handle, const char* fileName, int dbStatus = 0,
                                          bool flag = false);
VXTOOLS_API void _DealWithPossibleNetError(uint32_t code, void* handle, const char* fileName, int dbStatus);

// Ends the process at once.
[[noreturn]] VXTOOLS_API void NetAbort();

// Lets the database manager finish first. For a user who gives up waiting for a lock.
[[noreturn]] VXTOOLS_API void CleanNetAbort();
