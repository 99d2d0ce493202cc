#include "integers/words.h"

#include <algorithm>
#include <utility>

namespace Toolkit {
namespace {

// Stores the low word of each `column(i)` plus the carry from the column before.
template <class Column>
Word AddColumns(Word* r, int count, Word carryIn, Column column) {
  DoubleWord carry = carryIn;
#pragma GCC unroll 8
  for (int i = 0; i < count; ++i) {
    carry += column(i);
    r[i] = static_cast<Word>(carry);
    carry >>= kWordBits;
  }
  return static_cast<Word>(carry);
}

}  // namespace

Word WordInverse(Word modulus) {
  if (modulus % 2 == 0) return 0;
  // Halving 1 modulo an odd number is always possible: if the value is odd, its sum with the modulus is even.
  DoubleWord value = 1 % modulus;
  for (int bit = 0; bit < kWordBits; ++bit) value = (value % 2 == 0 ? value : value + modulus) / 2;
  return static_cast<Word>(value);
}

int WordsCompare(const Word* a, const Word* b, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Word WordsAdd(Word* r, const Word* a, const Word* b, int count) {
  return AddColumns(r, count, 0, [=](int i) { return DoubleWord{a[i]} + b[i]; });
}

Word WordsSub(Word* r, const Word* a, const Word* b, int count) {
  return 1 - AddColumns(r, count, 1, [=](int i) { return DoubleWord{a[i]} + ~b[i]; });
}

Word WordsAddWord(Word* r, const Word* a, int count, Word w) {
  return AddColumns(r, count, w, [=](int i) { return DoubleWord{a[i]}; });
}

Word WordsSubWord(Word* r, const Word* a, int count, Word w) {
  for (int i = 0; i < count; ++i) {
    const Word borrow = a[i] < w;
    r[i] = a[i] - std::exchange(w, borrow);
  }
  return w;
}

Word WordsMul(Word* r, const Word* a, int count, Word w) {
  return AddColumns(r, count, 0, [=](int i) { return DoubleWord{a[i]} * w; });
}

Word WordsMulAdd(Word* r, const Word* a, int count, Word w) {
  return AddColumns(r, count, 0, [=](int i) { return DoubleWord{a[i]} * w + r[i]; });
}

void WordsShiftLeft(Word* r, const Word* a, int count, int bits) {
  const int wholeWords = bits / kWordBits;
  Word high = 0;
  for (int i = count; i >= 0; --i) {
    const Word low = i > 0 ? a[i - 1] : 0;
    r[wholeWords + i] = static_cast<Word>(JoinWords(high, low) >> (kWordBits - bits % kWordBits));
    high = low;
  }
  std::fill_n(r, wholeWords, 0);
}

void WordsShiftRight(Word* r, const Word* a, int count, int bits) {
  a += bits / kWordBits;
  const int top = count - bits / kWordBits - 1;
  bits %= kWordBits;
  for (int i = 0; i < top; ++i) r[i] = static_cast<Word>(JoinWords(a[i + 1], a[i]) >> bits);
  r[top] = a[top] >> bits;
}

void WordsSquare(Word* r, const Word* a, int count) {
  for (int i = 0; i < count; ++i) {
    const DoubleWord square = DoubleWord{a[i]} * a[i];
    r[2 * i] = static_cast<Word>(square);
    r[2 * i + 1] = static_cast<Word>(square >> kWordBits);
  }
}

void BigNumMulWords(Word* r, const Word* a, int countA, const Word* b, int countB) {
  if (countA < countB) return BigNumMulWords(r, b, countB, a, countA);  // Fewer and longer rows.
  std::fill_n(r, countA, 0);
  for (int j = 0; j < countB; ++j) r[j + countA] = WordsMulAdd(r + j, a, countA, b[j]);
}

void BigNumSquareWords(Word* r, const Word* a, int count, Word* scratch) {
  // Each product of two different words occurs twice, so it is formed once and the sum doubled.
  std::fill_n(r, 2 * count, 0);
  for (int i = 0; i + 1 < count; ++i)
    r[i + count] = WordsMulAdd(r + 2 * i + 1, a + i + 1, count - i - 1, a[i]);
  WordsAdd(r, r, r, 2 * count);
  WordsSquare(scratch, a, count);
  WordsAdd(r, r, scratch, 2 * count);
}

void MontReduceWords(Word* r, Word* t, const Word* modulus, int count, Word nPrime) {
  Word* upper = t + count;
  DoubleWord carry = 0;
  for (int i = 0; i < count; ++i) {
    carry += WordsMulAdd(t + i, modulus, count, t[i] * nPrime);
    carry += upper[i];
    upper[i] = static_cast<Word>(carry);
    carry >>= kWordBits;
  }
  if (carry == 0 && WordsCompare(upper, modulus, count) < 0) {
    std::copy_n(upper, count, r);
  } else {
    WordsSub(r, upper, modulus, count);
  }
}

}  // namespace Toolkit
