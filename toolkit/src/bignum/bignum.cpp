#include "bignum/bignum.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "base/memory.h"

namespace Toolkit {
namespace {

constexpr int kSpareWords = 1;

void WipeAndReleaseWords(BigNum& x) {
  if (x.flags & kBigNumWordsBorrowed) {
    Wipe(x.words, x.allocated * sizeof(Word));
  } else {
    WipeAndFree(x.words, (x.allocated + kSpareWords) * sizeof(Word));
  }
}

template <class Record>
void ReleaseRecord(Record* record, uint32_t flags) {
  if (flags & kBigNumRecordAllocated) WipeAndFree(record, sizeof *record);
}

// There is no negative zero.
void SetSign(BigNum& x, bool negative) { x.negative = negative && x.used != 0; }

// r = a + b, with b taken to have the given sign.
bool AddSigned(BigNum& r, const BigNum& a, const BigNum& b, bool isBNegative) {
  const bool isBLarger = BigNumCompareMagnitude(a, b) < 0;
  const bool negative = isBLarger ? isBNegative : a.negative;
  const auto combine = a.negative == isBNegative ? BigNumAddMagnitude : BigNumSubMagnitude;
  if (!(isBLarger ? combine(r, b, a) : combine(r, a, b))) return false;
  SetSign(r, negative);
  return true;
}

bool AddSignedWord(BigNum& x, Word w, bool negative) {
  if (w == 0) return true;
  const BigNum addend = {.words = &w, .used = 1, .allocated = 1, .flags = kBigNumWordsBorrowed};
  return AddSigned(x, x, addend, negative);
}

// The next quotient word, or one more than that, from the top three words of the window and two of the
// divisor.
Word EstimateQuotientWord(Word x1, Word x2, Word x3, Word y1, Word y2) {
  Word estimate = x1 == y1 ? kMaxWord : WordDivide(x1, x2, y1);
  DoubleWord rest = JoinWords(x1, x2) - DoubleWord{estimate} * y1;
  while (rest <= kMaxWord && DoubleWord{estimate} * y2 > JoinWords(static_cast<Word>(rest), x3)) {
    --estimate;
    rest += y1;
  }
  return estimate;
}

// Takes the largest multiple of the divisor out of `window`, and returns the factor. The window and `row`
// have one word more than the divisor, whose top bit is set.
Word DivideWindow(Word* window, const BigNum& divisor, Word* row) {
  const int n = divisor.used;
  Word factor = EstimateQuotientWord(window[n], window[n - 1], n > 1 ? window[n - 2] : 0,
                                     divisor.words[n - 1], n > 1 ? divisor.words[n - 2] : 0);
  row[n] = WordsMul(row, divisor.words, n, factor);
  if (WordsSub(window, window, row, n + 1) != 0) {
    window[n] += WordsAdd(window, window, divisor.words, n);
    --factor;
  }
  return factor;
}

}  // namespace

void BigNumInit(BigNum& x) { x = {}; }

void BigNumFree(BigNum* x) {
  if (!x) return;
  if (!(x->flags & kBigNumWordsBorrowed)) CryptoFree(x->words);
  *x = {.flags = x->flags | kBigNumWordsReleased};
  ReleaseRecord(x, x->flags);
}

void BigNumClearFree(BigNum* x) {
  if (!x) return;
  WipeAndReleaseWords(*x);
  ReleaseRecord(x, std::exchange(*x, {}).flags);
}

void BigNumScratchInit(BigNumScratch& scratch) { scratch = {}; }

void BigNumScratchFree(BigNumScratch* scratch) {
  if (!scratch) return;
  for (BigNum& temporary : scratch->temporaries) BigNumClearFree(&temporary);
  ReleaseRecord(scratch, scratch->flags);
}

void MontContextInit(MontContext& mont) { mont = {}; }

// The modulus may be one of a private key's primes.
void MontContextFree(MontContext* mont) {
  if (!mont) return;
  BigNumClearFree(&mont->rr);
  BigNumClearFree(&mont->modulus);
  ReleaseRecord(mont, mont->flags);
}

int BigNumTrace(const char*, const char*, int, uint32_t) { return 0; }

BigNum* BigNumExpand(BigNum& x, int count) {
  static std::atomic<uint32_t> requests;
  BigNumTrace("", __FILE__, __LINE__, requests.fetch_add(1, std::memory_order_relaxed));

  if (count <= x.allocated) return &x;
  if (x.flags & kBigNumWordsBorrowed) return nullptr;
  auto* words = static_cast<Word*>(CryptoAllocate((count + kSpareWords) * sizeof(Word)));
  if (!words) return nullptr;
  std::copy_n(x.words, x.used, words);
  WipeAndReleaseWords(x);
  x.words = words;
  x.allocated = count;
  return &x;
}

bool BigNumZeroExtend(BigNum& x, int count) {
  if (!BigNumExpand(x, count)) return false;
  if (count > x.used) std::fill(x.words + x.used, x.words + count, 0);
  return true;
}

void BigNumNormalise(BigNum& x, int count) {
  x.used = WordsInUse(x.words, count);
  SetSign(x, x.negative);
}

BigNum* BigNumCopy(BigNum& target, const BigNum& source) {
  if (&target == &source) return &target;
  if (!BigNumExpand(target, source.used)) return nullptr;
  if (target.allocated != 0) target.words[0] = 0;
  std::copy_n(source.words, source.used, target.words);
  target.used = source.used;
  target.negative = source.negative;
  return &target;
}

bool BigNumSetWord(BigNum& x, Word w) {
  if (x.allocated == 0 && !BigNumExpand(x, 2)) return false;
  x.words[0] = w;
  x.negative = false;
  BigNumNormalise(x, 1);
  return true;
}

bool BigNumSetBit(BigNum& x, int index) {
  const int count = std::max(x.used, index / kWordBits + 1);
  if (!BigNumZeroExtend(x, count)) return false;
  x.words[index / kWordBits] |= Word{1} << (index % kWordBits);
  x.used = count;
  return true;
}

int BigNumWordBits(Word w) { return kWordBits - std::countl_zero(w); }

int BigNumBitLength(const BigNum& x) {
  return x.used == 0 ? 0 : (x.used - 1) * kWordBits + BigNumWordBits(x.words[x.used - 1]);
}

int BigNumCompareMagnitude(const BigNum& a, const BigNum& b) {
  return a.used != b.used ? a.used - b.used : WordsCompare(a.words, b.words, a.used);
}

bool BigNumAdd(BigNum& r, const BigNum& a, const BigNum& b) { return AddSigned(r, a, b, b.negative); }
bool BigNumSub(BigNum& r, const BigNum& a, const BigNum& b) { return AddSigned(r, a, b, !b.negative); }
bool BigNumAddWord(BigNum& x, Word w) { return AddSignedWord(x, w, false); }
bool BigNumSubWord(BigNum& x, Word w) { return AddSignedWord(x, w, true); }

bool BigNumAddMagnitude(BigNum& r, const BigNum& a, const BigNum& b) {
  if (a.used < b.used) return BigNumAddMagnitude(r, b, a);
  if (!BigNumExpand(r, a.used + 1)) return false;
  const Word carry = WordsAdd(r.words, a.words, b.words, b.used);
  r.words[a.used] = WordsAddWord(r.words + b.used, a.words + b.used, a.used - b.used, carry);
  r.negative = false;
  BigNumNormalise(r, a.used + 1);
  return true;
}

bool BigNumSubMagnitude(BigNum& r, const BigNum& a, const BigNum& b) {
  if (BigNumCompareMagnitude(a, b) < 0 || !BigNumExpand(r, a.used)) return false;
  const Word borrow = WordsSub(r.words, a.words, b.words, b.used);
  WordsSubWord(r.words + b.used, a.words + b.used, a.used - b.used, borrow);
  r.negative = false;
  BigNumNormalise(r, a.used);
  return true;
}

bool BigNumShiftLeft(BigNum& r, const BigNum& a, int bits) {
  const int count = a.used + bits / kWordBits + 1;
  if (!BigNumExpand(r, count)) return false;
  WordsShiftLeft(r.words, a.words, a.used, bits);
  r.negative = a.negative;
  BigNumNormalise(r, count);
  return true;
}

bool BigNumShiftRight(BigNum& r, const BigNum& a, int bits) {
  const int count = std::max(0, a.used - bits / kWordBits);
  if (!BigNumExpand(r, count)) return false;
  if (count != 0) WordsShiftRight(r.words, a.words, a.used, bits);
  r.negative = a.negative;
  BigNumNormalise(r, count);
  return true;
}

// Knuth's algorithm D.
bool BigNumDivide(BigNum* quotient, BigNum* remainder, const BigNum& a, const BigNum& d,
                  BigNumScratch& scratch) {
  if (BigNumBitLength(d) == 0) return false;
  if (BigNumCompareMagnitude(a, d) < 0) {
    return (!remainder || BigNumCopy(*remainder, a)) && (!quotient || BigNumSetWord(*quotient, 0));
  }

  BigNum& row = scratch.temporaries[scratch.inUse];
  BigNum& rest = scratch.temporaries[scratch.inUse + 1];
  BigNum& divisor = scratch.temporaries[scratch.inUse + 2];
  BigNum& q = quotient ? *quotient : scratch.temporaries[scratch.inUse + 3];
  const int shift = kWordBits - BigNumWordBits(d.words[d.used - 1]);
  const int count = a.used - d.used + 1;
  // The shift writes a word above the dividend's, which the first window needs even if it is 0.
  if (!BigNumShiftLeft(rest, a, shift) || !BigNumShiftLeft(divisor, d, shift) ||
      !BigNumExpand(row, divisor.used + 1) || !BigNumExpand(q, count)) {
    return false;
  }

  for (int i = count - 1; i >= 0; --i) q.words[i] = DivideWindow(rest.words + i, divisor, row.words);
  q.negative = rest.negative != divisor.negative;
  BigNumNormalise(q, count);
  BigNumNormalise(rest, divisor.used);
  return !remainder || BigNumShiftRight(*remainder, rest, shift);
}

bool BigNumMod(BigNum& remainder, const BigNum& a, const BigNum& d, BigNumScratch& scratch) {
  return BigNumDivide(nullptr, &remainder, a, d, scratch);
}

bool MontContextSet(MontContext& mont, const BigNum& modulus, BigNumScratch& scratch) {
  mont.words = 0;
  if (modulus.used == 0 || modulus.words[0] % 2 == 0) return false;

  // With i = 1 / 2^32 modulo low, i * 2^32 - 1 is a multiple of low, and the factor is -1 / low modulo 2^32.
  const Word low = modulus.words[0];
  mont.nPrime = low == 1 ? kMaxWord : WordDivide(WordInverse(low) - 1, kMaxWord, low);

  const int words = modulus.used;
  const bool isSet = BigNumCopy(mont.modulus, modulus) && BigNumSetWord(mont.rr, 0) &&
                     BigNumSetBit(mont.rr, 2 * words * kWordBits) &&
                     BigNumMod(mont.rr, mont.rr, modulus, scratch) && BigNumZeroExtend(mont.rr, words);
  if (isSet) mont.words = words;
  return isSet;
}

}  // namespace Toolkit
