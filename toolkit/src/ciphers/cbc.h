// Cipher-block chaining over any block cipher, as a method in one direction.
//
// A block cipher provides:
//   kBlockSize
//   static int Check(const MethodSetup&)
//   static const uint8_t* Iv(const MethodSetup&)
//   int SetKey(const MethodSetup&, Direction)
//   void Encrypt(uint8_t* out, const uint8_t* in) const, and Decrypt, where `out` may be `in`
//   optionally void DecryptPair(uint8_t* out, const uint8_t* in) const, for two consecutive blocks, and
//   void EncryptChain(uint8_t* out, const uint8_t* in, size_t blocks, uint8_t* chain) const, which chains
//   a run of blocks itself
//   static void Rest(), which is called when a run of blocks is over
#pragma once

#include <array>
#include <cstdint>

#include "frame/method_objects.h"

namespace Toolkit {

// The members that most block ciphers have no use for.
struct BlockCipher {
  static int Check(const MethodSetup&) { return kResultOk; }
  static const uint8_t* Iv(const MethodSetup& setup) { return &setup.Parameter<uint8_t>(); }
  static void Rest() {}
};

template <class Cipher, Direction kDirection>
class CbcMethod final : public CipherMethod {
 public:
  static int Check(const MethodSetup& setup) { return Cipher::Check(setup); }

  int Init(const MethodSetup& setup) override {
    TOOLKIT_TRY(m_cipher.SetKey(setup, kDirection));
    CopyTo(m_state.iv.data(), {Cipher::Iv(setup), kSize});
    m_state.chain = m_state.iv;
    m_state.holdBack = !kEncrypts && setup.holdBack;
    return kResultOk;
  }

  int Update(Output out, Bytes in, const CryptoProgress*) override {
    const size_t available = m_state.count + in.size();
    size_t blocks = available == 0 ? 0 : (available - m_state.holdBack) / kSize;
    if (!out.Announce(blocks * kSize)) {
      if (!kEncrypts) out.length = 0;
      return kResultOutputTooSmall;
    }
    if (blocks != 0 && m_state.count != 0) {
      const size_t missing = kSize - m_state.count;
      Hold(in.first(missing));
      in = in.subspan(missing);
      Chain(out.data, m_state.pending.data(), 1);
      m_state.count = 0;
      out.data += kSize;
      --blocks;
    }
    Chain(out.data, in.data(), blocks);
    Hold(in.subspan(blocks * kSize));
    return kResultOk;
  }

  // Whatever it answers, the next update begins a new message.
  int Final(Output out) override {
    const int result = Flush(out);
    m_state.chain = m_state.iv;
    m_state.count = 0;
    return result;
  }

  uint32_t BlockLength() const override { return kSize; }

 private:
  static constexpr size_t kSize = Cipher::kBlockSize;
  static constexpr bool kEncrypts = kDirection == Direction::kEncrypt;
  using Block = std::array<uint8_t, kSize>;

  struct CryptoCBCState {
    Block iv;
    Block chain;  // The last ciphertext block.
    Block pending;
    size_t count = 0;       // Bytes in `pending`.
    bool holdBack = false;  // An update always leaves at least one byte pending.
  };

  // By words, as the ciphers write them: a wider load would have to wait for those stores to finish.
  static void Xor(uint8_t* out, const uint8_t* a, const uint8_t* b) {
    for (size_t i = 0; i < kSize; i += sizeof(uint32_t)) {
      Store<kLittleEndian>(out + i, Load<kLittleEndian>(a + i) ^ Load<kLittleEndian>(b + i));
    }
  }

  void Hold(Bytes in) {
    CopyTo(m_state.pending.data() + m_state.count, in);
    m_state.count += in.size();
  }

  void Chain(uint8_t* out, const uint8_t* in, size_t blocks) {
    uint8_t* chain = m_state.chain.data();
    if constexpr (kEncrypts && requires { m_cipher.EncryptChain(out, in, blocks, chain); }) {
      m_cipher.EncryptChain(out, in, blocks, chain);
      blocks = 0;
    }
    for (; blocks != 0; --blocks, in += kSize, out += kSize) {
      if constexpr (kEncrypts) {
        Xor(chain, chain, in);
        m_cipher.Encrypt(chain, chain);
        std::memcpy(out, chain, kSize);
      } else {
        // Unlike encryption, decryption needs no block's result for the next, so pairs can overlap.
        if constexpr (requires { m_cipher.DecryptPair(out, in); }) {
          if (blocks >= 2) {
            std::array<uint8_t, 2 * kSize> ciphertext;  // `out` may be `in`.
            std::memcpy(ciphertext.data(), in, 2 * kSize);
            m_cipher.DecryptPair(out, in);
            Xor(out, out, chain);
            Xor(out + kSize, out + kSize, ciphertext.data());
            std::memcpy(chain, ciphertext.data() + kSize, kSize);
            --blocks, in += kSize, out += kSize;  // The loop's own step passes the second block.
            continue;
          }
        }
        Block ciphertext;  // `out` may be `in`.
        std::memcpy(ciphertext.data(), in, kSize);
        m_cipher.Decrypt(out, in);
        Xor(out, out, chain);
        m_state.chain = ciphertext;
      }
    }
    Cipher::Rest();
  }

  int Flush(Output out) {
    out.length = 0;
    if (m_state.count == 0) return kResultOk;
    if (!kEncrypts && out.capacity < m_state.count) return kResultOutputTooSmall;
    if (m_state.count != kSize) return kResultPartialBlock;
    Chain(out.data, m_state.pending.data(), 1);
    out.length = kSize;
    return kResultOk;
  }

  CryptoCBCState m_state;
  Cipher m_cipher;
};

template <class Cipher, Direction kDirection, uint32_t kConstant = 0>
constexpr CryptoMethodEntry CbcEntry(const CryptoKind& methodId,
                                     const CryptoKeyFormat& keyFormat = Descriptor::KeyFormatRaw) {
  return {&methodId, kDirection, &keyFormat, &kTableOf<CbcMethod<Cipher, kDirection>, kConstant>};
}

// The setInfo handler of a kind whose parameter is just the IV.
template <class Cipher>
int SetIv(const void* parameter, AllocationList& memory, const void*& copy) {
  if (!parameter) return kCryptoBadParameter;
  copy = memory.Copy({static_cast<const uint8_t*>(parameter), Cipher::kBlockSize});
  return copy ? kCryptoOk : kCryptoNoMemory;
}

// Finishes the setInfo of a kind whose parameter is a record that points to the IV.
template <class Cipher, class Parameters>
int CopyWithIv(Parameters parameters, AllocationList& memory, const void*& copy) {
  TOOLKIT_TRY(SetIv<Cipher>(parameters.iv, memory, copy));
  parameters.iv = static_cast<const uint8_t*>(copy);
  copy = memory.New(parameters);
  return copy ? kCryptoOk : kCryptoNoMemory;
}

}  // namespace Toolkit
