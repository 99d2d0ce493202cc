/*
 * Implements the block cipher RC2 and enters it for encryption and decryption in CBC mode. SetKey
 * stretches a key of any accepted length to 128 bytes, narrows it to the effective bits, and
 * stores it as 64 words of 16 bits. The block functions load a block into Words, run sixteen
 * mixing rounds with two mashing steps between them, and store the result. Decryption walks the
 * same rounds backwards with the same expanded key.
 */
#include "ciphers/rc2.h"

#include <array>
#include <bit>

#include "ciphers/cbc.h"

namespace Toolkit {
namespace {

// clang-format off
constexpr uint8_t kPiTable[256] = {
    0xD9, 0x78, 0xF9, 0xC4, 0x19, 0xDD, 0xB5, 0xED, 0x28, 0xE9, 0xFD, 0x79, 0x4A, 0xA0, 0xD8, 0x9D,
    0xC6, 0x7E, 0x37, 0x83, 0x2B, 0x76, 0x53, 0x8E, 0x62, 0x4C, 0x64, 0x88, 0x44, 0x8B, 0xFB, 0xA2,
    0x17, 0x9A, 0x59, 0xF5, 0x87, 0xB3, 0x4F, 0x13, 0x61, 0x45, 0x6D, 0x8D, 0x09, 0x81, 0x7D, 0x32,
    0xBD, 0x8F, 0x40, 0xEB, 0x86, 0xB7, 0x7B, 0x0B, 0xF0, 0x95, 0x21, 0x22, 0x5C, 0x6B, 0x4E, 0x82,
    0x54, 0xD6, 0x65, 0x93, 0xCE, 0x60, 0xB2, 0x1C, 0x73, 0x56, 0xC0, 0x14, 0xA7, 0x8C, 0xF1, 0xDC,
    0x12, 0x75, 0xCA, 0x1F, 0x3B, 0xBE, 0xE4, 0xD1, 0x42, 0x3D, 0xD4, 0x30, 0xA3, 0x3C, 0xB6, 0x26,
    0x6F, 0xBF, 0x0E, 0xDA, 0x46, 0x69, 0x07, 0x57, 0x27, 0xF2, 0x1D, 0x9B, 0xBC, 0x94, 0x43, 0x03,
    0xF8, 0x11, 0xC7, 0xF6, 0x90, 0xEF, 0x3E, 0xE7, 0x06, 0xC3, 0xD5, 0x2F, 0xC8, 0x66, 0x1E, 0xD7,
    0x08, 0xE8, 0xEA, 0xDE, 0x80, 0x52, 0xEE, 0xF7, 0x84, 0xAA, 0x72, 0xAC, 0x35, 0x4D, 0x6A, 0x2A,
    0x96, 0x1A, 0xD2, 0x71, 0x5A, 0x15, 0x49, 0x74, 0x4B, 0x9F, 0xD0, 0x5E, 0x04, 0x18, 0xA4, 0xEC,
    0xC2, 0xE0, 0x41, 0x6E, 0x0F, 0x51, 0xCB, 0xCC, 0x24, 0x91, 0xAF, 0x50, 0xA1, 0xF4, 0x70, 0x39,
    0x99, 0x7C, 0x3A, 0x85, 0x23, 0xB8, 0xB4, 0x7A, 0xFC, 0x02, 0x36, 0x5B, 0x25, 0x55, 0x97, 0x31,
    0x2D, 0x5D, 0xFA, 0x98, 0xE3, 0x8A, 0x92, 0xAE, 0x05, 0xDF, 0x29, 0x10, 0x67, 0x6C, 0xBA, 0xC9,
    0xD3, 0x00, 0xE6, 0xCF, 0xE1, 0x9E, 0xA8, 0x2C, 0x63, 0x16, 0x01, 0x3F, 0x58, 0xE2, 0x89, 0xA9,
    0x0D, 0x38, 0x34, 0x1B, 0xAB, 0x33, 0xFF, 0xB0, 0xBB, 0x48, 0x0C, 0x5F, 0xB9, 0xB1, 0xCD, 0x2E,
    0xC5, 0xF3, 0xDB, 0x47, 0xE5, 0xA5, 0x9C, 0x77, 0x0A, 0xA6, 0x20, 0x68, 0xFE, 0x7F, 0xC1, 0xAD};
// clang-format on

constexpr size_t kExpandedBytes = 128;
constexpr uint32_t kMaxEffectiveBits = 8 * kExpandedBytes;
constexpr int kMixingRounds = 16;
// The rotation belongs to the word, not to the round: word 0 turns by 1 bit, word 3 by 5.
constexpr int kRotations[4] = {1, 2, 3, 5};

using ExpandedKey = std::array<uint16_t, kExpandedBytes / 2>;

// The four little-endian words of a block, which the rounds index cyclically.
class Words {
 public:
  explicit Words(const uint8_t* block) {
    for (int i = 0; i < 4; ++i) m_words[i] = Load<kLittleEndian, uint16_t>(block + 2 * i);
  }
  void StoreTo(uint8_t* block) const {
    for (int i = 0; i < 4; ++i) Store<kLittleEndian>(block + 2 * i, m_words[i]);
  }

  uint16_t& operator[](int i) { return m_words[i]; }

  // What a mixing round adds to word i besides the key, and what a mashing round adds.
  int Mixture(int i) const { return (Before(i, 1) & Before(i, 2)) + (~Before(i, 1) & Before(i, 3)); }
  // The preceding word picks the key word by its low six bits, since the key has 64 words: 0x1234
  // picks key[52].
  int Mash(int i, const ExpandedKey& key) const { return key[Before(i, 1) % key.size()]; }

 private:
  // Adding 4 keeps the index from going negative: the word 3 before word 0 is (0 + 4 - 3) % 4 = 1.
  uint16_t Before(int i, int distance) const { return m_words[(i + 4 - distance) % 4]; }

  uint16_t m_words[4];
};

// Splits the sixteen mixing rounds into groups of 5, 6 and 5. Both directions ask with the round
// number of encryption, so the mashing steps fall at the same places.
constexpr bool FollowsMashing(int round) { return round == 5 || round == 11; }

// Works in place on the four words, so within a round each word already sees the new values of the
// words before it. Word i of a round uses key word 4 * round + i, and the sixteen rounds use up
// all 64. The sum is cut to 16 bits before the rotation.
void RC2EncryptBlock(const ExpandedKey& key, uint8_t* out, const uint8_t* in) {
  Words r(in);
  for (int round = 0; round < kMixingRounds; ++round) {
    if (FollowsMashing(round)) {
      for (int i = 0; i < 4; ++i) r[i] += r.Mash(i, key);
    }
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
      r[i] = std::rotl<uint16_t>(r[i] + key[4 * round + i] + r.Mixture(i), kRotations[i]);
  }
  r.StoreTo(out);
}

void RC2DecryptBlock(const ExpandedKey& key, uint8_t* out, const uint8_t* in) {
  Words r(in);
  for (int round = kMixingRounds - 1; round >= 0; --round) {
#pragma GCC unroll 4
    // The words must go from 3 down to 0. To undo word i, Mixture has to see the other three as
    // they were when encryption computed word i, and by then this loop has restored those that
    // changed later.
    for (int i = 3; i >= 0; --i) r[i] = std::rotr(r[i], kRotations[i]) - key[4 * round + i] - r.Mixture(i);
    // Encryption mashes before it mixes in these rounds, so here the mashing is undone after the
    // mixing.
    if (FollowsMashing(round)) {
      for (int i = 3; i >= 0; --i) r[i] -= r.Mash(i, key);
    }
  }
  r.StoreTo(out);
}

class Rc2 : public BlockCipher {
 public:
  static constexpr size_t kBlockSize = 8;

  // Zero effective bits must be refused, because SetKey would then compute a start index of 128,
  // one past the end of its buffer.
  static int Check(const MethodSetup& setup) {
    const uint32_t bits = setup.Parameter<CryptoRC2Parameters>().effectiveBits;
    return bits == 0 || bits > kMaxEffectiveBits ? kResultOutOfRange : kResultOk;
  }

  static const uint8_t* Iv(const MethodSetup& setup) { return setup.Parameter<CryptoRC2Parameters>().iv; }

  int SetKey(const MethodSetup& setup, Direction) {
    const Bytes key = BytesOf(setup.Key<CryptoItem>());
    // An empty key would leave the expansion without a byte to start from: its first step reads
    // l[i - 1] at i = 0.
    if (key.empty() || key.size() > kExpandedBytes) return kResultOutOfRange;
    Wiped<std::array<uint8_t, kExpandedBytes>> l;
    CopyTo(l.data(), key);
    // Each new byte depends on the one before it and on the one a key length back, so the loop has
    // to run upwards.
    for (size_t i = key.size(); i < l.size(); ++i) l[i] = kPiTable[(l[i - 1] + l[i - key.size()]) % 256];

    // Everything is derived again from just the effective bits at the end.
    const uint32_t bits = setup.Parameter<CryptoRC2Parameters>().effectiveBits;
    // 63 effective bits give 8 bytes, so the derivation starts at index 120, and the mask 0xFF >>
    // 1 drops the top bit of that byte. With 64 bits the mask is 0xFF and keeps the whole byte.
    const size_t bytes = DivideRoundingUp<size_t>(bits, 8);
    const size_t first = l.size() - bytes;
    l[first] = kPiTable[l[first] & (0xFF >> (8 * bytes - bits))];
    // Runs downwards, since each byte needs its upper neighbour. The other index, i + bytes, is at
    // most 127, reached at i = first - 1.
    for (size_t i = first; i-- > 0;) l[i] = kPiTable[l[i + 1] ^ l[i + bytes]];

    for (size_t i = 0; i < m_key.size(); ++i) m_key[i] = Load<kLittleEndian, uint16_t>(&l[2 * i]);
    return kResultOk;
  }

  void Encrypt(uint8_t* out, const uint8_t* in) const { RC2EncryptBlock(m_key, out, in); }
  void Decrypt(uint8_t* out, const uint8_t* in) const { RC2DecryptBlock(m_key, out, in); }

 private:
  ExpandedKey m_key;
};

int SetParameters(const void* parameter, AllocationList& memory, const void*& copy) {
  const auto* given = static_cast<const CryptoRC2Parameters*>(parameter);
  // Sets only the upper limit; zero effective bits are turned down by Rc2::Check.
  if (!given || given->effectiveBits > kMaxEffectiveBits) return kCryptoBadParameter;
  return CopyWithIv<Rc2>(*given, memory, copy);
}

}  // namespace

const CryptoKind Descriptor::AlgRC2CBC = {SetParameters, MakeMethodObject<CryptoBlockCipherObject>,
                                          &AlgRC2CBC};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodRC2Encrypt =
    CbcEntry<Rc2, Direction::kEncrypt>(Descriptor::AlgRC2CBC);
constinit const CryptoMethodEntry kMethodRC2Decrypt =
    CbcEntry<Rc2, Direction::kDecrypt>(Descriptor::AlgRC2CBC);
