// What Runframe wants to know about locks.
#pragma once

#include "vxtools/core/notification.h"
#include "vxtools/export.h"

// References on locks have been taken or given back since the application was last idle.
struct CNotifyLocksChanged : Notification<CNotifyLocksChanged> {};

class VXTOOLS_IMPORT LockNotifier {
 public:
  // Called in multi-user mode for every change of a lock's count. It takes and releases no lock.
  static void Post();
};
