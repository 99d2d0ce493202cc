// Where the contention simulator's settings stand in the data ini file.
#pragma once

#include <cstdint>

#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"

namespace ContentionSettings {

inline constexpr char kSection[] = "ContentionSimulator";
inline constexpr char kHighLevelLockTest[] = "HighLevelLockTest";
inline constexpr char kGlobalLockTest[] = "GlobalLockTest";
inline constexpr char kGlobalLockRetryCycle[] = "GlobalLockRetryCycle";

inline int32_t ReadRetryCycle() {
  constexpr int32_t kDefault = 5;
  return _UtilGetPrivateProfileInt(kSection, kGlobalLockRetryCycle, kDefault, GetVXDataIniFileName());
}

}  // namespace ContentionSettings
