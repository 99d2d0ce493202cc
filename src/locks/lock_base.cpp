#include "vxtools/locks/lock_base.h"

#include <utility>

#include "locks/lock_protocol.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/debug_counter.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/locks/imports/runframe_locks.h"

namespace {

constexpr CDebugCounter::CounterType kLockCounterType{3};
constexpr int32_t kMostLocks = 0x7FFFFFFE;

CDebugCounter lockCounter("Locks", kLockCounterType, CDebugCounter::kQuiet, kMostLocks);

// Counts the closings of the company file.
constinit uint32_t opening = 0;

// Set while the last release of a void lock undoes it.
constinit bool releasingVoidLock = false;

}  // namespace

void VoidAllLocks() { ++opening; }

bool IsReleasingVoidLock() { return releasingVoidLock; }

LockBase::LockBase() : m_opening(opening) {}

bool LockBase::IsVoid() const { return m_opening != opening; }

void LockBase::JoinCurrentOpening() { m_opening = opening; }

int32_t LockBase::ReleaseLock() {
  const int32_t left = DecLockCount();
  if (left == 0) End();
  return left;
}

int32_t LockBase::IncLockCount() {
  lockCounter.Inc(reinterpret_cast<uintptr_t>(this), 0, __LINE__, 0);
  if (MultiUserMode()) LockNotifier::Post();
  return ++m_lockCount;
}

int32_t LockBase::DecLockCount() {
  lockCounter.Dec(reinterpret_cast<uintptr_t>(this), 0, __LINE__);
  if (MultiUserMode()) LockNotifier::Post();
  return VX_VERIFY(m_lockCount > 0) ? --m_lockCount : 0;
}

void LockBase::End() {
  // The locks that this one owns are released inside, each as what it is.
  const bool outer = std::exchange(releasingVoidLock, IsVoid());
  Undo();
  releasingVoidLock = outer;
  delete this;
}
