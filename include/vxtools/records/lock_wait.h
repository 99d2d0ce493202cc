// What the user sees while the database waits for another user's write.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/btreekit.h"

// Gives Btreekit its key comparators, its byte-order flips and NetworkLockingHandler. Call it at start-up.
VXTOOLS_API void CIInitMod();

// Btreekit's callback for a wait; waits nest. The wait cursor appears after 2 seconds, and ever more pressing
// messages after 12, 90 and 270. While a message shows, Esc offers to end the application, and a company file
// that has vanished ends it. Always answers 0.
VXTOOLS_API int NetworkLockingHandler(NetworkMsgTag message, uint32_t code, int attempt);
