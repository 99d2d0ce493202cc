// The developer switches of this area, of which only the first character counts.
#pragma once

#include "vxbasekit/profile.h"

// NUL when the key is missing or empty.
inline char ReadIniCharacter(const char* section, const char* key, const char* iniPath) {
  return Util::ReadProfileValue(section, key, iniPath).value_or("")[0];
}

inline bool ReadIniSwitch(const char* section, const char* key, const char* iniPath) {
  const char c = ReadIniCharacter(section, key, iniPath);
  return c == 'Y' || c == 'y' || c == '1';
}
