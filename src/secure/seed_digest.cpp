/*
 * Wraps one toolkit SHA-1 object that the constructor sets up, Update feeds and Final reads out,
 * folding the toolkit's statuses into 0 or -1.
 */
#include "secure/seed_digest.h"

namespace {

int ResultOf(int status) { return status == kCryptoOk ? 0 : -1; }

}  // namespace

digest::digest() {
  static constexpr const CryptoMethodEntry* kMethods[] = {&kMethodSHA1, &kMethodMD5, &kMethodSHA1Random,
                                                          nullptr};
  CryptoAlgorithm* sha1 = nullptr;
  CryptoCreateAlgorithm(&sha1);
  m_sha1.reset(sha1);
  CryptoSetAlgorithmInfo(sha1, AlgSHA1, nullptr);
  CryptoDigestInit(sha1, nullptr, kMethods, nullptr);
}

int digest::Update(std::span<const uint8_t> bytes) {
  return ResultOf(
      CryptoDigestUpdate(m_sha1.get(), bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr));
}

int digest::Final(Value& value) {
  uint32_t length = 0;
  // The room offered is 20 bytes, exactly one SHA-1 value.
  return ResultOf(CryptoDigestFinal(m_sha1.get(), value.data(), &length, sizeof value, nullptr));
}
