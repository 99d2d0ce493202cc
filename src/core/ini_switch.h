// For the settings that are switches: any number but 0 in the ini file turns one on.
#pragma once

#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"

// `byDefault` when the key is missing or empty.
inline bool ReadIniSwitch(const char* section, const char* key, bool byDefault,
                          const char* file = GetVXDataIniFileName()) {
  return _UtilGetPrivateProfileInt(section, key, byDefault, file) != 0;
}
