/*
 * Raises a base to an exponent modulo an odd number with sliding windows: the exponent is first
 * recoded into byte pairs, then a loop of Montgomery squarings and products reads the pairs from
 * the top down. Control runs from the CryptoMPInt entry point into a context, which holds the
 * modulus, the recoded exponent and the method whose functions do the work. The modulus has to be
 * set before an exponentiation; the exponent is either set too or passed with the call.
 * Temporaries come from one scratch pool, used as a stack.
 */
#include "modexp/word_path.h"

#include <algorithm>
#include <memory>

#include "base/results.h"

namespace Toolkit {
namespace {

constexpr int kFailed = 1;

constexpr size_t kWidthOffset = 2;
constexpr size_t kTableSizeOffset = 3;
constexpr size_t kHeaderSize = 4;
constexpr int kMaxSquarings = UINT8_MAX;

// Takes temporaries, and gives them all back at the end of its scope.
class ScratchFrame {
 public:
  explicit ScratchFrame(BigNumScratch& scratch) : m_scratch(scratch), m_inUse(scratch.inUse) {}
  ~ScratchFrame() { m_scratch.inUse = m_inUse; }

  BigNum& Take() { return m_scratch.temporaries[m_scratch.inUse++]; }

 private:
  BigNumScratch& m_scratch;
  const int m_inUse;
};

// A wider window saves products but needs a table of 2^(width - 1) odd powers, so the width grows
// with the exponent: 2 or 3 words give 3 bits and 4 powers, 8 or more give 5 bits and 16 powers.
int WindowBitsFor(int exponentWords) {
  if (exponentWords == 1) return 1;
  return exponentWords < 4 ? 3 : exponentWords < 8 ? 4 : 5;
}

// `width` bits from `position` up.
uint8_t WindowAt(const BigNum& x, int position, int width) {
  const int index = position / kWordBits;
  // Two words are joined because a window can cross a word boundary: 5 bits that begin 2 bits
  // below it take 2 from this word and 3 from the next. Above the top word zeros are read.
  const DoubleWord bits = JoinWords(index + 1 < x.used ? x.words[index + 1] : 0, x.words[index]);
  return static_cast<uint8_t>(bits >> (position % kWordBits) & ((1 << width) - 1));
}

// Writes the pairs and the end mark at the start of `room`, and returns their size. They come out last first.
size_t RecodeWindows(MutableBytes room, const BigNum& exponent, int width) {
  size_t start = room.size();
  const auto prepend = [&](uint8_t power, int squarings) {
    room[--start] = static_cast<uint8_t>(squarings);
    room[--start] = power;
  };

  prepend(0, 0);
  const int bits = BigNumBitLength(exponent);
  // The scan goes from the lowest bit up and starts a window only at a one bit, so every power is
  // odd. At width 3, 89 (binary 1011001) has windows 1, 3 and 1 at positions 0, 3 and 6, which
  // read from the top as (1, 3), (3, 3), (1, 0): 1 * 8 + 3 = 11, and 11 * 8 + 1 = 89.
  for (int position = 0, previous = 0; position < bits;) {
    const uint8_t power = WindowAt(exponent, position, width);
    if (power % 2 == 0) {
      ++position;
      continue;
    }
    int squarings = position - previous;
    // A gap of 300 reads as (power, 45), (0, 255), since each prepend lands in front of the one
    // before.
    for (; squarings > kMaxSquarings; squarings -= kMaxSquarings) prepend(0, kMaxSquarings);
    prepend(power, squarings);
    previous = position;
    position += width;
  }
  CryptoMove(room.data(), &room[start], room.size() - start);
  return room.size() - start;
}

// One exponentiation in a work area of words. Every number in it has as many words as the modulus.
class Exponentiation {
 public:
  // The double-length product and squares take 4 of the 5 working numbers and the accumulator the
  // fifth. A 32-word modulus with 16 powers needs 21 * 32 = 672 words.
  static int WorkWords(const MontContext& mont, int tableSize) {
    return (kWorkingNumbers + tableSize) * mont.words;
  }

  Exponentiation(const MontContext& mont, Word* work)
      : m_mont(mont),
        m_count(mont.words),
        m_product(work),
        m_squares(work + 2 * m_count),
        m_accumulator(work + 4 * m_count),
        m_table(work + kWorkingNumbers * m_count) {}

  void Run(Word* r, const Word* base, Bytes recoding) {
    FillTable(base, recoding[kTableSizeOffset]);
    const uint8_t* pair = &recoding[kHeaderSize];
    // The first pair holds the topmost window, whose power is odd and so never 0. Loading it saves
    // a product with one.
    std::copy_n(Power(pair[0]), m_count, m_accumulator);
    for (;;) {
      for (int i = 0; i < pair[1]; ++i) Square(m_accumulator, m_accumulator);
      pair += 2;
      // Here the accumulator is still in Montgomery form, for example after an even exponent, or
      // after 1, which is recoded as (1, 0), (0, 0).
      if (pair[0] == 0 && pair[1] == 0) return LeaveMontgomeryForm(r);
      // Only the last pair can lack squarings. A product with the plain base is plain, which saves a
      // reduction.
      if (pair[0] == 1 && pair[1] == 0) return Multiply(r, m_accumulator, base);
      if (pair[0] != 0) Multiply(m_accumulator, m_accumulator, Power(pair[0]));
    }
  }

 private:
  static constexpr int kWorkingNumbers = 5;

  Word* Power(int oddPower) const { return m_table + oddPower / 2 * m_count; }

  void FillTable(const Word* base, int size) {
    // A product with rr, then the reduction, brings the base into Montgomery form. The accumulator
    // next holds the square of the base as the step between odd powers, so Run may load it only
    // after this.
    Multiply(Power(1), base, m_mont.rr.words);
    if (size > 1) Square(m_accumulator, Power(1));
    for (int power = 3; power < 2 * size; power += 2) Multiply(Power(power), Power(power - 2), m_accumulator);
  }

  void Multiply(Word* r, const Word* a, const Word* b) {
    // The product goes to m_product first, so r may be the same number as a or b, as the squaring
    // loop in Run needs.
    BigNumMulWords(m_product, a, m_count, b, m_count);
    Reduce(r);
  }

  void Square(Word* r, const Word* a) {
    BigNumSquareWords(m_product, a, m_count, m_squares);
    Reduce(r);
  }

  void LeaveMontgomeryForm(Word* r) {
    std::fill_n(std::copy_n(m_accumulator, m_count, m_product), m_count, 0);
    Reduce(r);
  }

  void Reduce(Word* r) { MontReduceWords(r, m_product, m_mont.modulus.words, m_count, m_mont.nPrime); }

  const MontContext& m_mont;
  const int m_count;
  Word* const m_product;  // This and the next have twice the length.
  Word* const m_squares;
  Word* const m_accumulator;
  Word* const m_table;
};

int WordMethodExp(ModExpContext& context, BigNum& r, const BigNum& a, const BigNum* exponent,
                  BigNumScratch& scratch) {
  const MontContext& mont = context.mont;
  if (mont.words == 0) return kFailed;
  ScratchFrame frame(scratch);
  BigNum& base = frame.Take();
  if (!BigNumMod(base, a, mont.modulus, scratch) || !BigNumZeroExtend(base, mont.words)) return kFailed;

  const Bytes recoding = exponent ? WordMethodRecode(*exponent, scratch) : Bytes(context.recoding);
  if (recoding.empty()) return kFailed;
  // The recoding lies in the first free temporary without having claimed it. Taking that one now
  // keeps the work area from being laid over it.
  if (exponent) frame.Take();

  BigNum& work = frame.Take();
  if (!BigNumExpand(work, Exponentiation::WorkWords(mont, recoding[kTableSizeOffset]))) return kFailed;
  if (!BigNumExpand(r, mont.words)) return kFailed;
  Exponentiation(mont, work.words).Run(r.words, base.words, recoding);
  r.negative = false;
  BigNumNormalise(r, mont.words);
  return 0;
}

int WordMethodCreate(const ModExpMethod& method, ModExpContext*& context) {
  auto* created = new ModExpContext;
  if (!created) return kFailed;
  created->method = &method;
  context = created;
  return 0;
}

void WordMethodDestroy(ModExpContext* context) {
  MontContextFree(&context->mont);
  delete context;
}

int WordMethodSet(ModExpContext& context, const BigNum& value, int setting, BigNumScratch& scratch) {
  if (setting == kModExpModulus) {
    MontContext& mont = context.mont;
    const int minWords = context.method->minWords;
    // FillTable reads mont.words words of rr whatever its value, so rr is padded with zeros to at
    // least that length.
    const bool isSet = MontContextSet(mont, value, scratch) &&
                       BigNumZeroExtend(mont.rr, std::max(minWords, mont.words)) &&
                       BigNumZeroExtend(mont.modulus, minWords);
    return isSet ? 0 : kFailed;
  }
  if (setting != kModExpExponent) return kFailed;
  const Bytes recoding = WordMethodRecode(value, scratch);
  if (recoding.empty() || !context.recoding.Reset(recoding.size())) return kFailed;
  // The recoding lies in scratch memory that a later user may overwrite, so the context keeps its
  // own copy.
  CopyTo(context.recoding.data(), recoding);
  return 0;
}

// No words are copied: the BigNum points at the integer's own, so the integer must outlive it, and
// a result written through it lands in the integer.
BigNum Borrow(const CryptoMPInt& x) {
  return {.words = x.words, .used = MPWordCount(x), .allocated = x.space, .flags = kBigNumWordsBorrowed};
}

// Answers the engine's code.
int RunEngine(BigNum& r, const BigNum& base, const BigNum& exponent, const BigNum& m,
              BigNumScratch& scratch) {
  const std::unique_ptr<ModExpContext, decltype(&ModExpContextFree)> context(ModExpContextNew(nullptr),
                                                                             ModExpContextFree);
  if (!context) return kFailed;
  TOOLKIT_TRY(ModExpContextSet(*context, m, kModExpModulus, 0, scratch));
  TOOLKIT_TRY(ModExpContextSet(*context, exponent, kModExpExponent, 0, scratch));
  return ModExpContextExp(*context, r, base, nullptr, scratch);
}

}  // namespace

Bytes WordMethodRecode(const BigNum& exponent, BigNumScratch& scratch) {
  const int bits = BigNumBitLength(exponent);
  // Zero has no one bit at which a window could start, and Run relies on a first pair with an odd
  // power.
  if (bits == 0) return {};
  const int width = WindowBitsFor(exponent.used);
  // This is an upper bound: windows start at least `width` bits apart, each (0, 255) pair uses up
  // 255 bits, and one pair is the end mark. 300 bits at width 5 give 60 + 1 + 1 = 62 pairs, so 128
  // bytes with the header.
  const size_t pairs = DivideRoundingUp(bits, width) + bits / kMaxSquarings + 1;
  const size_t room = kHeaderSize + 2 * pairs;
  BigNum& storage = scratch.temporaries[scratch.inUse];
  if (!BigNumExpand(storage, static_cast<int>(DivideRoundingUp(room, sizeof(Word))))) return {};

  const MutableBytes bytes(reinterpret_cast<uint8_t*>(storage.words), room);
  const size_t size = kHeaderSize + RecodeWindows(bytes.subspan(kHeaderSize), exponent, width);
  Store<kBigEndian>(bytes.data(), static_cast<uint16_t>(size - sizeof(uint16_t)));
  bytes[kWidthOffset] = static_cast<uint8_t>(width);
  bytes[kTableSizeOffset] = static_cast<uint8_t>(1 << (width - 1));
  return bytes.first(size);
}

const ModExpMethod& ModExpDefaultMethod() {
  static constexpr ModExpMethod kWordMethod = {
      0, "Word", WordMethodExp, WordMethodCreate, WordMethodDestroy, WordMethodSet};
  return kWordMethod;
}

ModExpContext* ModExpContextNew(const ModExpMethod* method) {
  if (!method) method = &ModExpDefaultMethod();
  ModExpContext* context = nullptr;
  return method->create(*method, context) == 0 ? context : nullptr;
}

void ModExpContextFree(ModExpContext* context) {
  if (context) context->method->destroy(context);
}

int ModExpContextSet(ModExpContext& context, const BigNum& value, int setting, uint32_t flags,
                     BigNumScratch& scratch) {
  if (setting == kModExpModulus && !(flags & kModExpKeepMethod)) context.method = &ModExpDefaultMethod();
  return context.method->set(context, value, setting, scratch);
}

int ModExpContextExp(ModExpContext& context, BigNum& r, const BigNum& a, const BigNum* exponent,
                     BigNumScratch& scratch) {
  if (BigNumBitLength(a) == 0) return BigNumSetWord(r, 0) ? 0 : kFailed;
  if (exponent && BigNumBitLength(*exponent) == 0) return BigNumSetWord(r, 1) ? 0 : kFailed;
  if (exponent && BigNumBitLength(*exponent) == 1) return BigNumCopy(r, a) ? 0 : kFailed;

  const ModExpMethod& method = *context.method;
  if (a.used >= method.minWords) return method.exp(context, r, a, exponent, scratch);
  ScratchFrame frame(scratch);
  BigNum& extended = frame.Take();
  if (!BigNumCopy(extended, a) || !BigNumZeroExtend(extended, method.minWords)) return kFailed;
  return method.exp(context, r, extended, exponent, scratch);
}

int ModExpStatusToToolkit(int code) {
  struct Range {
    int first, last;
    MethodResult result;
  };
  static constexpr Range kRanges[] = {
      {0, 0, kResultOk},
      {10002, 10004, kResultStopped},
      {10005, 10005, kResultNoMemory},
      {10006, 10007, kResultStopped},
      {10008, 10011, kResultOutOfRange},
      {10016, 10016, kResultOutputTooSmall},
      {10018, 10022, kResultBadData},
      {10023, 10023, kResultPartialBlock},
      {10024, 10024, kResultOutOfRange},
      {10076, 10077, kResultBadMode},
      {10078, 10078, kResultExhausted},
      {10079, 10079, kResultOutOfRange},
  };
  for (const Range& range : kRanges) {
    if (code >= range.first && code <= range.last) return range.result;
  }
  return kModExpFailed;
}

int MPModExpViaBigNum(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m,
                      CryptoMPInt& r) {
  if (!MPGetBit(0, m)) return kMPBadModulus;
  TOOLKIT_TRY(MPGrowClear(m.length, r));  // Borrowed words cannot grow later.
  BigNum result = Borrow(r);
  BigNumScratch scratch;
  const int code = RunEngine(result, Borrow(base), Borrow(exponent), Borrow(m), scratch);
  BigNumScratchFree(&scratch);
  // A result of 0 may have no used words, but the integer still gets a length of one.
  if (code == 0) r.length = std::max(1, result.used);
  return ModExpStatusToToolkit(code);
}

}  // namespace Toolkit
