// Features that may run only while nobody else works on the company file, such as rebuilding it.
//
//   ASingleUserOnlyFeature exclusive;
//   if (!exclusive.AcquireLock(kRebuild)) return;  // The user has been told why.
//   Rebuild();
//   exclusive.ReleaseLock();
//
// While the lock is held, every other internal user is refused its locks. The end of the object does not
// release it.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/locks/internal_user.h"

inline constexpr int32_t kSUFeatureAvailable = 0;
inline constexpr auto kSUFeatureNotInMultiUserMode = static_cast<int32_t>(0x80040539);
inline constexpr auto kSUFeatureBlockedByOtherUser = static_cast<int32_t>(0x8004053A);

// Acts for the internal user that is current when it is made, and keeps that user active.
class VXTOOLS_API ASingleUserOnlyFeature : public AnInternalUserActive {
 public:
  ASingleUserOnlyFeature() : AnInternalUserActive(CurrentUser()) {}
  // Each object stays with its own user.
  ASingleUserOnlyFeature& operator=(const ASingleUserOnlyFeature& other);

  // A refusal is explained at once or, by the delayed form, when the application is next idle. Locks nest.
  // Without an internal user none is granted.
  virtual bool AcquireLock(int32_t feature);
  virtual void ReleaseLock();
  virtual bool AcquireLockDelayed(int32_t feature);

  // Whether SULockedBy is another internal user.
  virtual bool SUFeaturesAreLocked() const;

  // The internal user that is in the way: first one that runs such a feature, then one that
  // AnyOtherClientsHaveALock finds, then the owner of a feature lock, then that of the list locks.
  virtual AnInternalUserID* SULockedBy() const;

  // That user, or else the youngest other internal user that exists. Null when there is none.
  virtual AnInternalUserID* OtherActiveUser() const;

  // One of the three results above. In multi-user mode only OkayToPerformSUFeatureinMU counts.
  virtual int32_t CheckSUOnlyFeatureAvailability(int32_t feature);
  virtual bool OkayToPerformSUFeatureinMU(int32_t feature);

  // Explain a refusal, but only while the person at the keyboard is the current internal user. The forms
  // without a result check the availability themselves.
  virtual void ShowSUOLockFailureMessage(int32_t feature, int32_t result);
  virtual void ShowSUOLockFailureMessage(int32_t feature);
  virtual void ShowDelayedSUOLockFailureMessage(int32_t feature, int32_t result);
  virtual void ShowDelayedSUOLockFailureMessage(int32_t feature);

 protected:
  // For derived classes: SULockedBy answers the object's own user when no other is in the way.
  bool m_lockedByOwnUser = false;

 private:
  int32_t TryToAcquire(int32_t feature);
};
