// The toolkit's unsigned integers of any size: conversions and plain arithmetic.
//
// Operations answer an MPStatus unless they say otherwise. A failure leaves the result unspecified but safe
// to use again. A result may be one of the operands, except in MPMul.
#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "integers/words.h"

namespace Toolkit {

enum MPStatus : int {
  kMPOk = 0,
  kMPStopped = 1,  // By the progress callback.
  kMPNoMemory = 256,
  kMPEmptyOctets = 258,
  kMPNotNormalised = 260,
  kMPOutputTooSmall = 261,
  kMPDivisionByZero = 262,
  kMPBadModulus = 263,  // Zero, or even where it must be odd.
  kMPNotBelowModulus = 264,
  kMPNegative = 265,
  kMPGcdOfZeros = 266,
  kMPNoInverse = 267,
  kMPDoesNotFit = 268,
};

// The MethodResult for an MPStatus. A number that is none passes unchanged.
int MPStatusToToolkit(int status);

// Owns its words, and wipes them whenever it gives them up. Every operation leaves its result normalised: at
// least one word, and no zero word at the top unless the value is 0. An integer without words reads as 0.
struct CryptoMPInt {
  CryptoMPInt() = default;
  CryptoMPInt(const CryptoMPInt&) = delete;
  CryptoMPInt& operator=(const CryptoMPInt&) = delete;
  ~CryptoMPInt();

  int32_t space = 0;      // Words allocated.
  int32_t length = 0;     // Words in use.
  Word* words = nullptr;  // Least significant first.
};

// Storage

void MPInit(CryptoMPInt& x);  // Forgets whatever the fields hold, and releases nothing.
void MPFree(CryptoMPInt& x);
void MPSwap(CryptoMPInt& a, CryptoMPInt& b);

// Make room for `count` words, keeping or dropping the value. When memory is short, x is freed.
int MPGrowKeep(int count, CryptoMPInt& x);
int MPGrowClear(int count, CryptoMPInt& x);

// Takes the first `count` words, at least one, as the value.
void MPNormalise(int count, CryptoMPInt& x);

int MPSetWord(Word w, CryptoMPInt& x);
int MPCopy(const CryptoMPInt& source, CryptoMPInt& target);

// Big-endian bytes

int MPFromOctets(Bytes octets, CryptoMPInt& x);
// As few bytes as hold the value; one for 0.
int MPToOctets(const CryptoMPInt& x, MutableBytes out, uint32_t& count);
// Exactly `count` bytes.
int MPToOctetsFixed(const CryptoMPInt& x, size_t count, MutableBytes out);

// Questions, which cannot fail

// The words that the value needs: none for 0.
inline int MPWordCount(const CryptoMPInt& x) { return WordsInUse(x.words, x.length); }
inline bool MPIsZero(const CryptoMPInt& x) { return MPWordCount(x) == 0; }
inline bool MPIsOne(const CryptoMPInt& x) { return MPWordCount(x) == 1 && x.words[0] == 1; }

int MPCompare(const CryptoMPInt& a, const CryptoMPInt& b);  // -1, 0 or 1
int MPBitLength(const CryptoMPInt& x);                      // 1 for the value 0, but 0 without words.
bool MPGetBit(int index, const CryptoMPInt& x);

// Arithmetic

int MPAdd(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& sum);
int MPAddInto(const CryptoMPInt& a, CryptoMPInt& accumulator);
int MPAddWord(Word w, CryptoMPInt& x);

// These refuse a negative result, and then change nothing.
int MPSub(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& difference);
int MPSubFrom(const CryptoMPInt& a, CryptoMPInt& accumulator);
int MPSubWord(Word w, CryptoMPInt& x);

// sign * magnitude = signA * a - signB * b, where every sign is 1 or -1.
int MPSignedSub(const CryptoMPInt& a, int signA, const CryptoMPInt& b, int signB, CryptoMPInt& magnitude,
                int& sign);

int MPShiftLeftBits(int bits, CryptoMPInt& x);
int MPShiftRightBits(int bits, CryptoMPInt& x);
inline int MPShiftLeftWords(int count, CryptoMPInt& x) { return MPShiftLeftBits(count * kWordBits, x); }
inline int MPShiftRightWords(int count, CryptoMPInt& x) { return MPShiftRightBits(count * kWordBits, x); }
int MPShiftInWord(Word w, CryptoMPInt& x);  // x = x * 2^32 + w

int MPMul(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& product);
int MPDivide(const CryptoMPInt& a, const CryptoMPInt& b, CryptoMPInt& quotient, CryptoMPInt& remainder);

}  // namespace Toolkit
