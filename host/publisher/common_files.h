// The common files folder, where an installation leaves the catalogue and the settings of all users.
#pragma once

#include <optional>
#include <string>

namespace Host {

// The folder that the value "CommonFilesPath" of kCommonStore names. Where no installation has named one, it
// is set to "<data root>/common/COMMON FILES\DAXMOR\SORRELMARK", whoever asks first and from wherever the
// program was started. Nothing when the value can be neither read nor set.
std::optional<std::string> CommonFilesFolder();

}  // namespace Host
