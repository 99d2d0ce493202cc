#include "modexp/wide_path.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "base/memory.h"
#include "base/results.h"
#include "integers/mp_modular.h"

// GCC is told to unroll the loops of the fixed-length kernels fully. Clang unrolls them as far as it finds
// worth it by itself, and told to unroll them fully it takes many minutes over this file.
#if defined(__clang__)
#define VX_UNROLL(count)
#else
#define VX_PRAGMA(text) _Pragma(#text)
#define VX_UNROLL(count) VX_PRAGMA(GCC unroll count)
#endif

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
// column has fewer than 4n + 2 terms below 2^128.
struct Column {
  [[gnu::always_inline]] void Add(Wider x) {
    const Wider sum = (Wider{middle} << kWideBits | low) + x;
    high += sum < x;
    low = Low(sum);
    middle = High(sum);
  }
  [[gnu::always_inline]] void AddProduct(Wide a, Wide b) {
#if defined(__x86_64__)
    // The compiler would keep the carry out of the middle word in a register of its own; the processor's
    // carry flag can take it straight into the high word.
    Wide productHigh;
    asm("mulq %[b]\n\t"
        "addq %%rax, %[low]\n\t"
        "adcq %%rdx, %[middle]\n\t"
        "adcq $0, %[high]"
        : [low] "+r"(low), [middle] "+r"(middle), [high] "+r"(high), "+a"(a), "=d"(productHigh)
        : [b] "rm"(b)
        : "cc");
#else
    Add(Wider{a} * b);
#endif
  }

  // Adds 2 * other.
  [[gnu::always_inline]] void AddTwice(Column other) {
#if defined(__x86_64__)
    asm("addq %[otherLow], %[otherLow]\n\t"
        "adcq %[otherMiddle], %[otherMiddle]\n\t"
        "adcq %[otherHigh], %[otherHigh]\n\t"
        "addq %[otherLow], %[low]\n\t"
        "adcq %[otherMiddle], %[middle]\n\t"
        "adcq %[otherHigh], %[high]"
        : [low] "+r"(low), [middle] "+r"(middle), [high] "+r"(high), [otherLow] "+r"(other.low),
          [otherMiddle] "+r"(other.middle), [otherHigh] "+r"(other.high)
        :
        : "cc");
#else
    for (int i = 0; i < 2; ++i) {
      Add(Wider{other.middle} << kWideBits | other.low);
      high += other.high;
    }
#endif
  }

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

// r = value - m if that is not negative, counting `top` as the word above `value`, else r = value. The
// difference is always formed, and a mask picks it or the value.
[[gnu::always_inline]] inline void SubtractIfNotBelow(Wide* r, const Wide* value, Wide top, const Wide* m,
                                                      int n) {
  Wide borrow = 0;
  VX_UNROLL(32)
  for (int j = 0; j < n; ++j) {
    const Wider x = Wider{value[j]} - m[j] - borrow;
    r[j] = Low(x);
    borrow = High(x) & 1;
  }
  const Wide keepValue = Opaque(0 - (borrow & ~top & 1));
  VX_UNROLL(32)
  for (int j = 0; j < n; ++j) r[j] = (value[j] & keepValue) | (r[j] & ~keepValue);
}

// Two words that the processor masks and merges in one step where it can.
using Pair = Wide __attribute__((vector_size(2 * sizeof(Wide))));
constexpr int kWordsPerPair = 2;

inline Pair LoadPair(const Wide* words) {
  Pair pair;
  std::memcpy(&pair, words, sizeof pair);
  return pair;
}

inline void StorePair(Wide* words, Pair pair) { std::memcpy(words, &pair, sizeof pair); }

// The table of powers: `entries` numbers, `stride` words apart, each with an even count of words.
struct PowerTable {
  const Wide* words;
  size_t stride;
  int entries;
};

// The Montgomery products, for a count of words known when compiling, or for any count if that is 0. The
// operands are below m, and so is the result, which may be an operand.
//
// The words are summed column by column, each product formed once and added into three registers, and the
// reduction's products join the same sums, so no double-length product is ever stored. When the count is
// known, the loops unroll into straight code.
template <int kCount>
struct Kernel {
  static void Multiply(Wide* r, const Wide* a, const Wide* b, const WideModulus& m) {
    const int n = kCount != 0 ? kCount : m.count;
    ReduceColumns(
        r, m, n, [&](int k, Column& column) __attribute__((always_inline)) {
          const int first = std::max(0, k - n + 1), last = std::min(k, n - 1);
          VX_UNROLL(64)
          for (int j = first; j <= last; ++j) column.AddProduct(a[j], b[k - j]);
        });
  }

  // Each product of two different words occurs twice, so it is formed once, and the column's sum of them
  // doubled before the square of its middle word joins it.
  static void Square(Wide* r, const Wide* a, const WideModulus& m) {
    const int n = kCount != 0 ? kCount : m.count;
    ReduceColumns(
        r, m, n, [&](int k, Column& column) __attribute__((always_inline)) {
          Column cross;
          const int first = std::max(0, k - n + 1), last = k / 2 - 1 + k % 2;
          VX_UNROLL(64)
          for (int j = first; j <= last; ++j) cross.AddProduct(a[j], a[k - j]);
          column.AddTwice(cross);
          if (k % 2 == 0 && k / 2 < n) column.AddProduct(a[k / 2], a[k / 2]);
        });
  }

  // Copies entry `index` of the table into `out`, which has the room of an entry. Every entry is read in
  // full, and a mask keeps the one wanted. A known count keeps the whole number in registers meanwhile.
  static void Gather(Wide* out, const PowerTable& table, Wide index) {
    if constexpr (kCount != 0) {
      constexpr int kPairs = DivideRoundingUp(kCount, kWordsPerPair);
      Pair gathered[kPairs] = {};
      for (int entry = 0; entry < table.entries; ++entry) {
        const Wide mask = MaskIfEqual(static_cast<Wide>(entry), index);
        const Pair masks = {mask, mask};
        const Wide* words = table.words + entry * table.stride;
        VX_UNROLL(32)
        for (int j = 0; j < kPairs; ++j) gathered[j] |= LoadPair(words + kWordsPerPair * j) & masks;
      }
      VX_UNROLL(32)
      for (int j = 0; j < kPairs; ++j) StorePair(out + kWordsPerPair * j, gathered[j]);
    } else {
      const int pairs = static_cast<int>(table.stride) / kWordsPerPair;
      std::fill_n(out, table.stride, 0);
      for (int entry = 0; entry < table.entries; ++entry) {
        const Wide mask = MaskIfEqual(static_cast<Wide>(entry), index);
        const Pair masks = {mask, mask};
        const Wide* words = table.words + entry * table.stride;
        for (int j = 0; j < pairs; ++j) {
          Wide* pair = out + kWordsPerPair * j;
          StorePair(pair, LoadPair(pair) | (LoadPair(words + kWordsPerPair * j) & masks));
        }
      }
    }
  }

 private:
  // r = x / 2^(64n) modulo m, where `addColumn(k, column)` adds the products of column k of x, which is
  // below m * 2^(64n). Column k below n then chooses the multiple q[k] of m that clears it, and the columns
  // above are the result, below 2m before one subtraction.
  template <class AddColumn>
  [[gnu::always_inline]] static void ReduceColumns(Wide* r, const WideModulus& m, int n,
                                                   AddColumn addColumn) {
    Wide* q = m.product;
    Wide* upper = m.product + n;
    Column column;
    VX_UNROLL(64)
    for (int k = 0; k < n; ++k) {
      addColumn(k, column);
      VX_UNROLL(64)
      for (int j = 0; j < k; ++j) column.AddProduct(q[j], m.words[k - j]);
      q[k] = column.low * m.nPrime;
      column.AddProduct(q[k], m.words[0]);
      column.Next();
    }
    VX_UNROLL(64)
    for (int k = n; k < 2 * n; ++k) {
      addColumn(k, column);
      VX_UNROLL(64)
      for (int j = k - n + 1; j < n; ++j) column.AddProduct(q[j], m.words[k - j]);
      upper[k - n] = column.Next();
    }
    SubtractIfNotBelow(r, upper, column.low, m.words, n);
  }
};

struct Kernels {
  void (*multiply)(Wide* r, const Wide* a, const Wide* b, const WideModulus& m);
  void (*square)(Wide* r, const Wide* a, const WideModulus& m);
  void (*gather)(Wide* out, const PowerTable& table, Wide index);
};

template <int kCount>
constexpr Kernels kKernelsOf = {Kernel<kCount>::Multiply, Kernel<kCount>::Square, Kernel<kCount>::Gather};

struct SizedKernels {
  int count;
  Kernels kernels;
};

// The primes of RSA keys up to 4096 bits have kernels of a fixed count. A modulus of fewer words is taken
// as one of the next such count, with zeros on top: Montgomery's method works with any R above m. Only a
// longer one takes the loops that count.
SizedKernels KernelsFor(int words) {
  static constexpr SizedKernels kSized[] = {{4, kKernelsOf<4>},   {8, kKernelsOf<8>},   {12, kKernelsOf<12>},
                                            {16, kKernelsOf<16>}, {24, kKernelsOf<24>}, {32, kKernelsOf<32>}};
  for (const SizedKernels& sized : kSized) {
    if (words <= sized.count) return sized;
  }
  return {words, kKernelsOf<0>};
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

// The numbers of one exponentiation, in one block. Each has room for an even count of words, so that the
// table can be read two words at a time.
class Workspace {
 public:
  [[nodiscard]] bool Reset(int count, int entries) {
    m_stride = RoundUp(count, kWordsPerPair);
    m_entries = entries;
    return m_words.Reset(static_cast<size_t>(kWorkingNumbers + entries) * m_stride);
  }

  std::span<Wide> Modulus() const { return Number(0); }
  std::span<Wide> Accumulator() const { return Number(1); }
  std::span<Wide> Operand() const { return Number(2); }
  Wide* Product() const { return Number(3).data(); }  // Has the room of two.
  Wide* Entry(int index) const { return Number(kWorkingNumbers + index).data(); }
  int Entries() const { return m_entries; }
  PowerTable Table() const { return {Entry(0), m_stride, m_entries}; }

 private:
  static constexpr int kWorkingNumbers = 5;

  std::span<Wide> Number(int index) const {
    return std::span(m_words).subspan(static_cast<size_t>(index) * m_stride, m_stride);
  }

  HostArray<Wide> m_words;
  size_t m_stride = 0;  // Words from one number to the next.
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
void FillTable(const Workspace& space, const WideModulus& modulus, Kernels kernel) {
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
  const auto [count, kernel] = KernelsFor(DivideRoundingUp(MPWordCount(m), kWordsPerWide));
  const int bits = std::max(MPBitLength(m), MPBitLength(exponent));
  const int width = WindowBitsFor(bits);
  Workspace space;
  if (!space.Reset(count, 1 << width)) return kMPNoMemory;
  TOOLKIT_TRY(MontgomerySquareOfR(m, count, space.Operand()));

  LoadWide(m, space.Modulus());
  const WideModulus modulus = {space.Modulus().data(), count, WideNPrime(space.Modulus()[0]),
                               space.Product()};
  Wide* accumulator = space.Accumulator().data();
  LoadWide(base, space.Accumulator());
  FillTable(space, modulus, kernel);

  // From the top window down: square once for each bit of the window, then multiply by its entry, even when
  // that is entry 0.
  int position = RoundUp(bits, width) - width;
  kernel.gather(accumulator, space.Table(), WindowAt(exponent, position, width));
  Wide* operand = space.Operand().data();
  for (position -= width; position >= 0; position -= width) {
    for (int i = 0; i < width; ++i) kernel.square(accumulator, accumulator, modulus);
    kernel.gather(operand, space.Table(), WindowAt(exponent, position, width));
    kernel.multiply(accumulator, accumulator, operand, modulus);
  }

  // A product with a plain 1 takes the accumulator out of Montgomery form.
  std::fill_n(operand, count, 0);
  operand[0] = 1;
  kernel.multiply(accumulator, accumulator, operand, modulus);
  return StoreWide(space.Accumulator().first(count), r);
}

}  // namespace Toolkit
