// The record by which the library and the application name a file.
#pragma once

#include <cstdint>

struct GlueFSSpecTag {
  int16_t volumeRef = 0;    // Always 0 on this platform.
  int32_t directoryId = 0;  // Likewise.
  char name[263] = {};      // A relative name is taken from the start-up folder.
};
