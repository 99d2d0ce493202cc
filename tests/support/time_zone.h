// Puts the test's process into a time zone.
#pragma once

#include <cstdlib>

#include "vxplatform/time/time_zone.h"

namespace Support {

inline void UseTimeZone(const char* name) {
  setenv("TZ", name, 1);
  _tzset();
}

}  // namespace Support
