// Where the application's settings are kept. All of it lies below one root, which can be moved. Any thread
// may call these.
#pragma once

#include <string>
#include <string_view>

#include "vxplatform/export.h"

namespace Platform {

// The root, with a final '/'. Until it is set, it is "vxtools" in $XDG_DATA_HOME or ~/.local/share.
VXPLATFORM_API std::string DataRoot();

// Set it before anything is read: names that were formed earlier keep pointing below the old root.
VXPLATFORM_API void SetDataRoot(std::string_view folder);

enum class KnownFolder { kCommonData, kUserData };

// A folder below the root, with a final '/'. It need not exist yet.
VXPLATFORM_API std::string KnownFolderPath(KnownFolder folder);

}  // namespace Platform
