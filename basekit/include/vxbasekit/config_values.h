// The configuration-value store: switches that the vendor, not the user, sets for an installation.
// It is the ini file "VXConfig.ini" of the data folder, and is read afresh at every call.
#pragma once

#include <string>
#include <string_view>

#include "vxbasekit/export.h"

namespace FileSystem {

class VXBASEKIT_API DCE {
 public:
  // Where the values that have no section are kept.
  static constexpr std::string_view kGeneralSection = "General";

  // Each answers whether the value is configured; `value` is empty when it is not.
  static bool GetValue(std::string_view key, std::string& value) {
    return GetValue2(kGeneralSection, key, value);
  }
  static bool GetValue2(std::string_view section, std::string_view key, std::string& value);

  // False when the store cannot be written.
  static bool SetValue(std::string_view section, std::string_view key, std::string_view value);
};

}  // namespace FileSystem
