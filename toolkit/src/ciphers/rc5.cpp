// RC5 with 32-bit words (RFC 2040) in CBC mode.

#include <algorithm>
#include <array>
#include <bit>

#include "ciphers/cbc.h"
#include "ciphers/padding.h"

namespace Toolkit {
namespace {

constexpr uint32_t kMaxVersion = 16;
constexpr uint32_t kMaxRounds = 255;
constexpr uint32_t kWordSizeBits = 32;
constexpr size_t kMaxKeyBytes = 255;

constexpr uint32_t kP32 = 0xB7E15163;
constexpr uint32_t kQ32 = 0x9E3779B9;

// Has room for 255 rounds, but just the first 2 * rounds + 2 words are filled and used: two for
// the additions at the start and two for each round.
struct RC5KeySchedule {
  uint32_t rounds;
  std::array<uint32_t, 2 * kMaxRounds + 2> s;
};

// Rotations by data use only the low five bits of the word: 37 turns by 5.
constexpr int Distance(uint32_t word) { return static_cast<int>(word % kWordSizeBits); }

// Fills the schedule with a fixed progression and then stirs the key into it. The key may be empty
// but may have no more than kMaxKeyBytes bytes, for which the buffer has room.
void ExpandKey(RC5KeySchedule& schedule, Bytes key, uint32_t rounds) {
  schedule.rounds = rounds;
  const std::span<uint32_t> s = std::span(schedule.s).first(2 * rounds + 2);
  for (uint32_t i = 0; i < s.size(); ++i) s[i] = kP32 + i * kQ32;

  Wiped<std::array<uint32_t, (kMaxKeyBytes + 3) / 4>> words;
  // At least one word is kept, even for an empty key, because the mixing loop takes a modulo by
  // this size. A key of 5 bytes takes (5 + 3) / 4 = 2 words, with the fifth byte at the low end of
  // the second.
  const std::span<uint32_t> l = std::span(words).first(std::max<size_t>(1, (key.size() + 3) / 4));
  for (size_t i = 0; i < key.size(); ++i) l[i / 4] |= uint32_t{key[i]} << (8 * (i % 4));

  uint32_t a = 0, b = 0;
  // The longer of the two arrays is passed over three times, and the shorter one is repeated. 12
  // rounds and a key of 16 bytes make 26 and 4 words, so 78 steps.
  for (size_t step = 0; step < 3 * std::max(s.size(), l.size()); ++step) {
    a = s[step % s.size()] = std::rotl(s[step % s.size()] + a + b, 3);
    b = l[step % l.size()] = std::rotl(l[step % l.size()] + a + b, Distance(a + b));
  }
}

// The second line of a round uses the `a` that the first has just computed, so the two can't be
// exchanged. With zero rounds only the two additions of key words remain.
void RC5EncryptBlock(const RC5KeySchedule& key, uint8_t* out, const uint8_t* in) {
  uint32_t a = Load<kLittleEndian>(in) + key.s[0];
  uint32_t b = Load<kLittleEndian>(in + 4) + key.s[1];
  for (uint32_t round = 1; round <= key.rounds; ++round) {
    a = std::rotl(a ^ b, Distance(b)) + key.s[2 * round];
    b = std::rotl(b ^ a, Distance(a)) + key.s[2 * round + 1];
  }
  Store<kLittleEndian>(out, a);
  Store<kLittleEndian>(out + 4, b);
}

void RC5DecryptBlock(const RC5KeySchedule& key, uint8_t* out, const uint8_t* in) {
  uint32_t a = Load<kLittleEndian>(in);
  uint32_t b = Load<kLittleEndian>(in + 4);
  // Undoes `b` before `a`, as encryption computed it last. The unsigned counter stops the loop at
  // 0, which also covers a schedule of zero rounds.
  for (uint32_t round = key.rounds; round >= 1; --round) {
    b = std::rotr(b - key.s[2 * round + 1], Distance(a)) ^ a;
    a = std::rotr(a - key.s[2 * round], Distance(b)) ^ b;
  }
  Store<kLittleEndian>(out, a - key.s[0]);
  Store<kLittleEndian>(out + 4, b - key.s[1]);
}

class Rc5 : public BlockCipher {
 public:
  static constexpr size_t kBlockSize = 8;

  static const uint8_t* Iv(const MethodSetup& setup) { return setup.Parameter<CryptoRC5Parameters>().iv; }

  int SetKey(const MethodSetup& setup, Direction) {
    const Bytes key = BytesOf(setup.Key<CryptoItem>());
    const uint32_t rounds = setup.Parameter<CryptoRC5Parameters>().rounds;
    // These limits protect the fixed arrays of the schedule and of ExpandKey.
    if (key.size() > kMaxKeyBytes || rounds > kMaxRounds) return kResultOutOfRange;
    ExpandKey(m_schedule, key, rounds);
    return kResultOk;
  }

  void Encrypt(uint8_t* out, const uint8_t* in) const { RC5EncryptBlock(m_schedule, out, in); }
  void Decrypt(uint8_t* out, const uint8_t* in) const { RC5DecryptBlock(m_schedule, out, in); }

 private:
  RC5KeySchedule m_schedule;
};

int SetParameters(const void* parameter, AllocationList& memory, const void*& copy) {
  const auto* given = static_cast<const CryptoRC5Parameters*>(parameter);
  if (!given) return kCryptoBadParameter;
  // The word size must be exactly 32 because the schedule and both block functions work on 32-bit
  // words. Values that are out of range get a different error from a missing parameter.
  if (given->version > kMaxVersion || given->rounds > kMaxRounds || given->wordSizeBits != kWordSizeBits) {
    return kCryptoParameterRefused;
  }
  return CopyWithIv<Rc5>(*given, memory, copy);
}

}  // namespace

const CryptoKind Descriptor::AlgRC5CBC = {SetParameters, MakeMethodObject<CryptoBlockCipherObject>,
                                          &AlgRC5CBC};
// Differs from the plain kind only in its object class, which does the padding. It names AlgRC5CBC
// as its algorithm, the one under which both methods below are entered.
const CryptoKind Descriptor::AlgRC5CBCPad = {SetParameters, MakeMethodObject<CryptoPadCipherObject>,
                                             &AlgRC5CBC};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodRC5Encrypt =
    CbcEntry<Rc5, Direction::kEncrypt>(Descriptor::AlgRC5CBC);
constinit const CryptoMethodEntry kMethodRC5Decrypt =
    CbcEntry<Rc5, Direction::kDecrypt>(Descriptor::AlgRC5CBC);
