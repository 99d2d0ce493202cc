// BER, as an RSA key of either kind and as the parameters of OAEP. A key that is accepted is also used.
#include <utility>

#include "fuzzer.h"
#include "vxtoolkit/crypto.h"

namespace {

constexpr uint32_t kLargestBlock = 512;

CryptoAlgorithmPtr NewAlgorithm(CryptoKindGetter kind, const void* parameter) {
  CryptoAlgorithm* algorithm;
  CryptoCreateAlgorithm(&algorithm);
  CryptoAlgorithmPtr owner(algorithm);
  return CryptoSetAlgorithmInfo(algorithm, kind, parameter) == kCryptoOk ? std::move(owner) : nullptr;
}

CryptoKeyPtr NewKey(CryptoKeyFormatGetter format, const CryptoItem& encoded) {
  CryptoKey* key;
  CryptoCreateKey(&key);
  CryptoKeyPtr owner(key);
  return CryptoSetKeyInfo(key, format, &encoded) == kCryptoOk ? std::move(owner) : nullptr;
}

// Only the key knows how long a block is, so one is offered byte by byte.
void RaiseOneBlock(CryptoKindGetter kind, CryptoKey* key, const CryptoMethodEntry& method) {
  const CryptoMethodEntry* const methods[] = {&method, nullptr};
  const CryptoAlgorithmPtr rsa = NewAlgorithm(kind, nullptr);
  if (CryptoDecryptInit(rsa.get(), key, methods, nullptr) != kCryptoOk) return;
  uint8_t block[kLargestBlock];
  uint32_t length = 0;
  for (uint8_t byte = 0; length == 0; ++byte) {
    if (CryptoDecryptUpdate(rsa.get(), block, &length, sizeof block, &byte, 1, nullptr, nullptr)) return;
  }
}

}  // namespace

void FuzzOne(std::string_view input) {
  const CryptoItem encoded = {reinterpret_cast<const uint8_t*>(input.data()),
                              static_cast<uint32_t>(input.size())};
  NewAlgorithm(AlgRSAOAEPPrivateBER, &encoded);
  if (const CryptoKeyPtr key = NewKey(KeyFormatRSAPublicBER, encoded)) {
    RaiseOneBlock(AlgRSAPublicRaw, key.get(), kMethodRSAPublicDecrypt);
  }
  if (const CryptoKeyPtr key = NewKey(KeyFormatRSAPrivateBER, encoded)) {
    RaiseOneBlock(AlgRSAPrivateRaw, key.get(), kMethodRSAPrivateDecrypt);
    RaiseOneBlock(AlgRSAPrivateRaw, key.get(), kMethodRSABlindedDecrypt);
  }
}
