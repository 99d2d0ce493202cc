// What follows the outermost write bracket: a notification and, for developers, a check of the record
// numbers.
#pragma once

#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// The last write bracket has ended. It is not sent after an abort or a commit that failed for good.
struct CNotifyEndTransaction : Notification<CNotifyEndTransaction> {};

// Once on, the check stays on.
VXTOOLS_API void EnableRecNumCheck();
VXTOOLS_API bool IsRecNumCheckEnabled();

// The check itself needs the record layer, which installs it when the library is loaded. It answers whether
// the numbers are sound. Answers the one installed before.
using RecNumCheck = bool (*)();
VXTOOLS_API RecNumCheck InstallRecNumCheck(RecNumCheck check);
