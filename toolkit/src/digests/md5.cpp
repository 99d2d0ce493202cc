/*
 * Folds whole 64-byte blocks into the four-word MD5 state. Each of the 64 steps takes its message
 * word and rotation from kRounds, its constant from kSines and its bit function from Mix. The
 * length of the input must be a multiple of the block size.
 */
#include <bit>

#include "digests/digests.h"

namespace Toolkit {
namespace {

// The whole part of 2^32 * |sin(step + 1)|.
constexpr uint32_t kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

constexpr int kStepsPerRound = 16;

// The strides are odd, so each round reads all 16 words once.
struct Round {
  int firstWord, wordStride;
  int rotations[4];
};
constexpr Round kRounds[] = {
    {0, 1, {7, 12, 17, 22}}, {1, 5, {5, 9, 14, 20}}, {5, 3, {4, 11, 16, 23}}, {0, 7, {6, 10, 15, 21}}};

constexpr uint32_t Mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    // Takes the bits of c where b is 1 and those of d where it is 0; the next case selects between
    // b and c by d in the same way.
    case 0: return d ^ (b & (c ^ d));
    case 1: return c ^ (d & (b ^ c));
    case 2: return b ^ c ^ d;
    default: return c ^ (b | ~d);
  }
}

}  // namespace

void Md5Core::Compress(State& state, Bytes blocks) {
  for (; !blocks.empty(); blocks = blocks.subspan(kDigestBlockSize)) {
    auto [a, b, c, d] = state;
#pragma GCC unroll 64
    for (int step = 0; step < 64; ++step) {
      const Round& round = kRounds[step / kStepsPerRound];
      // The step number runs on across rounds: step 17 reads word (1 + 5 * 17) % 16 = 6.
      const int word = (round.firstWord + round.wordStride * step) % 16;
      const uint32_t sum =
          a + kSines[step] + Load<kOrder>(&blocks[4 * word]) + Mix(step / kStepsPerRound, b, c, d);
      // The sum is complete before the words move, and c must take the old b before the rotated
      // sum is added to b.
      a = d, d = c, c = b;
      b += std::rotl(sum, round.rotations[step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
  }
}

}  // namespace Toolkit
