// RC2 (RFC 2268) in CBC mode, with a key of 1 to 128 bytes.
#pragma once

#include <cstdint>

namespace Toolkit {

struct CryptoRC2Parameters {
  uint32_t effectiveBits;  // 1 to 1024.
  const uint8_t* iv;       // 8 bytes.
};

}  // namespace Toolkit
