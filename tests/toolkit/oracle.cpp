/*
 * Gives the tests answers computed by libcrypto, as digests and as signed big integers with
 * ordinary operators. Most arithmetic passes through Compute, which makes a fresh result, hands
 * the raw BIGNUM pointers to the library function and records a test failure if the call reports
 * one. Random operands and primes are drawn from Noise, and TryingNumbers builds its list once and
 * then shares it.
 */
#include "toolkit/oracle.h"

#include <algorithm>

namespace {

// One scratch context is made at first use and serves all later calls. A BN_CTX may not be used by
// two threads at once, so this arithmetic belongs on one thread.
BN_CTX* Context() {
  static const std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context(BN_CTX_new(), BN_CTX_free);
  return context.get();
}

// Overload resolution prefers this one for a Number; shift counts, null pointers and the context
// go through the template below unchanged.
BIGNUM* Unwrap(const Number& number) { return number.Get(); }
auto Unwrap(auto other) { return other; }

template <class Function, class... Arguments>
Number Compute(Function function, const Arguments&... arguments) {
  Number result;
  EXPECT_TRUE(function(result.Get(), Unwrap(arguments)...));
  return result;
}

}  // namespace

Data OracleDigest(const EVP_MD* digest, const Data& message) {
  Data value(EVP_MD_get_size(digest));
  EVP_Digest(message.data(), message.size(), value.data(), nullptr, digest, nullptr);
  return value;
}

Number::Number(int64_t value) {
  BN_set_word(Get(), std::abs(value));
  BN_set_negative(Get(), value < 0);
}

Number::Number(const Data& bigEndian) { BN_bin2bn(bigEndian.data(), SizeOf(bigEndian), Get()); }

Number::Number(const Toolkit::CryptoMPInt& x) : Number(OfWords(x.words, x.length)) {
  EXPECT_EQ(x.length, std::max(1, (Bits() + 31) / 32)) << "not normalised";
}

// Copies the value into this object's own BIGNUM instead of sharing the pointer, so changing one
// number in place, as Prime does, leaves its copies alone.
Number& Number::operator=(const Number& other) {
  BN_copy(Get(), other.Get());
  return *this;
}

Number Number::OfWords(const Toolkit::Word* words, int count) {
  Number number;
  BN_lebin2bn(reinterpret_cast<const uint8_t*>(words), count * sizeof *words, number.Get());
  return number;
}

Number Number::Random(int bits) {
  const Number top = Number(1) << (bits - 1);
  // The remainder is below 2^(bits - 1), so the sum has exactly `bits` bits: for 17, it lies from
  // 65536 to 131071.
  return top + Number(Noise(bits / 8 + 1)) % top;
}

Number Number::Prime(int bits) {
  Number candidate = Random(bits);
  // Bit 0 makes the candidate odd, and steps of 2 keep it so. With the top three bits set it is at
  // least 7/8 of 2^bits, so a product of two or three such primes has the full sum of their
  // lengths.
  for (const int bit : {0, bits - 2, bits - 3}) BN_set_bit(candidate.Get(), bit);
  while (BN_is_prime_fasttest_ex(candidate.Get(), 2, Context(), 1, nullptr) != 1) candidate = candidate + 2;
  return candidate;
}

// `size` is a minimum, not a limit. Zero has no octets of its own, so Octets() of zero is empty.
// The sign is dropped.
Data Number::Octets(size_t size) const {
  Data octets(std::max<size_t>(size, BN_num_bytes(Get())));
  BN_bn2binpad(Get(), octets.data(), SizeOf(octets));
  return octets;
}

Number operator+(const Number& a, const Number& b) { return Compute(BN_add, a, b); }
Number operator-(const Number& a, const Number& b) { return Compute(BN_sub, a, b); }
Number operator*(const Number& a, const Number& b) { return Compute(BN_mul, a, b, Context()); }
Number operator/(const Number& a, const Number& b) { return Compute(BN_div, nullptr, a, b, Context()); }
// Takes the sign of the dividend, since the quotient is cut toward zero: -7 % 3 is -1, where
// Mod(-7, 3) is 2.
Number operator%(const Number& a, const Number& b) { return a - a / b * b; }
Number operator<<(const Number& a, int bits) { return Compute(BN_lshift, a, bits); }
Number operator>>(const Number& a, int bits) { return Compute(BN_rshift, a, bits); }

Number Mod(const Number& a, const Number& m) { return Compute(BN_nnmod, a, m, Context()); }
Number Gcd(const Number& a, const Number& b) { return Compute(BN_gcd, a, b, Context()); }
Number Inverse(const Number& a, const Number& m) { return Compute(BN_mod_inverse, a, m, Context()); }
Number Power(const Number& base, const Number& exponent, const Number& m) {
  return Compute(BN_mod_exp, base, exponent, m, Context());
}

void PrintTo(const Number& number, std::ostream* stream) {
  char* digits = BN_bn2hex(number.Get());
  *stream << digits;
  OPENSSL_free(digits);
}

const std::vector<Number>& TryingNumbers() {
  static const std::vector<Number> numbers = [] {
    std::vector<Number> list = {0, 1, 2, 3, 7};
    for (const int bits : {31, 32, 64, 96, 160}) {
      // The values on both sides of a power of two: for 32 bits, FFFFFFFF, 1 00000000 and 1
      // 00000001.
      list.insert(list.end(), {Number::AllOnes(bits), Number::AllOnes(bits) + 1, Number::AllOnes(bits) + 2});
    }
    // Among these are dividends and divisors for which the estimated quotient word is too large.
    for (const char* digits :
         {"7FFFFFFF 80000000 00000000 00000000", "80000000 00000000 00000001", "80000000 00000000 00000003",
          "20000000 00000000 00000001", "80000000 FFFFFFFF", "80000000 FFFFFFFE 00000000",
          "7FFFFFFF FFFFFFFF 00000000 00000001"}) {
      list.emplace_back(Hex(digits));
    }
    for (const int bits : {17, 33, 70, 129, 300, 521}) list.push_back(Number::Random(bits));
    return list;
  }();
  return numbers;
}

// Asking for at least one octet makes zero arrive as a single zero octet, not as empty input.
MP::MP(const Number& value) { EXPECT_EQ(Toolkit::MPFromOctets(value.Octets(1), *this), 0); }
