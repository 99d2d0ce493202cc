// Which version of the system's interface this platform stands for. It starts as 10.0.
#pragma once

#include <compare>

#include "vxplatform/export.h"

namespace Platform {

struct SystemVersion {
  int major, minor;

  friend auto operator<=>(const SystemVersion&, const SystemVersion&) = default;
};

VXPLATFORM_API SystemVersion GetSystemVersion();

// Has the library behave as it does on an older system.
VXPLATFORM_API void SetSystemVersion(SystemVersion version);

}  // namespace Platform
