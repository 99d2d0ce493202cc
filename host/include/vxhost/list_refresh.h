// Whether the views of the editable lists may be told to refresh.
#pragma once

#include "vxhost/export.h"

namespace Host {

// True between EdListRefreshSuspendNotification and its EdListRefreshResumeNotification.
VXHOST_API bool ListRefreshIsSuspended();

}  // namespace Host
