#include "vxtools/transactions/imports/deferred_writes.h"

#include "vxbasekit/ops.h"
#include "vxhost/brackets.h"

using Host::CNotifyFlush;

namespace {

constinit int pinDepth = 0;

}  // namespace

void EdListUpdateAllLists() { CNotifyFlush(CNotifyFlush::kWriteLists).NotifyAll(); }

void FlushTransStats() { CNotifyFlush(CNotifyFlush::kWriteStatistics).NotifyAll(); }

void CDynamicPrefsBase::WriteAll() { CNotifyFlush(CNotifyFlush::kWritePreferences).NotifyAll(); }

void CDynamicPrefsBase::SetIsLockedAndReadAll(bool /*locked*/) {
  CNotifyFlush(CNotifyFlush::kRereadPreferences).NotifyAll();
}

void ELBeginPinningElementData() { ++pinDepth; }

void ELEndPinningElementData() {
  if (VX_VERIFY(pinDepth > 0)) --pinDepth;
}

bool Host::IsElementDataPinned() { return pinDepth > 0; }
