/*
 * Does arithmetic on non-negative integers of varying size, held as arrays of words with the
 * lowest word first. An operation typically makes room in its target, runs the word routines on
 * the raw arrays, and lets MPNormalise set the length. MPGrowKeep preserves the target's value,
 * which suits a target that is also an input, while MPGrowClear gives the value up. Failures are
 * MP statuses, which MPStatusToToolkit translates into method results.
 */
#include "integers/mp_int.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "base/memory.h"
#include "base/results.h"

namespace Toolkit {
namespace {

// A zero held in one word counts as one octet, because MPBitLength gives it one bit. 0x0102 has 9
// bits and takes 2.
size_t OctetCount(const CryptoMPInt& x) { return DivideRoundingUp(MPBitLength(x), 8); }

// Makes `count` words readable, the new ones as zeros, and leaves the length alone.
int ZeroExtend(int count, CryptoMPInt& x) {
  TOOLKIT_TRY(MPGrowKeep(count, x));
  std::fill(x.words + x.length, x.words + count, 0);
  return kMPOk;
}

// Takes the largest multiple of the divisor out of `window`, and returns the factor. Both have count + 1
// words, as has `scratch`; the divisor's top word is 0, and the top bit of the next is set.
Word TakeOutMultiple(Word* window, const Word* divisor, int count, Word* scratch) {
  const Word top = divisor[count - 1];
  // Estimates the factor from the window's top two words and the divisor's top word. If the
  // window's top word has reached the divisor's, the division would not fit in a word, so the
  // largest word is used.
  Word factor = window[count] >= top ? kMaxWord : WordDivide(window[count], window[count - 1], top);
  WordsMul(scratch, divisor, count + 1, factor);
  // The estimate is too large by 2 at most.
  for (Word borrow = WordsSub(window, window, scratch, count + 1); borrow != 0; --factor) {
    // Each add-back lowers the factor by 1, until its carry cancels the borrow. In base 10, window
    // 350 and divisor 59 give the estimate 35 / 5 = 7; subtracting 7 * 59 = 413 borrows, and two
    // add-backs leave 55 and the factor 5.
    borrow -= WordsAdd(window, window, divisor, count + 1);
  }
  return factor;
}

}  // namespace

int MPStatusToToolkit(int status) {
  switch (status) {
    case kMPNoMemory: return kResultNoMemory;
    case kMPBadModulus: return kResultBadModulus;
    case kMPDoesNotFit: return kResultOutputTooSmall;
    // Statuses strictly between these two become kResultBadData, so the order of the status values
    // matters. Those outside pass through unchanged.
    default: return status > kMPNoMemory && status < kMPDoesNotFit ? kResultBadData : status;
  }
}

CryptoMPInt::~CryptoMPInt() { MPFree(*this); }

void MPInit(CryptoMPInt& x) {
  x.space = x.length = 0;
  x.words = nullptr;
}

void MPFree(CryptoMPInt& x) {
  // Covers the whole capacity, as words beyond the length may still hold parts of earlier values.
  WipeAndFree(x.words, x.space * sizeof(Word));
  MPInit(x);
}

void MPSwap(CryptoMPInt& a, CryptoMPInt& b) {
  std::swap(a.space, b.space);
  std::swap(a.length, b.length);
  std::swap(a.words, b.words);
}

int MPGrowKeep(int count, CryptoMPInt& x) {
  if (count <= x.space) return kMPOk;
  // The old words move into a local whose destructor wipes and frees them on every return. If the
  // allocation fails, x is left empty and its value is lost.
  CryptoMPInt old;
  MPSwap(old, x);
  x.words = static_cast<Word*>(CryptoAllocate(count * sizeof(Word)));
  if (!x.words) return kMPNoMemory;
  x.space = count;
  x.length = old.length;
  std::copy_n(old.words, old.length, x.words);
  return kMPOk;
}

int MPGrowClear(int count, CryptoMPInt& x) {
  // With length 0, MPGrowKeep has nothing to copy. The words are not zeroed, so the caller must
  // write them before setting a length.
  x.length = 0;
  return MPGrowKeep(count, x);
}

void MPNormalise(int count, CryptoMPInt& x) { x.length = std::max(1, WordsInUse(x.words, count)); }

int MPSetWord(Word w, CryptoMPInt& x) {
  TOOLKIT_TRY(MPGrowClear(1, x));
  x.words[0] = w;
  x.length = 1;
  return kMPOk;
}

int MPCopy(const CryptoMPInt& source, CryptoMPInt& target) {
  if (source.length == 0) return MPSetWord(0, target);
  // Must return before MPGrowClear, which would set the length of the source itself to 0.
  if (&source == &target) return kMPOk;
  TOOLKIT_TRY(MPGrowClear(source.length, target));
  std::copy_n(source.words, source.length, target.words);
  MPNormalise(source.length, target);
  return kMPOk;
}

int MPFromOctets(Bytes octets, CryptoMPInt& x) {
  if (octets.empty()) return kMPEmptyOctets;
  const auto count = static_cast<int>(DivideRoundingUp(octets.size(), sizeof(Word)));
  // Makes ZeroExtend clear from the first word on, which the OR in the loop relies on.
  x.length = 0;
  TOOLKIT_TRY(ZeroExtend(count + 1, x));
  for (size_t i = 0; i < octets.size(); ++i) {
    // The last octet is the lowest: for 01 02, the 02 goes to bits 0 to 7 and the 01 to bits 8 to
    // 15, giving 0x0102.
    x.words[i / sizeof(Word)] |= Word{octets[octets.size() - 1 - i]} << (8 * (i % sizeof(Word)));
  }
  MPNormalise(count, x);
  return kMPOk;
}

int MPToOctets(const CryptoMPInt& x, MutableBytes out, uint32_t& count) {
  if (x.length != std::max(1, MPWordCount(x))) return kMPNotNormalised;
  const size_t needed = OctetCount(x);
  if (needed > out.size()) return kMPOutputTooSmall;
  for (size_t i = 0; i < needed; ++i) {
    out[needed - 1 - i] = static_cast<uint8_t>(x.words[i / sizeof(Word)] >> (8 * (i % sizeof(Word))));
  }
  count = static_cast<uint32_t>(needed);
  return kMPOk;
}

int MPToOctetsFixed(const CryptoMPInt& x, size_t count, MutableBytes out) {
  if (count > out.size() || OctetCount(x) > count) return kMPDoesNotFit;
  // Pads on the left: 0x0102 in 4 octets becomes two zeros, then 01 02.
  const size_t zeros = count - OctetCount(x);
  CryptoFill(out.data(), 0, zeros);
  uint32_t written;
  return MPToOctets(x, out.subspan(zeros), written);
}

int MPCompare(const CryptoMPInt& a, const CryptoMPInt& b) {
  const int countA = MPWordCount(a);
  const int countB = MPWordCount(b);
  if (countA != countB) return countA < countB ? -1 : 1;
  return WordsCompare(a.words, b.words, countA);
}

int MPBitLength(const CryptoMPInt& x) {
  const int count = MPWordCount(x);
  // Zero has one bit if it holds a word, and none if the number is empty.
  if (count == 0) return x.length == 0 ? 0 : 1;
  return count * kWordBits - std::countl_zero(x.words[count - 1]);
}

bool MPGetBit(int index, const CryptoMPInt& x) {
  return index / kWordBits < x.length && (x.words[index / kWordBits] >> (index % kWordBits) & 1) != 0;
}

int MPAdd(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& sum) {
  if (a.length < b.length) return MPAdd(b, a, sum);
  // Keeps the old value because `sum` may be an input, as in MPAddInto. The extra word takes the
  // last carry.
  TOOLKIT_TRY(MPGrowKeep(a.length + 1, sum));
  const Word carry = WordsAdd(sum.words, a.words, b.words, b.length);
  sum.words[a.length] = WordsAddWord(sum.words + b.length, a.words + b.length, a.length - b.length, carry);
  MPNormalise(a.length + 1, sum);
  return kMPOk;
}

int MPAddInto(const CryptoMPInt& a, CryptoMPInt& accumulator) { return MPAdd(accumulator, a, accumulator); }

int MPAddWord(Word w, CryptoMPInt& x) {
  TOOLKIT_TRY(ZeroExtend(x.length + 1, x));
  WordsAddWord(x.words, x.words, x.length + 1, w);
  MPNormalise(x.length + 1, x);
  return kMPOk;
}

int MPSub(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& difference) {
  const int order = MPCompare(a, b);
  if (order <= 0) return order == 0 ? MPSetWord(0, difference) : kMPNegative;
  const int shared = MPWordCount(b);
  TOOLKIT_TRY(MPGrowKeep(a.length, difference));
  const Word borrow = WordsSub(difference.words, a.words, b.words, shared);
  // No borrow can be left at the top, since `a` is known to be the larger by now.
  WordsSubWord(difference.words + shared, a.words + shared, a.length - shared, borrow);
  MPNormalise(a.length, difference);
  return kMPOk;
}

int MPSubFrom(const CryptoMPInt& a, CryptoMPInt& accumulator) { return MPSub(accumulator, a, accumulator); }

int MPSubWord(Word w, CryptoMPInt& x) {
  CryptoMPInt subtrahend;
  TOOLKIT_TRY(MPSetWord(w, subtrahend));
  return MPSubFrom(subtrahend, x);
}

int MPSignedSub(const CryptoMPInt& a, int signA, const CryptoMPInt& b, int signB, CryptoMPInt& magnitude,
                int& sign) {
  const bool isSum = signA != signB;
  // With both signs 1, 3 - 5 flips: the magnitude is 5 - 3 = 2 and the sign -1. With unlike signs,
  // 3 - (-5) adds the magnitudes to 8 and keeps signA.
  const bool flips = !isSum && MPCompare(a, b) < 0;
  TOOLKIT_TRY(isSum ? MPAdd(a, b, magnitude) : flips ? MPSub(b, a, magnitude) : MPSub(a, b, magnitude));
  sign = MPIsZero(magnitude) ? 1 : flips ? -signA : signA;
  return kMPOk;
}

int MPShiftLeftBits(int bits, CryptoMPInt& x) {
  const int count = x.length + bits / kWordBits + 1;
  TOOLKIT_TRY(MPGrowKeep(count, x));
  WordsShiftLeft(x.words, x.words, x.length, bits);
  MPNormalise(count, x);
  return kMPOk;
}

int MPShiftRightBits(int bits, CryptoMPInt& x) {
  const int count = x.length - bits / kWordBits;
  if (count <= 0) return MPSetWord(0, x);
  WordsShiftRight(x.words, x.words, x.length, bits);
  MPNormalise(count, x);
  return kMPOk;
}

int MPShiftInWord(Word w, CryptoMPInt& x) {
  TOOLKIT_TRY(MPShiftLeftWords(1, x));
  // The shift leaves the lowest word 0, so storing w adds it without a carry.
  x.words[0] = w;
  return kMPOk;
}

int MPMul(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& product) {
  if (MPIsZero(a) || MPIsZero(b)) return MPSetWord(0, product);
  // `product` must be neither factor, because this sets its length to 0 before the factors are
  // read.
  TOOLKIT_TRY(MPGrowClear(a.length + b.length, product));
  BigNumMulWords(product.words, a.words, a.length, b.words, b.length);
  MPNormalise(a.length + b.length, product);
  return kMPOk;
}

// Knuth's algorithm D, on copies that are shifted until the divisor's top bit is set.
int MPDivide(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& quotient, CryptoMPInt& remainder) {
  const int count = MPWordCount(b);
  if (count == 0) return kMPDivisionByZero;
  if (MPCompare(a, b) < 0) {
    // Done before the quotient is written, so that `quotient` may be the same object as `a`.
    TOOLKIT_TRY(MPCopy(a, remainder));
    return MPSetWord(0, quotient);
  }

  HostArray<Word> work;
  if (!work.Reset(2 * (count + 1) + a.length + 1)) return kMPNoMemory;
  Word* divisor = work.data();
  Word* scratch = divisor + count + 1;
  Word* rest = scratch + count + 1;
  // Shifting both numbers alike keeps the quotient and scales the remainder. 23 / 5 shifted by 1
  // is 46 / 10, with quotient 4 and remainder 6, which the shift back at the end turns into 3.
  const int shift = std::countl_zero(b.words[count - 1]);
  WordsShiftLeft(divisor, b.words, count, shift);
  WordsShiftLeft(rest, a.words, a.length, shift);

  const int quotientCount = a.length - count + 1;
  TOOLKIT_TRY(MPGrowClear(quotientCount, quotient));
  // Runs from the highest quotient word down, since each step leaves a rest smaller than the
  // divisor, and the next window's estimate depends on that.
  for (int i = quotientCount - 1; i >= 0; --i)
    quotient.words[i] = TakeOutMultiple(rest + i, divisor, count, scratch);
  MPNormalise(quotientCount, quotient);

  TOOLKIT_TRY(MPGrowClear(count, remainder));
  WordsShiftRight(remainder.words, rest, count, shift);
  MPNormalise(count, remainder);
  return kMPOk;
}

}  // namespace Toolkit
