#include "modexp/limbs.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <utility>

#include "base/results.h"

namespace Toolkit {
namespace {

constexpr Limb kLimbMask = (Limb{1} << kLimbBits) - 1;

// One short of what a lane can hold, which leaves room for the carries.
constexpr int kProductsPerLane = 63;

using Group = std::array<Limb, kLimbsPerGroup>;

// t[i + j] += factors[i] * b[j], for an even count of limbs in b. Touches count + 4 lanes.
[[gnu::always_inline]] inline void AddRows(Limb* t, const Group& factors, const Limb* b, int count) {
#ifdef __SSE2__
  const auto load = [](const Limb* pair) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair)); };
  const auto spread = [](Limb factor) { return _mm_set1_epi64x(static_cast<int64_t>(factor)); };
  const __m128i f0 = spread(factors[0]), f1 = spread(factors[1]), f2 = spread(factors[2]),
                f3 = spread(factors[3]);

  // For lanes j and j + 1, row i needs the limbs j - i and j + 1 - i. Those of rows 2 and 3 are the ones that
  // rows 0 and 1 had a step earlier.
  const __m128i zero = _mm_setzero_si128();
  __m128i b2 = zero, b3 = zero;
  const auto step = [&](Limb* lanes, __m128i b0) {
    const __m128i b1 = _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(b2), _mm_castsi128_pd(b0), 1));
    const __m128i low = _mm_add_epi64(_mm_mul_epu32(f0, b0), _mm_mul_epu32(f1, b1));
    const __m128i high = _mm_add_epi64(_mm_mul_epu32(b2, f2), _mm_mul_epu32(b3, f3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_add_epi64(_mm_add_epi64(high, load(lanes)), low));
    b2 = b0;
    b3 = b1;
  };
#pragma GCC unroll 2
  for (int j = 0; j < count; j += 2) step(t + j, load(b + j));
  step(t + count, zero);
  step(t + count + 2, zero);
#else
  for (int i = 0; i < kLimbsPerGroup; ++i) {
    for (int j = 0; j < count; ++j) t[i + j] += factors[i] * b[j];
  }
#endif
}

Group GroupAt(const Limb* limbs, Limb scale = 1) {
  return {scale * limbs[0], scale * limbs[1], scale * limbs[2], scale * limbs[3]};
}

// A double-length product whose lanes have not been carried yet.
class Product {
 public:
  explicit Product(const LimbModulus& m) : m_modulus(m), m_lanes(m.product) {
    std::fill_n(m_lanes, 2 * m.count, 0);
  }

  void Multiply(const Limb* a, const Limb* b) {
    for (int i = 0; i < m_modulus.count; i += kLimbsPerGroup) {
      MakeRoom(kLimbsPerGroup);
      AddRows(m_lanes + i, GroupAt(a + i), b, m_modulus.count);
    }
  }

  // Products of limbs from different groups occur twice, so they are formed once with a doubled factor.
  void Square(const Limb* a) {
    for (int i = 0; i < m_modulus.count; i += kLimbsPerGroup) {
      const int next = i + kLimbsPerGroup;
      MakeRoom(2 * kLimbsPerGroup);
      AddRows(m_lanes + 2 * i, GroupAt(a + i), a + i, kLimbsPerGroup);
      AddRows(m_lanes + i + next, GroupAt(a + i, 2), a + next, m_modulus.count - next);
    }
  }

  // Adds the multiple of the modulus that clears the lower half, and writes the upper half as limbs.
  void ReduceInto(Limb* r) {
    const int count = m_modulus.count;
    Limb carry = 0;
    for (int i = 0; i < count; i += kLimbsPerGroup) {
      MakeRoom(kLimbsPerGroup, i);
      AddRows(m_lanes + i, FactorsThatClear(m_lanes + i, carry), m_modulus.limbs, count);
    }
    for (int i = 0; i < count; ++i) {
      carry += m_lanes[count + i];
      r[i] = carry & kLimbMask;
      carry >>= kLimbBits;
    }
  }

 private:
  // Before `products` more go into each lane from `first` up: if they might not fit, every one of those lanes
  // passes its excess on to the next.
  void MakeRoom(int products, int first = 0) {
    m_load += products;
    if (m_load <= kProductsPerLane) return;
    Limb excess = 0;
    for (int i = first; i < 2 * m_modulus.count; ++i) {
      const Limb lane = m_lanes[i];
      m_lanes[i] = (lane & kLimbMask) + excess;
      excess = lane >> kLimbBits;
    }
    m_load = products;
  }

  // The four limbs whose product with the modulus makes these four lanes, with the running carry, end in
  // zeros.
  Group FactorsThatClear(const Limb* lanes, Limb& carry) const {
    const Limb* m = m_modulus.limbs;
    Group factors;
#pragma GCC unroll 4
    for (int i = 0; i < kLimbsPerGroup; ++i) {
      Limb lane = lanes[i];
#pragma GCC unroll 4
      for (int j = 0; j < i; ++j) lane += factors[j] * m[i - j];
      lane += carry;
      factors[i] = lane * m_modulus.nPrime & kLimbMask;
      carry = (lane + factors[i] * m[0]) >> kLimbBits;
    }
    return factors;
  }

  const LimbModulus m_modulus;
  Limb* const m_lanes;
  int m_load = 0;  // The most products that any lane may hold.
};

}  // namespace

void SplitIntoLimbs(const CryptoMPInt& x, std::span<Limb> limbs) {
  const auto word = [&](size_t index) { return std::cmp_less(index, x.length) ? x.words[index] : 0; };
  for (size_t i = 0; i < limbs.size(); ++i) {
    const size_t bit = i * kLimbBits;
    limbs[i] = JoinWords(word(bit / kWordBits + 1), word(bit / kWordBits)) >> (bit % kWordBits) & kLimbMask;
  }
}

int JoinLimbs(std::span<const Limb> limbs, CryptoMPInt& x) {
  const int count = static_cast<int>(limbs.size()) * kLimbBits / kWordBits + 2;
  TOOLKIT_TRY(MPGrowClear(count, x));
  std::fill_n(x.words, count, 0);
  for (size_t i = 0; i < limbs.size(); ++i) {
    const size_t bit = i * kLimbBits;
    const DoubleWord shifted = limbs[i] << (bit % kWordBits);
    x.words[bit / kWordBits] |= static_cast<Word>(shifted);
    x.words[bit / kWordBits + 1] |= static_cast<Word>(shifted >> kWordBits);
  }
  MPNormalise(count, x);
  return kMPOk;
}

void Sse2MontMul(Limb* r, const Limb* a, const Limb* b, const LimbModulus& m) {
  Product product(m);
  product.Multiply(a, b);
  product.ReduceInto(r);
}

void Sse2MontSquare(Limb* r, const Limb* a, const LimbModulus& m) {
  Product product(m);
  product.Square(a);
  product.ReduceInto(r);
}

}  // namespace Toolkit
