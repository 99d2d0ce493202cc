// The byte string in which keys, identifiers and encoded structures cross the toolkit's interface.
#pragma once

#include <cstdint>

// Does not own its bytes.
struct CryptoItem {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
};
