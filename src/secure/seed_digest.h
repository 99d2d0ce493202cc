// The SHA-1 digest that condenses seed material for VXRandGen.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vxtoolkit/crypto.h"

// Update and Final answer 0, or -1 when the toolkit refuses; they always do if the object could not be set
// up.
class digest {
 public:
  using Value = std::array<uint8_t, 20>;

  digest();

  int Update(std::span<const uint8_t> bytes);
  int Final(Value& value);

 private:
  CryptoAlgorithmPtr m_sha1;
};
