/*
 * Passes the system's closing on as a stop-indexing notice.
 */
#include "vxtools/locks/imports/single_user_support.h"

void AdviseSearchEngineSupportOfCloseSystem() { CNotifyStopIndexing().NotifyAll(); }
