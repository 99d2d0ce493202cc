// Loops over raw arrays of 32-bit words, least significant first, on which both integer layers stand.
//
// Nothing here allocates. A result may be one of the operands unless its routine says otherwise.
#pragma once

#include <cstdint>

namespace Toolkit {

using Word = uint32_t;
using DoubleWord = uint64_t;

inline constexpr int kWordBits = 32;
inline constexpr Word kMaxWord = UINT32_MAX;

constexpr DoubleWord JoinWords(Word high, Word low) { return DoubleWord{high} << kWordBits | low; }

// (high * 2^32 + low) / divisor. `high` must be below the divisor.
constexpr Word WordDivide(Word high, Word low, Word divisor) {
  return static_cast<Word>(JoinWords(high, low) / divisor);
}

// The inverse of 2^32 modulo `modulus`, or 0 if that is even or 1.
Word WordInverse(Word modulus);

// `count`, less the zero words at the top.
inline int WordsInUse(const Word* a, int count) {
  while (count > 0 && a[count - 1] == 0) --count;
  return count;
}

// -1, 0 or 1.
int WordsCompare(const Word* a, const Word* b, int count);

// Each of these writes `count` words and returns what is carried out of, or borrowed into, the top one.
Word WordsAdd(Word* r, const Word* a, const Word* b, int count);
Word WordsSub(Word* r, const Word* a, const Word* b, int count);
Word WordsAddWord(Word* r, const Word* a, int count, Word w);
Word WordsSubWord(Word* r, const Word* a, int count, Word w);
Word WordsMul(Word* r, const Word* a, int count, Word w);
Word WordsMulAdd(Word* r, const Word* a, int count, Word w);  // r += a * w

// r = a * 2^bits, in count + bits / 32 + 1 words.
void WordsShiftLeft(Word* r, const Word* a, int count, int bits);
// r = a / 2^bits, in count - bits / 32 words, which must be at least one.
void WordsShiftRight(Word* r, const Word* a, int count, int bits);

// The products: `r` may not overlap an operand.

// r[2i] and r[2i + 1] receive the square of a[i].
void WordsSquare(Word* r, const Word* a, int count);
// r = a * b, in countA + countB words.
void BigNumMulWords(Word* r, const Word* a, int countA, const Word* b, int countB);
// r = a * a, in 2 * count words. `scratch` needs as many.
void BigNumSquareWords(Word* r, const Word* a, int count, Word* scratch);

// Montgomery's reduction: r = t / 2^(32 count) modulo an odd `modulus` of `count` words, where `nPrime` is
// -1 / modulus modulo 2^32. `t` has 2 * count words and is overwritten; `r` may be its lower half. The result
// is below the modulus if t is below modulus * 2^(32 count).
void MontReduceWords(Word* r, Word* t, const Word* modulus, int count, Word nPrime);

}  // namespace Toolkit
