// MD5 (RFC 1321), SHA-1 and SHA-256 (FIPS 180-4), for direct use inside the toolkit.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/bytes.h"
#include "base/memory.h"

namespace Toolkit {

inline constexpr size_t kDigestBlockSize = 64;

// What sets one digest apart: its byte order, its initial state, and its compression of whole blocks.

struct Md5Core {
  using State = std::array<uint32_t, 4>;
  static constexpr std::endian kOrder = kLittleEndian;
  static constexpr State kInitial = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  static void Compress(State& state, Bytes blocks);
};

struct Sha1Core {
  using State = std::array<uint32_t, 5>;
  static constexpr std::endian kOrder = kBigEndian;
  static constexpr State kInitial = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  static void Compress(State& state, Bytes blocks);
};

struct Sha256Core {
  using State = std::array<uint32_t, 8>;
  static constexpr std::endian kOrder = kBigEndian;
  static constexpr State kInitial = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                     0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
  static void Compress(State& state, Bytes blocks);
};

// The buffering and padding that the three have in common.
template <class Core>
class BlockDigest {
 public:
  static constexpr size_t kSize = sizeof(typename Core::State);
  using Value = Wiped<std::array<uint8_t, kSize>>;

  ~BlockDigest() { Wipe(this, sizeof *this); }

  BlockDigest& Update(Bytes in) {
    const size_t held = m_length % kDigestBlockSize;
    m_length += in.size();
    if (held != 0) {
      const size_t taken = std::min(in.size(), kDigestBlockSize - held);
      CopyTo(&m_block[held], in.first(taken));
      if (held + taken < kDigestBlockSize) return *this;
      Core::Compress(m_state, m_block);
      in = in.subspan(taken);
    }
    const size_t rest = in.size() % kDigestBlockSize;
    if (rest != in.size()) Core::Compress(m_state, in.first(in.size() - rest));
    CopyTo(m_block.data(), in.last(rest));
    return *this;
  }

  // Adds zeros up to the next block boundary, if the message does not end on one.
  BlockDigest& PadWithZeros() { return AddZeros(-m_length % kDigestBlockSize); }

  // Writes the kSize bytes of the digest and starts a new message.
  void Final(uint8_t* out) {
    constexpr uint8_t kEndMark[] = {0x80};
    uint8_t bitCount[sizeof m_length];
    Store<Core::kOrder>(bitCount, m_length * 8);
    Update(kEndMark);
    AddZeros(-(m_length + sizeof bitCount) % kDigestBlockSize).Update(bitCount).TakeState(out);
  }

  // Like Final, but writes the state as it stands, without the closing padding.
  void TakeState(uint8_t* out) {
    for (size_t i = 0; i < m_state.size(); ++i) Store<Core::kOrder>(out + 4 * i, m_state[i]);
    m_state = Core::kInitial;
    m_length = 0;
    m_block = {};
  }

 private:
  using Block = std::array<uint8_t, kDigestBlockSize>;

  BlockDigest& AddZeros(size_t count) {
    static constexpr Block kZeros{};
    return Update(Bytes(kZeros).first(count));
  }

  typename Core::State m_state = Core::kInitial;
  uint64_t m_length = 0;
  Block m_block{};
};

using Md5 = BlockDigest<Md5Core>;
using Sha1 = BlockDigest<Sha1Core>;
using Sha256 = BlockDigest<Sha256Core>;

}  // namespace Toolkit
