/*
 * Locks a feature within an area through a semaphore, and enters the lock in the features
 * registry. A second attempt by the same internal user shares the entered lock, and other internal
 * users are refused. Take runs once for a new lock, and Undo reverses it after the last reference.
 */
#include "vxtools/locks/feature_lock.h"

#include "locks/lock_registry.h"
#include "vxtools/locks/imports/viewkit_help.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

// The contention simulator is told while this feature is held.
constexpr int32_t kChokePointFeature = 3;

}  // namespace

FeatureLock* FeatureLock::AcquireLock(LockReturnInfoType* info, HINSTANCE module, int32_t feature,
                                      int32_t area) {
  // Added in 64 bits so that the sum cannot overflow, then cut to 32: offset 1000 and feature 3
  // give key 1003.
  const auto areaKey = static_cast<int32_t>(int64_t{GetHelpOffset(module)} + feature);
  if (!BeginAttempt(*info)) return nullptr;
  return lockRegistries.features.Acquire(
      *info, {areaKey, area}, [&] { return new FeatureLock(areaKey, feature, area); },
      [&](FeatureLock& lock) { return lock.Take(*info); });
}

LockStatus FeatureLock::Take(LockReturnInfoType& info) const {
  const LockStatus status = TakeSemaphore(info, FeatureSemaphore(m_areaKey), m_area);
  // Held once per lock object, not per reference, and only after the semaphore is obtained; Undo
  // releases it on the same feature test.
  if (status == RECORD_LOCKED && m_feature == kChokePointFeature) {
    ContentionSimulator::Hold(ContentionSimulator::kFeatureChokePoint);
  }
  return status;
}

void FeatureLock::Undo() {
  lockRegistries.features.Remove({m_areaKey, m_area}, this);
  DropSemaphore(FeatureSemaphore(m_areaKey), m_area);
  if (m_feature == kChokePointFeature) ContentionSimulator::Release(ContentionSimulator::kFeatureChokePoint);
}
