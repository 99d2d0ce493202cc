// Small stand-ins for installed programs.
#pragma once

#include <string_view>

#include "vxplatform/files/version_info.h"

namespace Support {

// Writes an ELF file that holds nothing but a version note with this one value.
void WriteExecutable(std::string_view path, std::string_view version,
                     std::string_view valueName = VX_PRODUCT_VERSION_NAME);

}  // namespace Support
