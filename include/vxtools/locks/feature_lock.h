// Locks on work that only one user at a time may do, such as reconciling one account.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/export.h"
#include "vxtools/locks/lock_handle.h"

// Each module numbers its own features, and each feature its areas.
class VXTOOLS_API FeatureLock : public LockBase {
 public:
  static FeatureLock* AcquireLock(LockReturnInfoType* info, HINSTANCE module, int32_t feature, int32_t area);

  int32_t GetAreaID() const { return m_area; }

 private:
  FeatureLock(int32_t areaKey, int32_t feature, int32_t area)
      : m_areaKey(areaKey), m_feature(feature), m_area(area) {}
  ~FeatureLock() override = default;

  LockStatus Take(LockReturnInfoType& info) const;
  void Undo() override;

  int32_t m_areaKey;  // Names the feature among those of all modules.
  int32_t m_feature;
  int32_t m_area;
};

class VXTOOLS_API CFeatureLock : public CLockBase {
 public:
  bool AcquireLock(LockReturnInfoType* info, HINSTANCE module, int32_t feature, int32_t area) {
    return Hold(FeatureLock::AcquireLock(info, module, feature, area));
  }

  // 0 from an empty handle.
  int32_t GetAreaID() const { return m_pLock ? static_cast<FeatureLock*>(m_pLock)->GetAreaID() : 0; }
};
