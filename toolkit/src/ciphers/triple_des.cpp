// Triple DES with three keys (FIPS 46-3). Parity bits are ignored, and weak keys are not looked for.

#include <algorithm>
#include <array>
#include <bit>

#include "ciphers/cbc.h"

namespace Toolkit {
namespace {

// The tables of the standard. They number bits from 1, at the most significant end.

// clang-format off
constexpr uint8_t kPermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18,
    10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22,
    14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4};

// Each row of six feeds two S-boxes' worth in pairs of six. The first 24 positions lie in the
// upper half of the 56 bits and the others in the lower half, so S-boxes 0 to 3 draw on one half
// and 4 to 7 on the other.
constexpr uint8_t kPermutedChoice2[48] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10,
    23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The rotations add up to 28, the width of a half, so after the last round both halves are back
// where they started.
constexpr uint8_t kKeyRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t kPermutation[32] = {
    16,  7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2,  8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};

// Indexed by box, then row, then column. Only kPermutedBoxes reads this table; the cipher itself
// uses the combined one.
constexpr uint8_t kSBoxes[8][4][16] = {
    {{14,  4, 13,  1,  2, 15, 11,  8,  3, 10,  6, 12,  5,  9,  0,  7},
     { 0, 15,  7,  4, 14,  2, 13,  1, 10,  6, 12, 11,  9,  5,  3,  8},
     { 4,  1, 14,  8, 13,  6,  2, 11, 15, 12,  9,  7,  3, 10,  5,  0},
     {15, 12,  8,  2,  4,  9,  1,  7,  5, 11,  3, 14, 10,  0,  6, 13}},
    {{15,  1,  8, 14,  6, 11,  3,  4,  9,  7,  2, 13, 12,  0,  5, 10},
     { 3, 13,  4,  7, 15,  2,  8, 14, 12,  0,  1, 10,  6,  9, 11,  5},
     { 0, 14,  7, 11, 10,  4, 13,  1,  5,  8, 12,  6,  9,  3,  2, 15},
     {13,  8, 10,  1,  3, 15,  4,  2, 11,  6,  7, 12,  0,  5, 14,  9}},
    {{10,  0,  9, 14,  6,  3, 15,  5,  1, 13, 12,  7, 11,  4,  2,  8},
     {13,  7,  0,  9,  3,  4,  6, 10,  2,  8,  5, 14, 12, 11, 15,  1},
     {13,  6,  4,  9,  8, 15,  3,  0, 11,  1,  2, 12,  5, 10, 14,  7},
     { 1, 10, 13,  0,  6,  9,  8,  7,  4, 15, 14,  3, 11,  5,  2, 12}},
    {{ 7, 13, 14,  3,  0,  6,  9, 10,  1,  2,  8,  5, 11, 12,  4, 15},
     {13,  8, 11,  5,  6, 15,  0,  3,  4,  7,  2, 12,  1, 10, 14,  9},
     {10,  6,  9,  0, 12, 11,  7, 13, 15,  1,  3, 14,  5,  2,  8,  4},
     { 3, 15,  0,  6, 10,  1, 13,  8,  9,  4,  5, 11, 12,  7,  2, 14}},
    {{ 2, 12,  4,  1,  7, 10, 11,  6,  8,  5,  3, 15, 13,  0, 14,  9},
     {14, 11,  2, 12,  4,  7, 13,  1,  5,  0, 15, 10,  3,  9,  8,  6},
     { 4,  2,  1, 11, 10, 13,  7,  8, 15,  9, 12,  5,  6,  3,  0, 14},
     {11,  8, 12,  7,  1, 14,  2, 13,  6, 15,  0,  9, 10,  4,  5,  3}},
    {{12,  1, 10, 15,  9,  2,  6,  8,  0, 13,  3,  4, 14,  7,  5, 11},
     {10, 15,  4,  2,  7, 12,  9,  5,  6,  1, 13, 14,  0, 11,  3,  8},
     { 9, 14, 15,  5,  2,  8, 12,  3,  7,  0,  4, 10,  1, 13, 11,  6},
     { 4,  3,  2, 12,  9,  5, 15, 10, 11, 14,  1,  7,  6,  0,  8, 13}},
    {{ 4, 11,  2, 14, 15,  0,  8, 13,  3, 12,  9,  7,  5, 10,  6,  1},
     {13,  0, 11,  7,  4,  9,  1, 10, 14,  3,  5, 12,  2, 15,  8,  6},
     { 1,  4, 11, 13, 12,  3,  7, 14, 10, 15,  6,  8,  0,  5,  9,  2},
     { 6, 11, 13,  8,  1,  4, 10,  7,  9,  5,  0, 15, 14,  2,  3, 12}},
    {{13,  2,  8,  4,  6, 15, 11,  1, 10,  9,  3, 14,  5,  0, 12,  7},
     { 1, 15, 13,  8, 10,  3,  7,  4, 12,  5,  6, 11,  0, 14,  9,  2},
     { 7, 11,  4,  1,  9, 12, 14,  2,  0,  6, 10, 13, 15,  3,  5,  8},
     { 2,  1, 14,  7,  4, 10,  8, 13, 15, 12,  9,  0,  3,  5,  6, 11}}};
// clang-format on

// The bits of a `width`-bit value that `positions` names, in that order.
constexpr uint64_t SelectBits(uint64_t value, int width, Bytes positions) {
  uint64_t selected = 0;
  // Position 1 is the top bit, hence the shift by width - position. From the 4-bit value 1010, the
  // positions 3, 1, 2 select 1, 1, 0, which gives 6.
  for (const uint8_t position : positions) selected = selected << 1 | (value >> (width - position) & 1);
  return selected;
}

// Each S-box with the permutation applied to its output.
constexpr auto kPermutedBoxes = [] {
  std::array<std::array<uint32_t, 64>, 8> tables{};
  for (int box = 0; box < 8; ++box) {
    for (int input = 0; input < 64; ++input) {
      // The outer two of the six input bits choose the row and the inner four the column. Input
      // 37, or 100101, reads row 3 and column 2, which is 8 in the first box.
      const uint32_t output = kSBoxes[box][(input >> 4 & 2) | (input & 1)][input >> 1 & 15];
      // The four output bits go to the place of their box, with box 0 at the top, before they are
      // permuted. The entries of different boxes thus share no bits, and Scramble can join them
      // with XOR.
      tables[box][input] = static_cast<uint32_t>(SelectBits(output << (28 - 4 * box), 32, kPermutation));
    }
  }
  return tables;
}();

// Exchanges the bits of `low` under `mask` with the bits of `high` that lie `distance` further up.
constexpr void ExchangeBits(uint32_t& high, uint32_t& low, int distance, uint32_t mask) {
  // A bit is set where the two sides differ, and flipping both sides there exchanges them. With
  // distance 4, high 0x10 and low 0x00 become 0x00 and 0x01. Doing the same exchange twice
  // restores both words.
  const uint32_t difference = (high >> distance ^ low) & mask;
  low ^= difference;
  high ^= difference << distance;
}

// The initial permutation transposes the block as a square of 8 by 8 bits, which five exchanges achieve.
constexpr void InitialPermutation(uint32_t& left, uint32_t& right) {
  ExchangeBits(left, right, 4, 0x0F0F0F0F);
  ExchangeBits(left, right, 16, 0x0000FFFF);
  ExchangeBits(right, left, 2, 0x33333333);
  ExchangeBits(right, left, 8, 0x00FF00FF);
  ExchangeBits(left, right, 1, 0x55555555);
}

// The exchanges of InitialPermutation in reverse order. As each is its own inverse, this undoes it
// exactly; a change to one function needs the mirrored change in the other.
constexpr void FinalPermutation(uint32_t& left, uint32_t& right) {
  ExchangeBits(left, right, 1, 0x55555555);
  ExchangeBits(right, left, 8, 0x00FF00FF);
  ExchangeBits(right, left, 2, 0x33333333);
  ExchangeBits(left, right, 16, 0x0000FFFF);
  ExchangeBits(left, right, 4, 0x0F0F0F0F);
}

using Subkey = std::array<uint8_t, 8>;  // Six bits for each S-box.
using DESKeySchedule = std::array<Subkey, 16>;

// Derives the sixteen subkeys from 8 key bytes. The key bits are kept as two halves of 28 bits in
// one number, which rotate separately and build up from round to round.
void ExpandKey(DESKeySchedule& schedule, const uint8_t* key, bool encrypts) {
  constexpr int kHalfBits = 28;
  constexpr uint64_t kHalfMask = (1 << kHalfBits) - 1;
  const auto rotate = [](uint64_t half, int by) {
    // The bits shifted out at the top come back at the bottom, and the mask removes their copies
    // above bit 27.
    return (half << by | half >> (kHalfBits - by)) & kHalfMask;
  };

  // The table leaves out positions 8, 16 and so on up to 64, the lowest bit of each key byte,
  // which is how parity is ignored.
  uint64_t halves = SelectBits(Load<kBigEndian, uint64_t>(key), 64, kPermutedChoice1);
  for (size_t round = 0; round < schedule.size(); ++round) {
    const int by = kKeyRotations[round];
    halves = rotate(halves >> kHalfBits, by) << kHalfBits | rotate(halves & kHalfMask, by);
    for (size_t box = 0; box < 8; ++box) {
      const Bytes positions = Bytes(kPermutedChoice2).subspan(6 * box, 6);
      schedule[round][box] = static_cast<uint8_t>(SelectBits(halves, 2 * kHalfBits, positions));
    }
  }
  // The rounds are the same in both directions, and only the order of the subkeys differs, so a
  // reversed schedule makes the block function decrypt.
  if (!encrypts) std::ranges::reverse(schedule);
}

// The cipher function. A box reads four bits of the half and their two neighbours.
inline uint32_t Scramble(uint32_t half, const Subkey& subkey) {
  // For box 0 the half is rotated by 5, which puts its lowest bit and then its top five bits into
  // the low six. Each further box starts 4 bits later. Box 7 rotates by 33, which std::rotl treats
  // as 1, and so wraps round to the top bit.
  uint32_t result = 0;
#pragma GCC unroll 8
  for (int box = 0; box < 8; ++box)
    result ^= kPermutedBoxes[box][(std::rotl(half, 4 * box + 5) ^ subkey[box]) & 63];
  return result;
}

class TripleDes : public BlockCipher {
 public:
  static constexpr size_t kBlockSize = 8;

  // Encryption runs the passes as encrypt with key 1, decrypt with key 2, encrypt with key 3.
  // Decryption takes the keys from the back, at offsets 16, 8 and 0, and decrypts, encrypts,
  // decrypts. The middle pass goes against the others, so three equal keys amount to a single DES.
  // The key must have 24 bytes.
  int SetKey(const MethodSetup& setup, Direction direction) {
    const bool encrypts = direction == Direction::kEncrypt;
    for (size_t pass = 0; pass < kPasses; ++pass) {
      const uint8_t* key = &setup.Key<uint8_t>() + kBlockSize * (encrypts ? pass : kPasses - 1 - pass);
      ExpandKey(m_schedules[pass], key, encrypts != (pass == 1));
    }
    return kResultOk;
  }

  // Both directions run the same code, so an object works only in the direction that was given to
  // SetKey.
  void Encrypt(uint8_t* out, const uint8_t* in) const { DES3Block(out, in); }
  void Decrypt(uint8_t* out, const uint8_t* in) const { DES3Block(out, in); }

 private:
  static constexpr size_t kPasses = 3;

  // The schedules decide the direction. Between two passes the final and initial permutations cancel.
  void DES3Block(uint8_t* out, const uint8_t* in) const {
    uint32_t left = Load<kBigEndian>(in);
    uint32_t right = Load<kBigEndian>(in + 4);
    InitialPermutation(left, right);
    for (const DESKeySchedule& schedule : m_schedules) {
      // One round: the old right half moves to the left, and the new right half is the old left
      // one XORed with the scrambled right. std::exchange evaluates the new value before it
      // overwrites `right`.
      for (const Subkey& subkey : schedule) left = std::exchange(right, left ^ Scramble(right, subkey));
      // Takes back the exchange of halves in the last round. Without it the next pass, or the
      // final permutation, would get the halves the wrong way round, and a reversed schedule would
      // not undo the pass.
      std::swap(left, right);
    }
    FinalPermutation(left, right);
    Store<kBigEndian>(out, left);
    Store<kBigEndian>(out + 4, right);
  }

  std::array<DESKeySchedule, kPasses> m_schedules;
};

}  // namespace

const CryptoKind Descriptor::AlgDES3CBC = {SetIv<TripleDes>, MakeMethodObject<CryptoBlockCipherObject>,
                                           &AlgDES3CBC};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodDES3Encrypt =
    CbcEntry<TripleDes, Direction::kEncrypt>(Descriptor::AlgDES3CBC, Descriptor::KeyFormatRaw24);
constinit const CryptoMethodEntry kMethodDES3Decrypt =
    CbcEntry<TripleDes, Direction::kDecrypt>(Descriptor::AlgDES3CBC, Descriptor::KeyFormatRaw24);
