#include "vxtools/transactions/imports/deferred_writes.h"

#include "vxhost/brackets.h"

using Host::CNotifyFlush;

void EdListUpdateAllLists() { CNotifyFlush(CNotifyFlush::kWriteLists).NotifyAll(); }

void FlushTransStats() { CNotifyFlush(CNotifyFlush::kWriteStatistics).NotifyAll(); }
