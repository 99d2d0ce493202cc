#include "vxtools/locks/single_user_feature.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "locks/list_lock_owners.h"
#include "locks/lock_registry.h"
#include "vxbasekit/ops.h"
#include "vxtools/locks/imports/single_user_support.h"
#include "vxtools/locks/lock_holders.h"

namespace {

constexpr int32_t kFeaturesAllowedInMultiUserMode[] = {15, 20, 40};

// A lock that was taken while no internal user was active is in the way too, and its owner is null.
std::optional<AnInternalUserID*> WhoIsInTheWayOf(const AnInternalUserID* user) {
  const AnInternalUserID* holder = nullptr;
  if (AnInternalUserActive::SomeoneElseHasSUOLock(user, &holder) || AnyOtherClientsHaveALock(user, &holder)) {
    return const_cast<AnInternalUserID*>(holder);
  }
  if (const auto owner = lockRegistries.features.OtherOwner(user)) return owner;
  return OtherOwnerOfListLocks(user);
}

// Null when there is nothing to say, or nobody to say it to.
std::unique_ptr<MU_Message> Explain(const ASingleUserOnlyFeature& refused, int32_t feature, int32_t result) {
  if (AnInternalUserActive::CurrentUser() != &AnInternalUserID::Default()) return nullptr;
  switch (result) {
    case kSUFeatureNotInMultiUserMode: return std::make_unique<MU_SUOnlyMessage>(feature);
    case kSUFeatureBlockedByOtherUser: return std::make_unique<SUOnlyMessage>(feature, refused.SULockedBy());
    default: return nullptr;
  }
}

}  // namespace

int32_t AnInternalUserID::AcquireSUOLockForThisUser(int32_t feature) {
  const int32_t result = ASingleUserOnlyFeature().CheckSUOnlyFeatureAvailability(feature);
  if (result >= 0) {
    ++m_state.suoLockCount;
    m_state.preventSU = true;
  }
  return result;
}

ASingleUserOnlyFeature& ASingleUserOnlyFeature::operator=(const ASingleUserOnlyFeature& other) {
  m_lockedByOwnUser = other.m_lockedByOwnUser;
  return *this;
}

int32_t ASingleUserOnlyFeature::TryToAcquire(int32_t feature) {
  AdviseSearchEngineSupportOfCloseSystem();
  return m_internalUserID->AcquireSUOLockForThisUser(feature);
}

bool ASingleUserOnlyFeature::AcquireLock(int32_t feature) {
  if (!VX_VERIFY(m_internalUserID)) return false;
  const int32_t result = TryToAcquire(feature);
  if (result < 0) ShowSUOLockFailureMessage(feature, result);
  return result >= 0;
}

bool ASingleUserOnlyFeature::AcquireLockDelayed(int32_t feature) {
  if (!m_internalUserID) return false;
  const int32_t result = TryToAcquire(feature);
  if (result < 0) ShowDelayedSUOLockFailureMessage(feature, result);
  return result >= 0;
}

void ASingleUserOnlyFeature::ReleaseLock() {
  if (m_internalUserID) m_internalUserID->ReleaseSUOLockForThisUser();
}

bool ASingleUserOnlyFeature::SUFeaturesAreLocked() const {
  const AnInternalUserID* holder = SULockedBy();
  return holder && holder != m_internalUserID;
}

AnInternalUserID* ASingleUserOnlyFeature::SULockedBy() const {
  return WhoIsInTheWayOf(m_internalUserID).value_or(m_lockedByOwnUser ? m_internalUserID : nullptr);
}

AnInternalUserID* ASingleUserOnlyFeature::OtherActiveUser() const {
  AnInternalUserID* holder = SULockedBy();
  return holder && holder != m_internalUserID ? holder : AnInternalUserID::NewestOtherThan(m_internalUserID);
}

int32_t ASingleUserOnlyFeature::CheckSUOnlyFeatureAvailability(int32_t feature) {
  if (MultiUserMode()) {
    return OkayToPerformSUFeatureinMU(feature) ? kSUFeatureAvailable : kSUFeatureNotInMultiUserMode;
  }
  return WhoIsInTheWayOf(m_internalUserID) ? kSUFeatureBlockedByOtherUser : kSUFeatureAvailable;
}

bool ASingleUserOnlyFeature::OkayToPerformSUFeatureinMU(int32_t feature) {
  return std::ranges::count(kFeaturesAllowedInMultiUserMode, feature) != 0;
}

void ASingleUserOnlyFeature::ShowSUOLockFailureMessage(int32_t feature, int32_t result) {
  if (const auto message = Explain(*this, feature, result)) message->ShowMessage();
}

void ASingleUserOnlyFeature::ShowSUOLockFailureMessage(int32_t feature) {
  ShowSUOLockFailureMessage(feature, CheckSUOnlyFeatureAvailability(feature));
}

void ASingleUserOnlyFeature::ShowDelayedSUOLockFailureMessage(int32_t feature, int32_t result) {
  if (auto message = Explain(*this, feature, result)) new DelayedMultiUserMsg(message.release());
}

void ASingleUserOnlyFeature::ShowDelayedSUOLockFailureMessage(int32_t feature) {
  ShowDelayedSUOLockFailureMessage(feature, CheckSUOnlyFeatureAvailability(feature));
}
