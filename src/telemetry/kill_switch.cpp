/*
 * Answers whether a feature is switched on, from an ini value that is cached and a DCE value that
 * is read again on each call. The ini value wins where it is present, and a feature that neither
 * source mentions is on.
 */
#include "vxtools/telemetry/kill_switch.h"

#include "vxbasekit/config_values.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/ini_files.h"

KillSwitchHelper& KillSwitchHelper::getInstance() {
  static KillSwitchHelper instance;
  return instance;
}

bool KillSwitchHelper::IsFeatureEnabled(const char* section, const char* key) {
  // Once the key is present in the ini, only 1 means on, and the DCE value is not consulted.
  const int value = GetKillSwitchIniValue(section, key);
  return value == kAbsent ? IsFeatureEnabledInDCE(section, key) : value == 1;
}

bool KillSwitchHelper::IsFeatureEnabledInIni(const char* section, const char* key) {
  // Looser than IsFeatureEnabled: here 0 is the only value that means off.
  return GetKillSwitchIniValue(section, key) != 0;
}

bool KillSwitchHelper::IsFeatureEnabledInDCE(const char* section, const char* key) {
  std::string value;
  FileSystem::DCE::GetValue2(section, key, value);
  if (value.empty()) return true;

  VX_LOG("IsFeatureEnabledInDCE: Value read from DCE file from %s :: %s is %s", section, key, value.c_str());
  return value == "1";
}

int KillSwitchHelper::GetKillSwitchIniValue(const char* section, const char* key) {
  MapKey mapKey = ConstructMapKey(section, key);
  if (const auto cached = m_iniValues.find(mapKey); cached != m_iniValues.end()) return cached->second;

  const int value = _UtilGetPrivateProfileInt(section, key, kAbsent, GetVXDataIniFileName());
  VX_LOG("IsFeatureEnabledInIni: Value read from ini file from %s :: %s is %d", section, key, value);
  // An absent key is cached as well, so a later change to the ini goes unnoticed while the entry
  // exists.
  m_iniValues.emplace(std::move(mapKey), value);
  return value;
}

KillSwitchHelper::MapKey KillSwitchHelper::ConstructMapKey(const char* section, const char* key) {
  // Names that differ only in case share one cache entry.
  return {Platform::ToUpper(section), Platform::ToUpper(key)};
}
