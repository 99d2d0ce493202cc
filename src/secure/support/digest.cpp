/*
 * Computes a SHA-1, MD5 or SHA-256 value through a toolkit object that Init prepares, Update feeds
 * and Final reads out. Init makes a new object each time, so whatever was digested before it is
 * dropped.
 */
#include "vxtools/secure/support/digest.h"

#include "secure/support/toolkit.h"

namespace SCE {
namespace {

constexpr const CryptoMethodEntry* kDigestMethods[] = {&kMethodSHA1, &kMethodMD5, &kMethodSHA256, nullptr};
// SHA-256 gives 32 bytes, against 20 for SHA-1 and 16 for MD5.
constexpr size_t kLongestDigest = 32;

}  // namespace

bool Digest::Init() {
  m_algorithm = MakeAlgorithm(TraitsOf(m_kind).getter);
  return CryptoDigestInit(m_algorithm.get(), nullptr, kDigestMethods, nullptr) == kCryptoOk;
}

bool Digest::Update(const Buffer& bytes) {
  return bytes &&
         CryptoDigestUpdate(m_algorithm.get(), bytes.GetData(), bytes.GetLength(), nullptr) == kCryptoOk;
}

// No data counts as a failure here, not as nothing to add.
bool Digest::Update(const void* data, uint32_t length) {
  return data && length != 0 &&
         CryptoDigestUpdate(m_algorithm.get(), static_cast<const uint8_t*>(data), length, nullptr) ==
             kCryptoOk;
}

Buffer Digest::Final() {
  Buffer value(kLongestDigest);
  uint32_t length = 0;
  if (!value || CryptoDigestFinal(m_algorithm.get(), value.GetData(), &length, value.GetCapacity(),
                                  nullptr) != kCryptoOk) {
    return {};
  }
  // Cuts the length to what was written, such as 20 of the 32 bytes for SHA-1.
  value.SetLength(length);
  return value;
}

}  // namespace SCE
