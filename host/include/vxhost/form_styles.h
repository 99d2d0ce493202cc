// The custom form styles that the reference host knows of.
#pragma once

#include <optional>
#include <vector>

#include "vxhost/export.h"
#include "vxtools/records/imports/form_styles.h"

namespace Host {

// The one list of the process, for the application to fill. An empty entry is a style that has no form.
VXHOST_API std::vector<std::optional<FormStylePictures>>& CustomStylePictures();

}  // namespace Host
