/*
 * Builds RSA keys as plain numbers and encodes them in the standard private and public key
 * structures. Since encoding happens on request, a test can change a field first.
 */
#include "toolkit/rsa_keys.h"

Data RsaAlgorithm() { return DerSequence(Hex("06 09 2A864886F70D010101 05 00")); }

Data PrivateKeyInfo(const Data& rsaPrivateKey, const Data& algorithm, uint8_t version) {
  return DerSequence(DerInteger({version}) + algorithm + Der(0x04, rsaPrivateKey));
}

Data PublicKeyInfo(const Number& n, const Number& e, const Data& algorithm, uint8_t unusedBits) {
  const Data key = DerSequence(DerInteger(n.Octets()) + DerInteger(e.Octets()));
  return DerSequence(algorithm + Der(0x03, Data{unusedBits} + key));
}

RsaKey::RsaKey(int bits, int primeCount) : version(primeCount > 2) {
  Number totient = 1;
  for (int left = primeCount; left > 0; --left) {
    // Shares out the bits that are left, so the lengths add up exactly: 97 bits for two primes
    // become 48 and 49.
    primes.push_back(Number::Prime(bits / left));
    bits -= primes.back().Bits();
    n = n * primes.back();
    totient = totient * (primes.back() - 1);
  }
  d = Inverse(e, totient);
}

Data RsaKey::RsaPrivateKey() const {
  const auto integers = [](std::initializer_list<Number> numbers) {
    Data encoded;
    for (const Number& number : numbers) encoded = encoded + DerInteger(number.Octets());
    return encoded;
  };
  const Number &p = primes[0], &q = primes[1];
  Data others;
  Number product = p * q;
  // `product` holds all the primes before the current one, as the coefficient of a further prime
  // requires: for the third it is the inverse of p * q modulo that prime.
  for (size_t i = 2; i < primes.size(); product = product * primes[i++]) {
    others = others + DerSequence(integers({primes[i], d % (primes[i] - 1), Inverse(product, primes[i])}));
  }
  return DerSequence(integers({version, n, e, d, p, q, d % (p - 1), d % (q - 1), Inverse(q, p)}) +
                     (others.empty() ? others : DerSequence(others)));
}
