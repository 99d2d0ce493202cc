/*
 * Folds whole 64-byte blocks into the five-word SHA-1 state, in 80 steps that extend the message
 * schedule as they go.
 */
#include <bit>

#include "digests/digests.h"

namespace Toolkit {
namespace {

constexpr int kStepsPerRound = 20;
constexpr uint32_t kRoundConstants[] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

constexpr uint32_t Mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    case 0: return d ^ (b & (c ^ d));        // Choice.
    // The two terms have no set bit in common, so the addition never carries and acts as an OR.
    case 2: return (c & d) + (b & (c ^ d));  // Majority.
    default: return b ^ c ^ d;
  }
}

}  // namespace

void Sha1Core::Compress(State& state, Bytes blocks) {
  uint32_t w[16];  // The last 16 words of the message schedule.
  for (; !blocks.empty(); blocks = blocks.subspan(kDigestBlockSize)) {
    auto [a, b, c, d, e] = state;
#pragma GCC unroll 80
    for (int t = 0; t < 80; ++t) {
      // From step 16 on, w[t % 16] still holds word t - 16, the last term, until this assignment
      // replaces it.
      w[t % 16] = t < 16 ? Load<kOrder>(&blocks[4 * t])
                         : std::rotl(w[(t - 3) % 16] ^ w[(t - 8) % 16] ^ w[(t - 14) % 16] ^ w[t % 16], 1);
      const int round = t / kStepsPerRound;
      const uint32_t sum = e + kRoundConstants[round] + w[t % 16] + Mix(round, b, c, d) + std::rotl(a, 5);
      e = d, d = c, c = std::rotl(b, 30), b = a, a = sum;
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d, state[4] + e};
  }
  // The schedule is derived from the message, so it is not left on the stack.
  Wipe(w, sizeof w);
}

}  // namespace Toolkit
