// Signed integers for the word method of exponentiation.
//
// Unlike CryptoMPInt, a BigNum is a plain record that may borrow its words, so that the method can work on a
// caller's integers where they lie. Whoever sets one up releases it. Operations answer false, or null, when
// memory is short or borrowed words would have to grow. A result may be one of the operands.
#pragma once

#include <array>
#include <cstdint>

#include "integers/words.h"

namespace Toolkit {

enum BigNumFlags : uint32_t {
  kBigNumRecordAllocated = 1,  // The record came from CryptoAllocate, and is freed with what it holds.
  kBigNumWordsBorrowed = 2,    // The words are never grown or freed.
  kBigNumWordsReleased = 0x8000,
};

struct BigNum {
  Word* words = nullptr;  // Least significant first.
  int32_t used = 0;       // 0 for the value zero; otherwise the top word is not 0.
  int32_t allocated = 0;
  bool negative = false;
  uint32_t flags = 0;
};

// The temporaries of one computation, which keep their words from one operation to the next. Those below
// `inUse` are taken; an operation may overwrite any of the others.
struct BigNumScratch {
  int32_t inUse = 0;
  std::array<BigNum, 12> temporaries;
  uint32_t flags = 0;
};

// What Montgomery's method needs to know of an odd modulus, where R is 2^(32 words).
struct MontContext {
  int32_t words = 0;
  BigNum rr;  // R * R mod modulus, zero-extended to `words`.
  BigNum modulus;
  Word nPrime = 0;  // -1 / modulus modulo 2^32.
  uint32_t flags = 0;
};

// Life cycle. The Init functions forget what a record holds; the Free functions ignore null. All but
// BigNumFree wipe what they release.

void BigNumInit(BigNum& x);
void BigNumFree(BigNum* x);
void BigNumClearFree(BigNum* x);
void BigNumScratchInit(BigNumScratch& scratch);
void BigNumScratchFree(BigNumScratch* scratch);
void MontContextInit(MontContext& mont);
void MontContextFree(MontContext* mont);

// Hears of every request for room, and is the place for a breakpoint. It does nothing and answers 0.
int BigNumTrace(const char* label, const char* file, int line, uint32_t count);

// Makes room for `count` words. A failure leaves x as it was.
BigNum* BigNumExpand(BigNum& x, int count);
// The same, and clears the words from `used` up to `count`.
bool BigNumZeroExtend(BigNum& x, int count);
// Takes the first `count` words as the magnitude.
void BigNumNormalise(BigNum& x, int count);

// Values

BigNum* BigNumCopy(BigNum& target, const BigNum& source);
bool BigNumSetWord(BigNum& x, Word w);
bool BigNumSetBit(BigNum& x, int index);

int BigNumWordBits(Word w);
int BigNumBitLength(const BigNum& x);
// The difference of the word counts if there is one, else -1, 0 or 1.
int BigNumCompareMagnitude(const BigNum& a, const BigNum& b);

// Arithmetic

bool BigNumAdd(BigNum& r, const BigNum& a, const BigNum& b);
bool BigNumSub(BigNum& r, const BigNum& a, const BigNum& b);
bool BigNumAddMagnitude(BigNum& r, const BigNum& a, const BigNum& b);
bool BigNumSubMagnitude(BigNum& r, const BigNum& a, const BigNum& b);  // Also false if b is the larger.
bool BigNumAddWord(BigNum& x, Word w);
bool BigNumSubWord(BigNum& x, Word w);

// These shift the magnitude and keep the sign.
bool BigNumShiftLeft(BigNum& r, const BigNum& a, int bits);
bool BigNumShiftRight(BigNum& r, const BigNum& a, int bits);
inline bool BigNumShiftLeft1(BigNum& r, const BigNum& a) { return BigNumShiftLeft(r, a, 1); }
inline bool BigNumShiftRight1(BigNum& r, const BigNum& a) { return BigNumShiftRight(r, a, 1); }

// The quotient is rounded toward zero, so the remainder has the sign of a. Either may be null. Needs four
// free temporaries. False also for a divisor of zero, which changes nothing.
bool BigNumDivide(BigNum* quotient, BigNum* remainder, const BigNum& a, const BigNum& d,
                  BigNumScratch& scratch);
bool BigNumMod(BigNum& remainder, const BigNum& a, const BigNum& d, BigNumScratch& scratch);

// False also for an even modulus.
bool MontContextSet(MontContext& mont, const BigNum& modulus, BigNumScratch& scratch);

}  // namespace Toolkit
