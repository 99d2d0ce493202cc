/*
 * Folds whole 64-byte blocks into the eight-word SHA-256 state. Each of the 64 steps first loads
 * or derives one schedule word, then mixes it with a constant into the working words, which are
 * added to the state after the block. The input length must be a multiple of the block size.
 */
#include <bit>

#include "digests/digests.h"

namespace Toolkit {
namespace {

// The first 32 bits of the fractions of the cube roots of the first 64 primes.
constexpr uint32_t kCubeRoots[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2};

// The four sigma functions. Nesting the rotations spares the copies that three separate ones would need.
constexpr uint32_t BigSigma0(uint32_t x) { return std::rotr(x ^ std::rotr(x ^ std::rotr(x, 9), 11), 2); }
// The nested amounts add up: x is rotated by 6, by 6 + 5 = 11 and by 6 + 5 + 14 = 25.
constexpr uint32_t BigSigma1(uint32_t x) { return std::rotr(x ^ std::rotr(x ^ std::rotr(x, 14), 5), 6); }
constexpr uint32_t SmallSigma0(uint32_t x) { return std::rotr(x ^ std::rotr(x, 11), 7) ^ (x >> 3); }
constexpr uint32_t SmallSigma1(uint32_t x) { return std::rotr(x ^ std::rotr(x, 2), 17) ^ (x >> 10); }

}  // namespace

void Sha256Core::Compress(State& state, Bytes blocks) {
  uint32_t w[16];  // The last 16 words of the message schedule.
  for (; !blocks.empty(); blocks = blocks.subspan(kDigestBlockSize)) {
    auto [a, b, c, d, e, f, g, h] = state;
#pragma GCC unroll 64
    for (int t = 0; t < 64; ++t) {
      if (t < 16) {
        w[t] = Load<kOrder>(&blocks[4 * t]);
      } else {
        // The slot still holds word t - 16, the fourth term of the recurrence, hence the +=. At t
        // = 16, w[0] gains terms from w[14], w[9] and w[1].
        w[t % 16] += SmallSigma1(w[(t - 2) % 16]) + w[(t - 7) % 16] + SmallSigma0(w[(t - 15) % 16]);
      }
      // The term with e takes the bits of f where e is 1 and those of g where it is 0.
      const uint32_t t1 = h + kCubeRoots[t] + w[t % 16] + (g ^ (e & (f ^ g))) + BigSigma1(e);
      // The first term is the majority: b is flipped only where both a and c differ from it.
      const uint32_t t2 = (b ^ ((a ^ b) & (b ^ c))) + BigSigma0(a);
      // The order matters: e needs the old d, and each word must be copied before it is
      // overwritten.
      h = g, g = f, f = e, e = d + t1;
      d = c, c = b, b = a, a = t1 + t2;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d,
             state[4] + e, state[5] + f, state[6] + g, state[7] + h};
  }
  Wipe(w, sizeof w);
}

}  // namespace Toolkit
