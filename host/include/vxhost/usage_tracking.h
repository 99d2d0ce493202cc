// The reference host's usage-tracking library. It counts in memory and sends nothing anywhere.
#pragma once

#include "vxhost/export.h"

namespace Host {

// Registers its factory for the rest of the process. Nothing is counted until StartTracking.
VXHOST_API void InstallUsageTracking();

}  // namespace Host
