// libcrypto's answers, with which the toolkit's are compared.
#pragma once

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <compare>
#include <memory>

#include "integers/mp_int.h"
#include "toolkit/harness.h"

Data OracleDigest(const EVP_MD* digest, const Data& message);

// A signed integer. Division rounds toward zero.
class Number {
 public:
  Number(int64_t value = 0);
  explicit Number(const Data& bigEndian);
  explicit Number(const Toolkit::CryptoMPInt& x);  // Expects it to be normalised.
  Number(const Number& other) : m_value(BN_dup(other.Get()), BN_free) {}
  Number& operator=(const Number& other);

  static Number OfWords(const Toolkit::Word* words, int count);
  static Number AllOnes(int bits) { return (Number(1) << bits) - 1; }
  static Number Random(int bits);  // With the top one set.
  static Number Prime(int bits);   // With the top two set.

  BIGNUM* Get() const { return m_value.get(); }
  int Bits() const { return BN_num_bits(Get()); }
  bool IsOdd() const { return BN_is_odd(Get()); }
  Data Octets(size_t size = 0) const;  // Of the magnitude, with leading zeros up to `size`.

  friend Number operator+(const Number& a, const Number& b);
  friend Number operator-(const Number& a, const Number& b);
  friend Number operator*(const Number& a, const Number& b);
  friend Number operator/(const Number& a, const Number& b);
  friend Number operator%(const Number& a, const Number& b);
  friend Number operator<<(const Number& a, int bits);
  friend Number operator>>(const Number& a, int bits);
  friend std::strong_ordering operator<=>(const Number& a, const Number& b) {
    return BN_cmp(a.Get(), b.Get()) <=> 0;
  }
  friend bool operator==(const Number& a, const Number& b) { return BN_cmp(a.Get(), b.Get()) == 0; }
  friend void PrintTo(const Number& number, std::ostream* stream);

 private:
  std::shared_ptr<BIGNUM> m_value{BN_new(), BN_free};
};

Number Mod(const Number& a, const Number& m);  // Never negative.
Number Gcd(const Number& a, const Number& b);
Number Inverse(const Number& a, const Number& m);
Number Power(const Number& base, const Number& exponent, const Number& m);

// Operands that strain carries, borrows and quotient estimates, and some random ones.
const std::vector<Number>& TryingNumbers();

// A toolkit integer with a given value.
struct MP : Toolkit::CryptoMPInt {
  MP() = default;
  explicit MP(const Number& value);
};
