// Built against an installed package with no flags but those of
// `pkg-config --cflags --libs vxhost vxtoolkit`. It calls nothing of the host's, so only those flags keep the
// host in the link, where libvxtools needs it.
#include <cstdint>
#include <cstdio>

#include "vxtoolkit/crypto.h"
#include "vxtools/values/money_text.h"

int main() {
  char amount[kMoneyTextSize];
  Money2Str_s(amount, sizeof amount, BalCreate(kBalPlus, 12480, 50), kMoneyCurrencySymbol);

  const uint8_t message[] = {'a', 'b', 'c'};
  const CryptoMethodEntry* const methods[] = {&kMethodSHA256, nullptr};
  CryptoAlgorithm* sha256 = nullptr;
  uint8_t digest[32];
  uint32_t digestLength = 0;
  const bool hashed = CryptoCreateAlgorithm(&sha256) == kCryptoOk &&
                      CryptoSetAlgorithmInfo(sha256, AlgSHA256, nullptr) == kCryptoOk &&
                      CryptoDigestInit(sha256, nullptr, methods, nullptr) == kCryptoOk &&
                      CryptoDigestUpdate(sha256, message, sizeof message, nullptr) == kCryptoOk &&
                      CryptoDigestFinal(sha256, digest, &digestLength, sizeof digest, nullptr) == kCryptoOk;
  CryptoDestroyAlgorithm(&sha256);
  if (!hashed) return 1;

  // Prints "$12,480.50 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad".
  std::printf("%s ", amount);
  for (uint32_t i = 0; i < digestLength; ++i) std::printf("%02x", digest[i]);
  std::printf("\n");
}
