// Storebase: the database server as a whole. The library only asks it the time.
#pragma once

#include <cstddef>

#include "vxbasekit/status.h"
#include "vxtools/export.h"

class VXTOOLS_IMPORT DMDatabase {
 public:
  static constexpr size_t kTimeTextSize = 32;

  // Writes the server's UTC time, as "2024-03-05 12:34:56.789", into `buffer` of kTimeTextSize bytes. Fails
  // when there is no server to ask.
  Util::Status GetUTCTime(char* buffer);
};
