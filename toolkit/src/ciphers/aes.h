// AES (FIPS 197) with keys of 16, 24 and 32 bytes, by tables.
#pragma once

#include <array>
#include <cstdint>

#include "frame/methods.h"

namespace Toolkit {

// The constant of an AES method table says what its key data is.
enum AESKeyLengthCode : uint32_t {
  kAESKeyFromItem = 10,  // A CryptoItem.
  kAESKey16 = 11,        // Just so many bytes.
  kAESKey24 = 12,
  kAESKey32 = 13,
};

// Serves the one direction for which it was expanded.
struct AESKeySchedule {
  static constexpr int kMaxRounds = 14;
  using BlockFunction = void (*)(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in);
  using ChainFunction = void (*)(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in,
                                 size_t blocks, uint8_t* chain);

  uint32_t rounds = 0;
  std::array<uint32_t, 4 * (kMaxRounds + 1)> roundKeys;  // Little-endian columns.
  BlockFunction encryptBlock = nullptr;
  ChainFunction encryptChain = nullptr;
  BlockFunction decryptBlock = nullptr;
  BlockFunction decryptPair = nullptr;  // Two consecutive blocks at once.
};

// Answers a MethodResult.
int AESExpandKey(AESKeySchedule& schedule, Bytes key, Direction direction);

// One block of 16 bytes. `out` may be `in`.
inline void AESEncryptBlock(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in) {
  schedule.encryptBlock(schedule, out, in);
}
// CBC encryption of `blocks` blocks of 16 bytes, each added to the ciphertext before it first. `chain` holds
// that ciphertext before the first block, and receives the last. `out` may be `in`.
inline void AESEncryptChain(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in, size_t blocks,
                            uint8_t* chain) {
  schedule.encryptChain(schedule, out, in, blocks, chain);
}
inline void AESDecryptBlock(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in) {
  schedule.decryptBlock(schedule, out, in);
}
// Two blocks of 16 bytes, faster than one after the other. `out` may be `in`.
inline void AESDecryptPair(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in) {
  schedule.decryptPair(schedule, out, in);
}

}  // namespace Toolkit
