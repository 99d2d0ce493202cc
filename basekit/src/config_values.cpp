#include "vxbasekit/config_values.h"

#include "vxbasekit/folders.h"
#include "vxbasekit/profile.h"

namespace FileSystem {
namespace {

Util::TString StorePath() {
  return Util::ReDirectFile::GetDirectoryFromId(Util::kDataFolder) + "VXConfig.ini";
}

}  // namespace

bool DCE::GetValue2(std::string_view section, std::string_view key, std::string& value) {
  const auto found = Util::ReadProfileValue(section, key, StorePath());
  value = found ? found->View() : "";
  return found.has_value();
}

bool DCE::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  return _UtilWritePrivateProfileString(std::string(section).c_str(), std::string(key).c_str(),
                                        std::string(value).c_str(), StorePath().c_str());
}

}  // namespace FileSystem
