// The start of the diagnostics, and the switches in the developers' menu that turn extra logging on.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// Makes the calling thread the main thread, the only one on which a network failure ends the process. Deletes
// the diagnostic log first if [Vesk] DelDebugFile of the data ini file says yes.
VXTOOLS_API void DebugInit();
VXTOOLS_API void DebugTerm();

// Whether the user's actions are being logged.
VXTOOLS_API bool IsUserActionLoggingOn();

// Flips the switch if `toggle` is set, and gives menu item `itemId` the text for the state it is then in.
VXTOOLS_API bool SetUserActionLoggingMenuText(int32_t itemId, bool toggle);

// The same for logging to one file that all users share, [QA] MultiUserLogFileName of the data ini file.
// The logging of actions goes on and off with it. The user is asked first: false if they refuse.
VXTOOLS_API bool SetMultiUserLoggingMenuText(int32_t itemId, bool toggle);

// Write a line to the event log that says who started or stopped the logging, and when.
VXTOOLS_API void LogMultiUserStartStop(bool start);
VXTOOLS_API void LogUserActionStartStop();
