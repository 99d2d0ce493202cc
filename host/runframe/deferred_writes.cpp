#include "vxtools/transactions/imports/deferred_writes.h"

#include "vxhost/brackets.h"

using Host::CNotifyFlush;

void EdListUpdateAllLists() { CNotifyFlush(CNotifyFlush::kWriteLists).NotifyAll(); }

void FlushTransStats() { CNotifyFlush(CNotifyFlush::kWriteStatistics).NotifyAll(); }

void CDynamicPrefsBase::WriteAll() { CNotifyFlush(CNotifyFlush::kWritePreferences).NotifyAll(); }

void CDynamicPrefsBase::SetIsLockedAndReadAll(bool /*locked*/) {
  CNotifyFlush(CNotifyFlush::kRereadPreferences).NotifyAll();
}
