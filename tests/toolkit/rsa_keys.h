// RSA keys for tests: made from a fixed sequence of numbers, and open to tampering before they are encoded.
#pragma once

#include "toolkit/oracle.h"

// An AlgorithmIdentifier for rsaEncryption.
Data RsaAlgorithm();

Data PrivateKeyInfo(const Data& rsaPrivateKey, const Data& algorithm = RsaAlgorithm(), uint8_t version = 0);
Data PublicKeyInfo(const Number& n, const Number& e, const Data& algorithm = RsaAlgorithm(),
                   uint8_t unusedBits = 0);

struct RsaKey {
  explicit RsaKey(int bits, int primeCount = 2);

  Data RsaPrivateKey() const;
  CryptoKeyPtr Private() const { return NewKey(PrivateKeyInfo(RsaPrivateKey()), KeyFormatRSAPrivateBER); }
  CryptoKeyPtr Public() const { return NewKey(PublicKeyInfo(n, e), KeyFormatRSAPublicBER); }

  size_t Size() const { return n.Octets().size(); }
  Data RawEncrypt(const Data& block) const { return Power(Number(block), e, n).Octets(Size()); }
  Data RawDecrypt(const Data& block) const { return Power(Number(block), d, n).Octets(Size()); }

  uint8_t version;
  Number n = 1, e = 65537, d;
  std::vector<Number> primes;
};
