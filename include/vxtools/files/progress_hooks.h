// Routes Basekit's progress into the library's (progress.h).
//
// Two hooks need no call: from the moment the library is loaded, waiting for an asynchronous operation keeps
// the working message alive and looks for Esc, and asynchronous operations shut down with the application's
// modules.
#pragma once

#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// Install the library as Basekit's progress callback, and put the earlier one back. Doing either twice is
// logged as a broken assumption and changes nothing.
VXTOOLS_API void UtilInitMod();
VXTOOLS_API void UtilTermMod();

// Sent first thing by UtilTermMod, for the utilities of higher areas to free what they hold.
struct CNotifyUtilTermMod : Notification<CNotifyUtilTermMod> {};
