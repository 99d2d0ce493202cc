// Arithmetic in a field of 256 elements, by tables of logarithms. Addition is exclusive-or.
#pragma once

#include <array>
#include <cstdint>

namespace Toolkit {

class GF256 {
 public:
  // `generator` must be a primitive element of the field that `polynomial` defines.
  constexpr GF256(unsigned polynomial, unsigned generator) {
    unsigned power = 1;
    for (int exponent = 0; exponent < kOrder; ++exponent) {
      m_antilog[exponent] = m_antilog[exponent + kOrder] = static_cast<uint8_t>(power);
      m_log[power] = static_cast<uint8_t>(exponent);
      power = MultiplyByShifting(power, generator, polynomial);
    }
  }

  constexpr uint8_t Multiply(uint8_t a, uint8_t b) const {
    return a == 0 || b == 0 ? 0 : m_antilog[m_log[a] + m_log[b]];
  }

  // The inverse of 0 is taken as 0.
  constexpr uint8_t Inverse(uint8_t a) const { return a == 0 ? 0 : m_antilog[kOrder - m_log[a]]; }

 private:
  static constexpr int kOrder = 255;

  static constexpr unsigned MultiplyByShifting(unsigned a, unsigned b, unsigned polynomial) {
    unsigned product = 0;
    for (; b != 0; b >>= 1) {
      if (b & 1) product ^= a;
      a = a & 0x80 ? (a << 1) ^ polynomial : a << 1;
    }
    return product;
  }

  std::array<uint8_t, 256> m_log{};
  std::array<uint8_t, 2 * kOrder> m_antilog{};  // Twice over, so that a sum of logarithms needs no reduction.
};

}  // namespace Toolkit
