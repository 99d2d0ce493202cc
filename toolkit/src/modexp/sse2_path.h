// Exponentiation with sliding windows over the limb form of limbs.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/memory.h"
#include "integers/mp_int.h"

namespace Toolkit {

// A ModExpRoutine. Answers kMPBadModulus for an even modulus.
int MPModExpSSE2(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r);

// How to raise a base to one exponent. It refers to a table in which entry 0 is the base squared, and entry k
// the base to the power 2k - 1.
struct Sse2Schedule {
  static constexpr int kMaxWindowBits = 6;

  // Square the accumulator, which starts as the base, and then multiply it by the entry unless that is 0.
  struct Step {
    uint8_t squarings, entry;
    friend bool operator==(const Step&, const Step&) = default;
  };

  // Entry `product` is entry `left` times entry `right`.
  struct Link {
    uint8_t left, right, product;
    friend bool operator==(const Link&, const Link&) = default;
  };

  std::span<const Step> Steps() const { return std::span(steps).first(stepCount); }
  std::span<const Link> Chain() const { return std::span(chain).first(linkCount); }

  int windowBits = 1;
  int maxPower = 1;  // The highest in the table.
  HostArray<Step> steps;
  size_t stepCount = 0;
  // Builds the entries that the steps use from entries 0 and 1, with at most two links for each odd power.
  Wiped<std::array<Link, 1 << kMaxWindowBits>> chain;
  size_t linkCount = 0;
};

// Fills a new schedule for an exponent of at least 2.
int Sse2ScheduleExponent(const CryptoMPInt& exponent, Sse2Schedule& schedule);

}  // namespace Toolkit
