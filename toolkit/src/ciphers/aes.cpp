#include "ciphers/aes.h"

#include <bit>

#include "base/cpu.h"
#include "base/gf256.h"
#include "ciphers/cbc.h"
#include "ciphers/padding.h"

namespace Toolkit {
namespace {

constexpr GF256 kField(0x11B, 3);

using Box = std::array<uint8_t, 256>;

template <class Function>
constexpr Box MakeBox(Function function) {
  Box box{};
  for (int x = 0; x < 256; ++x) function(box, static_cast<uint8_t>(x));
  return box;
}

constexpr Box kSBox = MakeBox([](Box& box, uint8_t x) {
  const uint8_t y = kField.Inverse(x);
  box[x] = y ^ std::rotl(y, 1) ^ std::rotl(y, 2) ^ std::rotl(y, 3) ^ std::rotl(y, 4) ^ 0x63;
});
constexpr Box kInverseSBox = MakeBox([](Box& box, uint8_t x) { box[kSBox[x]] = x; });
constexpr Box kIdentityBox = MakeBox([](Box& box, uint8_t x) { box[x] = x; });

// For each row of the state: what a byte there, substituted and then mixed, adds to its column.
class ColumnTables {
 public:
  // `mix` is the first column of the mixing matrix.
  constexpr ColumnTables(const Box& box, const std::array<uint8_t, 4>& mix) {
    for (int x = 0; x < 256; ++x) {
      uint32_t column = 0;
      for (int row = 0; row < 4; ++row) column |= uint32_t{kField.Multiply(box[x], mix[row])} << (8 * row);
      for (int row = 0; row < 4; ++row) m_rows[row][x] = std::rotl(column, 8 * row);
    }
  }

  // The column made of row 0 of the first argument, row 1 of the second, and so on.
  constexpr uint32_t operator()(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) const {
    return m_rows[0][c0 & 0xFF] ^ m_rows[1][c1 >> 8 & 0xFF] ^ m_rows[2][c2 >> 16 & 0xFF] ^
           m_rows[3][c3 >> 24];
  }
  constexpr uint32_t operator()(uint32_t column) const { return (*this)(column, column, column, column); }

 private:
  alignas(64) uint32_t m_rows[4][256]{};
};

constexpr std::array<uint8_t, 4> kMix = {2, 1, 1, 3};
constexpr std::array<uint8_t, 4> kInverseMix = {14, 9, 13, 11};
constexpr std::array<uint8_t, 4> kNoMix = {1, 0, 0, 0};

constexpr ColumnTables kEncryptRound(kSBox, kMix);
constexpr ColumnTables kSubBytes(kSBox, kNoMix);
constexpr ColumnTables kDecryptRound(kInverseSBox, kInverseMix);
constexpr ColumnTables kInverseSubBytes(kInverseSBox, kNoMix);
constexpr ColumnTables kInverseMixColumn(kIdentityBox, kInverseMix);

using State = std::array<uint32_t, 4>;

// The cipher and the equivalent inverse cipher differ only in their tables, the way the rows shift, and the
// order of the round keys.
template <int kRounds, Direction kDirection>
struct Rounds {
  static constexpr bool kEncrypts = kDirection == Direction::kEncrypt;
  static constexpr int kShift = kEncrypts ? 1 : 3;

  static uint32_t Key(const AESKeySchedule& schedule, int round, int column) {
    return schedule.roundKeys[4 * (kEncrypts ? round : kRounds - round) + column];
  }

  // The rounds after the first key is added. Several blocks go through them side by side, so that the
  // lookups of one can proceed while those of another wait.
  template <size_t kBlocks>
  [[gnu::always_inline]] static void Run(const AESKeySchedule& schedule, std::array<State, kBlocks>& states) {
#pragma GCC unroll 14
    for (int round = 1; round <= kRounds; ++round) {
      const ColumnTables& tables = round < kRounds ? (kEncrypts ? kEncryptRound : kDecryptRound)
                                                   : (kEncrypts ? kSubBytes : kInverseSubBytes);
#pragma GCC unroll 4
      for (State& state : states) {
        const State old = state;
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
          state[c] = Key(schedule, round, c) ^
                     tables(old[c], old[(c + kShift) % 4], old[(c + 2) % 4], old[(c + 3 * kShift) % 4]);
        }
      }
    }
  }
};

// `kBlocks` consecutive blocks.
template <int kRounds, Direction kDirection, int kBlocks = 1>
void TransformBlocks(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in) {
  using Cipher = Rounds<kRounds, kDirection>;
  std::array<State, kBlocks> states;
#pragma GCC unroll 4
  for (int block = 0; block < kBlocks; ++block) {
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) {
      states[block][c] = Load<kLittleEndian>(in + 16 * block + 4 * c) ^ Cipher::Key(schedule, 0, c);
    }
  }
  Cipher::Run(schedule, states);
#pragma GCC unroll 4
  for (int block = 0; block < kBlocks; ++block) {
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) Store<kLittleEndian>(out + 16 * block + 4 * c, states[block][c]);
  }
}

// Each block is added to the ciphertext before it, which stays in registers from one block to the next.
template <int kRounds>
void EncryptChain(const AESKeySchedule& schedule, uint8_t* out, const uint8_t* in, size_t blocks,
                  uint8_t* chain) {
  using Cipher = Rounds<kRounds, Direction::kEncrypt>;
  std::array<State, 1> states;
  State& state = states[0];
#pragma GCC unroll 4
  for (int c = 0; c < 4; ++c) state[c] = Load<kLittleEndian>(chain + 4 * c);
  for (; blocks != 0; --blocks, in += 16, out += 16) {
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) state[c] ^= Load<kLittleEndian>(in + 4 * c) ^ Cipher::Key(schedule, 0, c);
    Cipher::Run(schedule, states);
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) Store<kLittleEndian>(out + 4 * c, state[c]);
  }
#pragma GCC unroll 4
  for (int c = 0; c < 4; ++c) Store<kLittleEndian>(chain + 4 * c, state[c]);
}

template <Direction kDirection, int kBlocks = 1>
AESKeySchedule::BlockFunction BlockFunctionFor(uint32_t rounds) {
  switch (rounds) {
    case 10: return TransformBlocks<10, kDirection, kBlocks>;
    case 12: return TransformBlocks<12, kDirection, kBlocks>;
    default: return TransformBlocks<14, kDirection, kBlocks>;
  }
}

AESKeySchedule::ChainFunction ChainFunctionFor(uint32_t rounds) {
  switch (rounds) {
    case 10: return EncryptChain<10>;
    case 12: return EncryptChain<12>;
    default: return EncryptChain<14>;
  }
}

class Aes : public BlockCipher {
 public:
  static constexpr size_t kBlockSize = 16;

  int SetKey(const MethodSetup& setup, Direction direction) {
    const Bytes key = setup.constant == kAESKeyFromItem
                          ? BytesOf(setup.Key<CryptoItem>())
                          : Bytes(&setup.Key<uint8_t>(), 16 + 8 * (setup.constant - kAESKey16));
    return AESExpandKey(m_schedule, key, direction);
  }

  void Encrypt(uint8_t* out, const uint8_t* in) const { AESEncryptBlock(m_schedule, out, in); }
  void EncryptChain(uint8_t* out, const uint8_t* in, size_t blocks, uint8_t* chain) const {
    AESEncryptChain(m_schedule, out, in, blocks, chain);
  }
  void Decrypt(uint8_t* out, const uint8_t* in) const { AESDecryptBlock(m_schedule, out, in); }
  void DecryptPair(uint8_t* out, const uint8_t* in) const { AESDecryptPair(m_schedule, out, in); }
  static void Rest() { CryptoCpuClearMMX(kCpuSSE); }

 private:
  AESKeySchedule m_schedule;
};

}  // namespace

int AESExpandKey(AESKeySchedule& schedule, Bytes key, Direction direction) {
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) return kResultBadKeyLength;
  const size_t keyWords = key.size() / 4;
  schedule.rounds = static_cast<uint32_t>(keyWords + 6);

  auto& w = schedule.roundKeys;
  for (size_t i = 0; i < keyWords; ++i) w[i] = Load<kLittleEndian>(&key[4 * i]);
  uint8_t roundConstant = 1;
  for (size_t i = keyWords; i < 4 * (schedule.rounds + 1); ++i) {
    uint32_t word = w[i - 1];
    if (i % keyWords == 0) {
      word = kSubBytes(std::rotr(word, 8)) ^ roundConstant;
      roundConstant = kField.Multiply(roundConstant, 2);
    } else if (keyWords == 8 && i % keyWords == 4) {
      word = kSubBytes(word);
    }
    w[i] = w[i - keyWords] ^ word;
  }

  if (direction == Direction::kEncrypt) {
    schedule.encryptBlock = BlockFunctionFor<Direction::kEncrypt>(schedule.rounds);
    schedule.encryptChain = ChainFunctionFor(schedule.rounds);
  } else {
    for (size_t i = 4; i < 4 * schedule.rounds; ++i) w[i] = kInverseMixColumn(w[i]);
    schedule.decryptBlock = BlockFunctionFor<Direction::kDecrypt>(schedule.rounds);
    schedule.decryptPair = BlockFunctionFor<Direction::kDecrypt, 2>(schedule.rounds);
  }
  return kResultOk;
}

const CryptoKind Descriptor::AlgCBCAES = {SetIv<Aes>, MakeMethodObject<CryptoBlockCipherObject>, &AlgCBCAES};
const CryptoKind Descriptor::AlgCBCAESPad = {SetIv<Aes>, MakeMethodObject<CryptoPadCipherObject>, &AlgCBCAES};

}  // namespace Toolkit

using namespace Toolkit;

constinit const CryptoMethodEntry kMethodAESEncrypt =
    CbcEntry<Aes, Direction::kEncrypt, kAESKeyFromItem>(Descriptor::AlgCBCAES);
constinit const CryptoMethodEntry kMethodAESDecrypt =
    CbcEntry<Aes, Direction::kDecrypt, kAESKeyFromItem>(Descriptor::AlgCBCAES);
