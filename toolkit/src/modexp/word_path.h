// Exponentiation with sliding windows over whole words, on the bignum layer: the path for any modulus on any
// processor.
#pragma once

#include <cstdint>

#include "base/memory.h"
#include "bignum/bignum.h"
#include "integers/mp_int.h"

namespace Toolkit {

// A ModExpRoutine, which lends the integers' words to the engine below. Answers kMPBadModulus for an even
// modulus, and kModExpFailed for any failure of the engine, lack of memory included.
int MPModExpViaBigNum(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m,
                      CryptoMPInt& r);

inline constexpr int kModExpFailed = 10001;

// The MethodResult for an engine's code, or kModExpFailed if there is none.
int ModExpStatusToToolkit(int code);

// The engine. A context is given its modulus, perhaps its exponent too, and then serves any number of bases.
// Its operations answer 0 or a code; the word method knows only the code 1.

struct ModExpContext;

enum ModExpSetting : int { kModExpModulus = 1, kModExpExponent = 3 };

// Without this flag, setting the modulus binds the context to the default method.
inline constexpr uint32_t kModExpKeepMethod = 1;

struct ModExpMethod {
  int minWords;  // Operands are zero-extended to at least this many words.
  const char* name;
  int (*exp)(ModExpContext& context, BigNum& r, const BigNum& a, const BigNum* exponent,
             BigNumScratch& scratch);
  int (*create)(const ModExpMethod& method, ModExpContext*& context);
  void (*destroy)(ModExpContext* context);
  int (*set)(ModExpContext& context, const BigNum& value, int setting, BigNumScratch& scratch);
};

struct ModExpContext : HostAllocated {
  const ModExpMethod* method = nullptr;
  MontContext mont;
  HostArray<uint8_t> recoding;  // Of the exponent that was set.
};

const ModExpMethod& ModExpDefaultMethod();

// A null method is the default. Gives null when memory is short.
ModExpContext* ModExpContextNew(const ModExpMethod* method);
void ModExpContextFree(ModExpContext* context);
int ModExpContextSet(ModExpContext& context, const BigNum& value, int setting, uint32_t flags,
                     BigNumScratch& scratch);

// r = a^exponent modulo the context's modulus; a null exponent is the one that was set. An exponent of 1 that
// is passed here copies `a` without reducing it.
int ModExpContextExp(ModExpContext& context, BigNum& r, const BigNum& a, const BigNum* exponent,
                     BigNumScratch& scratch);

// An exponent as the word method reads it, or nothing for zero and when memory is short. The bytes lie in the
// first free temporary:
//
//   the length of the rest (two bytes, big-endian), the window width, the number of odd powers in the table,
//   pairs (v, s) from the top of the exponent down, and the end mark (0, 0).
//
// A pair says: multiply by the base to the odd power v, then square s times. A run of zero bits too long for
// one byte goes on in pairs (0, 255), which only square.
Bytes WordMethodRecode(const BigNum& exponent, BigNumScratch& scratch);

}  // namespace Toolkit
