#include "modexp/wide_path.h"

#include <algorithm>
#include <span>
#include <utility>

#include "base/memory.h"
#include "base/results.h"
#include "integers/mp_modular.h"

namespace Toolkit {
namespace {

using Wide = uint64_t;
using Wider = unsigned __int128;

constexpr int kWideBits = 64;
constexpr int kWordsPerWide = kWideBits / kWordBits;

constexpr Wide Low(Wider x) { return static_cast<Wide>(x); }
constexpr Wide High(Wider x) { return static_cast<Wide>(x >> kWideBits); }

// The optimiser may not reason about a value that passes through here, so a mask stays a mask and never
// becomes a branch.
inline Wide Opaque(Wide value) {
  asm("" : "+r"(value));
  return value;
}

// All ones if a equals b, else zero.
inline Wide MaskIfEqual(Wide a, Wide b) {
  const Wide difference = a ^ b;
  return Opaque(((difference | (0 - difference)) >> (kWideBits - 1)) - 1);
}

struct WideModulus {
  const Wide* words;
  int count;
  Wide nPrime;    // -1 / m modulo 2^64.
  Wide* product;  // Working room of twice `count` words.
};

// The sum of one column of products, with what the column before carried. Three words always suffice: a
// column has at most 2n + 2 terms below 2^128.
struct Column {
  [[gnu::always_inline]] void Add(Wider x) {
    const Wider sum = (Wider{middle} << kWideBits | low) + x;
    high += sum < x;
    low = Low(sum);
    middle = High(sum);
  }
  [[gnu::always_inline]] void AddProduct(Wide a, Wide b) { Add(Wider{a} * b); }

  // Hands out the finished low word and carries the rest into the next column.
  [[gnu::always_inline]] Wide Next() {
    const Wide finished = low;
    low = middle;
    middle = high;
    high = 0;
    return finished;
  }

  Wide low = 0, middle = 0, high = 0;
};

// The words are summed column by column, each product formed once and added into three registers, which is
// fewer steps than adding rows into memory. When the count is known when compiling, the loops unroll into
// straight code.

// r = value - m if that is not negative, counting `top` as the word above `value`, else r = value. Both
// differences are formed, and a mask picks one.
[[gnu::always_inline]] inline void SubtractIfNotBelow(Wide* r, const Wide* value, Wide top, const Wide* m,
                                                      int n) {
  Wide borrow = 0;
#pragma GCC unroll 32
  for (int j = 0; j < n; ++j) {
    const Wider x = Wider{value[j]} - m[j] - borrow;
    r[j] = Low(x);
    borrow = High(x) & 1;
  }
  const Wide keepValue = Opaque(0 - (borrow & ~top & 1));
#pragma GCC unroll 32
  for (int j = 0; j < n; ++j) r[j] = (value[j] & keepValue) | (r[j] & ~keepValue);
}

// r = t / 2^(64n) modulo m, for a t of 2n words below m * 2^(64n), which is overwritten. Gives r below m.
// Column i below n chooses the multiple q[i] of m that clears it; q[i] takes the place of t[i].
[[gnu::always_inline]] inline void Reduce(Wide* r, Wide* t, const WideModulus& m, int n) {
  const Wide* modulus = m.words;
  Column column;
#pragma GCC unroll 64
  for (int i = 0; i < n; ++i) {
#pragma GCC unroll 64
    for (int j = 0; j < i; ++j) column.AddProduct(t[j], modulus[i - j]);
    column.Add(t[i]);
    t[i] = column.low * m.nPrime;
    column.AddProduct(t[i], modulus[0]);
    column.Next();
  }
#pragma GCC unroll 64
  for (int i = n; i < 2 * n; ++i) {
#pragma GCC unroll 64
    for (int j = i - n + 1; j < n; ++j) column.AddProduct(t[j], modulus[i - j]);
    column.Add(t[i]);
    t[i] = column.Next();
  }
  SubtractIfNotBelow(r, t + n, column.low, modulus, n);
}

// The Montgomery products, for a count of words known when compiling, or for any count if that is 0. The
// operands are below m, and so is the result, which may be an operand.
template <int kCount>
struct Kernel {
  static void Multiply(Wide* r, const Wide* a, const Wide* b, const WideModulus& m) {
    const int n = kCount != 0 ? kCount : m.count;
    Wide* t = m.product;
    Column column;
#pragma GCC unroll 64
    for (int k = 0; k < 2 * n - 1; ++k) {
      const int first = std::max(0, k - n + 1), last = std::min(k, n - 1);
#pragma GCC unroll 64
      for (int j = first; j <= last; ++j) column.AddProduct(a[j], b[k - j]);
      t[k] = column.Next();
    }
    t[2 * n - 1] = column.low;
    Reduce(r, t, m, n);
  }

  // Each product of two different words occurs twice, so it is formed once, and the sum doubled before the
  // squares of the words join it.
  static void Square(Wide* r, const Wide* a, const WideModulus& m) {
    const int n = kCount != 0 ? kCount : m.count;
    Wide* t = m.product;
    Column column;
    t[0] = 0;
#pragma GCC unroll 64
    for (int k = 1; k < 2 * n - 1; ++k) {
      const int first = std::max(0, k - n + 1), last = (k - 1) / 2;
#pragma GCC unroll 64
      for (int j = first; j <= last; ++j) column.AddProduct(a[j], a[k - j]);
      t[k] = column.Next();
    }
    t[2 * n - 1] = column.low;

    Wide shiftedOut = 0, carry = 0;
#pragma GCC unroll 32
    for (int i = 0; i < n; ++i) {
      const Wide low = t[2 * i], high = t[2 * i + 1];
      const Wider square = Wider{a[i]} * a[i];
      const Wider sumLow = Wider{low << 1 | shiftedOut} + Low(square) + carry;
      const Wider sumHigh = Wider{high << 1 | low >> (kWideBits - 1)} + High(square) + High(sumLow);
      shiftedOut = high >> (kWideBits - 1);
      t[2 * i] = Low(sumLow);
      t[2 * i + 1] = Low(sumHigh);
      carry = High(sumHigh);
    }
    Reduce(r, t, m, n);
  }
};

struct KernelPair {
  void (*multiply)(Wide* r, const Wide* a, const Wide* b, const WideModulus& m);
  void (*square)(Wide* r, const Wide* a, const WideModulus& m);
};

template <int kCount>
constexpr KernelPair kKernelOf = {Kernel<kCount>::Multiply, Kernel<kCount>::Square};

// The primes of 2048-bit and 4096-bit RSA keys have their own; any other size takes the loops that count.
KernelPair KernelFor(int count) {
  switch (count) {
    case 16: return kKernelOf<16>;
    case 32: return kKernelOf<32>;
    default: return kKernelOf<0>;
  }
}

Wide WideNPrime(Wide low) {
  // An odd number is its own inverse modulo 8, and each step of Newton's method doubles the bits that are
  // right.
  Wide inverse = low;
  for (int bits = 3; bits < kWideBits; bits *= 2) inverse *= 2 - low * inverse;
  return 0 - inverse;
}

void LoadWide(const CryptoMPInt& x, std::span<Wide> out) {
  const auto word = [&](size_t index) -> Wide { return std::cmp_less(index, x.length) ? x.words[index] : 0; };
  for (size_t i = 0; i < out.size(); ++i) out[i] = word(2 * i + 1) << kWordBits | word(2 * i);
}

int StoreWide(std::span<const Wide> in, CryptoMPInt& x) {
  const int count = static_cast<int>(in.size()) * kWordsPerWide;
  TOOLKIT_TRY(MPGrowClear(count, x));
  for (size_t i = 0; i < in.size(); ++i) {
    x.words[2 * i] = static_cast<Word>(in[i]);
    x.words[2 * i + 1] = static_cast<Word>(in[i] >> kWordBits);
  }
  MPNormalise(count, x);
  return kMPOk;
}

// From these lengths on, a wider window saves more products than its larger table costs to fill and to read.
int WindowBitsFor(int exponentBits) {
  constexpr int kThresholds[] = {32, 128, 512};
  return 2 + static_cast<int>(std::ranges::upper_bound(kThresholds, exponentBits) - kThresholds);
}

// The value of `width` bits of x from `position` up.
Wide WindowAt(const CryptoMPInt& x, int position, int width) {
  Wide value = 0;
  for (int bit = position + width - 1; bit >= position; --bit) value = 2 * value + MPGetBit(bit, x);
  return value;
}

// The numbers of one exponentiation, in one block.
class Workspace {
 public:
  [[nodiscard]] bool Reset(int count, int entries) {
    m_count = count;
    m_entries = entries;
    return m_words.Reset(static_cast<size_t>(kWorkingNumbers + entries) * count);
  }

  std::span<Wide> Modulus() const { return Number(0); }
  std::span<Wide> Accumulator() const { return Number(1); }
  std::span<Wide> Operand() const { return Number(2); }
  Wide* Product() const { return Number(3).data(); }  // Has the room of two.
  Wide* Entry(int index) const { return Number(kWorkingNumbers + index).data(); }
  int Entries() const { return m_entries; }

  // Copies entry `index` into `out`, reading every entry in full.
  void Gather(Wide* out, Wide index) const {
    std::fill_n(out, m_count, 0);
    for (int entry = 0; entry < m_entries; ++entry) {
      const Wide mask = MaskIfEqual(static_cast<Wide>(entry), index);
      const Wide* words = Entry(entry);
      for (int j = 0; j < m_count; ++j) out[j] |= words[j] & mask;
    }
  }

 private:
  static constexpr int kWorkingNumbers = 5;

  std::span<Wide> Number(int index) const {
    return std::span(m_words).subspan(static_cast<size_t>(index) * m_count, m_count);
  }

  HostArray<Wide> m_words;
  int m_count = 0;
  int m_entries = 0;
};

// R^2 mod m with R = 2^(64 count), which takes a number into Montgomery form in one product.
int MontgomerySquareOfR(const CryptoMPInt& m, int count, std::span<Wide> out) {
  CryptoMPInt rr;
  TOOLKIT_TRY(MPSetWord(1, rr));
  TOOLKIT_TRY(MPShiftLeftBits(2 * kWideBits * count, rr));
  TOOLKIT_TRY(MPMod(rr, m, rr));
  LoadWide(rr, out);
  return kMPOk;
}

// Entry k becomes base^k, in Montgomery form, from the base and R^2 mod m in the operand.
void FillTable(const Workspace& space, const WideModulus& modulus, KernelPair kernel) {
  Wide* one = space.Entry(0);
  std::fill_n(one, modulus.count, 0);
  one[0] = 1;
  kernel.multiply(space.Entry(1), space.Accumulator().data(), space.Operand().data(), modulus);
  kernel.multiply(space.Entry(0), space.Operand().data(), one, modulus);
  for (int k = 2; k < space.Entries(); ++k) {
    if (k % 2 == 0) {
      kernel.square(space.Entry(k), space.Entry(k / 2), modulus);
    } else {
      kernel.multiply(space.Entry(k), space.Entry(k - 1), space.Entry(1), modulus);
    }
  }
}

}  // namespace

int MPModExpWide(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r) {
  if (!MPGetBit(0, m)) return kMPBadModulus;
  const int count = DivideRoundingUp(MPWordCount(m), kWordsPerWide);
  const int bits = std::max(MPBitLength(m), MPBitLength(exponent));
  const int width = WindowBitsFor(bits);
  Workspace space;
  if (!space.Reset(count, 1 << width)) return kMPNoMemory;
  TOOLKIT_TRY(MontgomerySquareOfR(m, count, space.Operand()));

  LoadWide(m, space.Modulus());
  const WideModulus modulus = {space.Modulus().data(), count, WideNPrime(space.Modulus()[0]),
                               space.Product()};
  const KernelPair kernel = KernelFor(count);
  Wide* accumulator = space.Accumulator().data();
  LoadWide(base, space.Accumulator());
  FillTable(space, modulus, kernel);

  // From the top window down: square once for each bit of the window, then multiply by its entry, even when
  // that is entry 0.
  int position = RoundUp(bits, width) - width;
  space.Gather(accumulator, WindowAt(exponent, position, width));
  Wide* operand = space.Operand().data();
  for (position -= width; position >= 0; position -= width) {
    for (int i = 0; i < width; ++i) kernel.square(accumulator, accumulator, modulus);
    space.Gather(operand, WindowAt(exponent, position, width));
    kernel.multiply(accumulator, accumulator, operand, modulus);
  }

  // A product with a plain 1 takes the accumulator out of Montgomery form.
  std::fill_n(operand, count, 0);
  operand[0] = 1;
  kernel.multiply(accumulator, accumulator, operand, modulus);
  return StoreWide(space.Accumulator(), r);
}

}  // namespace Toolkit
