// Named texts that an application keeps in the open company file, by topic.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "vxhost/export.h"

namespace Host {

// The numbers are stored.
enum class SettingsTopic : int32_t {
  kPreferences = 1,
  kDocumentNumbers = 2,

  // The application fills these, and the library empties them when it makes a template or a sample.
  kVersionHistory = 3,
  kWindowPositions = 4,
  kHiddenMessages = 5,
};

using Settings = std::map<std::string, std::string, std::less<>>;

// Nothing while no file is open, and when the file cannot be read.
VXHOST_API std::optional<Settings> ReadSettings(SettingsTopic topic);

// Each works in a write bracket, and is false when that fails or no file is open. Writing leaves the topic's
// other settings as they are.
VXHOST_API bool WriteSettings(SettingsTopic topic, const Settings& settings);
VXHOST_API bool ClearSettings(SettingsTopic topic);

}  // namespace Host
