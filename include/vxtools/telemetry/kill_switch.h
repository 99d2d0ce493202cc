// Feature switches, each named by a section and a key. The data ini file decides; where it says nothing,
// Basekit's configuration values do; and a feature that neither mentions is on.
//
// The ini file is read once for each switch, so asking again is cheap and a change takes a restart.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "vxtools/export.h"

class VXTOOLS_API KillSwitchHelper {
 public:
  // The ini value of a switch that the file lacks.
  static constexpr int kAbsent = -1;

  static KillSwitchHelper& getInstance();

  // An ini value switches the feature on only when it is 1.
  bool IsFeatureEnabled(const char* section, const char* key);

  // The ini file alone. Here every value but 0 is on.
  bool IsFeatureEnabledInIni(const char* section, const char* key);

  // The configuration values alone, asked anew each time: on when empty or "1".
  bool IsFeatureEnabledInDCE(const char* section, const char* key);

  int GetKillSwitchIniValue(const char* section, const char* key);

 private:
  using MapKey = std::pair<std::string, std::string>;

  KillSwitchHelper() = default;
  static MapKey ConstructMapKey(const char* section, const char* key);

  std::map<MapKey, int> m_iniValues;
};
