/*
 * Encrypts or decrypts one whole buffer with the toolkit. The constructor picks the functions and
 * methods by direction, and keeps the algorithm object only if the key is ready and initialising
 * succeeds. Run then works out the room for the output, fetches a random generator if the kind
 * draws on one, and makes one update and one final call.
 */
#include "vxtools/secure/support/cipher_run.h"

#include <algorithm>

#include "secure/support/toolkit.h"

namespace SCE {
namespace {

// The blinded RSA method stands before the plain one, which serves the keys that it refuses.
constexpr const CryptoMethodEntry* kEncryptionMethods[] = {&kMethodSHA1,
                                                           &kMethodMD5,
                                                           &kMethodRC2Encrypt,
                                                           &kMethodDES3Encrypt,
                                                           &kMethodRC4Encrypt,
                                                           &kMethodRC5Encrypt,
                                                           &kMethodAESEncrypt,
                                                           &kMethodRSABlindedEncrypt,
                                                           &kMethodRSAPrivateEncrypt,
                                                           &kMethodRSAPublicEncrypt,
                                                           nullptr};
constexpr const CryptoMethodEntry* kDecryptionMethods[] = {&kMethodSHA1,
                                                           &kMethodMD5,
                                                           &kMethodRC2Decrypt,
                                                           &kMethodDES3Decrypt,
                                                           &kMethodRC4Decrypt,
                                                           &kMethodRC5Decrypt,
                                                           &kMethodAESDecrypt,
                                                           &kMethodRSABlindedDecrypt,
                                                           &kMethodRSAPrivateDecrypt,
                                                           &kMethodRSAPublicDecrypt,
                                                           nullptr};

struct Calls {
  decltype(&CryptoEncryptInit) init;
  decltype(&CryptoEncryptUpdate) update;
  decltype(&CryptoEncryptFinal) final;
  CryptoMethodList methods;
  // A pointer to member, so that Run can use one expression to read encryptDraws or decryptDraws,
  // whichever belongs to the direction.
  bool KindTraits::*needsRandom;
};

// By direction.
constexpr Calls kCalls[] = {
    {CryptoEncryptInit, CryptoEncryptUpdate, CryptoEncryptFinal, kEncryptionMethods,
     &KindTraits::encryptDraws},
    {CryptoDecryptInit, CryptoDecryptUpdate, CryptoDecryptFinal, kDecryptionMethods,
     &KindTraits::decryptDraws},
};

}  // namespace

CipherRun::CipherRun(Direction direction, const Buffer& input, const Key& key, Kind kind,
                     const void* parameter)
    : m_direction(direction), m_kind(kind), m_input(input), m_keySize(key.GetSize()) {
  // The direction's number is the index, so encryption must be 0 and decryption 1, as kCalls is
  // ordered.
  const Calls& calls = kCalls[static_cast<int>(direction)];
  auto algorithm = MakeAlgorithm(TraitsOf(kind).getter, parameter);
  if (key.IsReady() &&
      calls.init(algorithm.get(), key.GetToolkitKey(), calls.methods, nullptr) == kCryptoOk) {
    m_algorithm = std::move(algorithm);
  }
}

// With a 128-byte modulus, an overhead of 11 leaves 117 bytes for a message and one of 42 leaves
// 86. Kinds whose row sets no overhead answer 0.
uint32_t CipherRun::GetOverhead() const { return TraitsOf(m_kind).overhead; }

Buffer CipherRun::Run() {
  const size_t capacity = OutputCapacity();
  if (!IsReady() || !m_input || capacity == 0) return {};

  const Calls& calls = kCalls[static_cast<int>(m_direction)];
  CryptoAlgorithm* random = TraitsOf(m_kind).*calls.needsRandom ? GetRandom() : nullptr;
  return UpdateAndFinal(
      capacity,
      [&](auto... out) {
        // `out` stands for the three arguments that UpdateAndFinal supplies: where to write, where
        // to store the count, and the room left.
        return calls.update(m_algorithm.get(), out..., m_input.GetData(), m_input.GetLength(), random,
                            nullptr);
      },
      [&](auto... out) { return calls.final(m_algorithm.get(), out..., random, nullptr); });
}

// The buffer cannot grow, so this has to be an upper bound. Encrypting 100 bytes with AlgCBCAESPad
// gives 100 + 32 = 132; an RSA kind has no growth, so the key's size decides. Decrypting 128 bytes
// gives 256. Empty input to decrypt gives 0, which Run refuses.
size_t CipherRun::OutputCapacity() const {
  const size_t inputLength = m_input.GetLength();
  if (m_direction == Direction::kDecrypt) return 2 * inputLength;

  // An RSA key holds its modulus, so it is longer than one block.
  const auto growth = TraitsOf(m_kind).growth;
  return std::max<size_t>(growth ? inputLength + *growth : 0, m_keySize);
}

// Made at the first need and then kept, because constructing one gathers and digests a whole new
// seed.
CryptoAlgorithm* CipherRun::GetRandom() {
  if (!m_random) m_random.emplace();
  return m_random->GetToolkitRandom();
}

}  // namespace SCE
