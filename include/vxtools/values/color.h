// A colour as records store it. What can be done with one is in the drawing area.
#pragma once

#include <cstdint>

// Three 16-bit channels. An 8-bit channel c is held as c * 0x101, except 0x80, which is held as 0x8000.
struct GlueColorTag {
  uint16_t red, green, blue;
  friend bool operator==(const GlueColorTag&, const GlueColorTag&) = default;
};
static_assert(sizeof(GlueColorTag) == 6);
