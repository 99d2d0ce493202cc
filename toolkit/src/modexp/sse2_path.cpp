/*
 * Raises a base to a power in two phases: the exponent alone is turned into a schedule, which is
 * then run on limbs. ScheduleWindows cuts the exponent into steps and reports the odd powers they
 * use, and Sse2ChainStep plans how to build those. The highest planned power sets the size of
 * PowerTable, so scheduling comes before allocation. RunSchedule works in Montgomery form
 * throughout, and MPModExpSSE2 converts on both sides of it.
 */
#include "modexp/sse2_path.h"

#include <algorithm>
#include <bit>
#include <bitset>

#include "base/results.h"
#include "integers/mp_modular.h"
#include "modexp/limbs.h"

namespace Toolkit {
namespace {

constexpr uint8_t kSquareEntry = 0;
constexpr uint8_t kBaseEntry = 1;
// Does not clash with kSquareEntry: windows have odd values, so no step ever multiplies by entry
// 0.
constexpr uint8_t kNoMultiplication = 0;
constexpr int kMaxSquarings = UINT8_MAX;

using PowerSet = std::bitset<1 << Sse2Schedule::kMaxWindowBits>;

// Powers 1, 3 and 5 map to entries 1, 2 and 3, and 63, the highest of a 6-bit window, to 32.
constexpr uint8_t EntryOf(int oddPower) { return static_cast<uint8_t>((oddPower + 1) / 2); }

// From these lengths on, a wider window saves more multiplications than its table costs.
int WindowBitsFor(const CryptoMPInt& exponent) {
  constexpr int kThresholds[] = {19, 80, 382, 1020};
  // Such an exponent, 65537 for example, has a single 1 below its top bit, so the base is the only
  // entry it needs. The test against 2 keeps out exponent 2 itself.
  const bool isPowerOfTwoPlusOne =
      exponent.length == 1 && exponent.words[0] > 2 && std::has_single_bit(exponent.words[0] - 1);
  if (isPowerOfTwoPlusOne) return 1;
  // Counts the thresholds at or below the length: 18 bits give a window of 2, 19 give 3, and 1020
  // give 6, the most that PowerSet and the chain have room for.
  return 2 + static_cast<int>(std::ranges::upper_bound(kThresholds, MPBitLength(exponent)) - kThresholds);
}

void AddStep(Sse2Schedule& schedule, int squarings, uint8_t entry) {
  // A step counts its squarings in one byte, so 600 become 255, 255 and 90, and only the last
  // carries the entry.
  for (; squarings > kMaxSquarings; squarings -= kMaxSquarings) {
    schedule.steps[schedule.stepCount++] = {kMaxSquarings, kNoMultiplication};
  }
  schedule.steps[schedule.stepCount++] = {static_cast<uint8_t>(squarings), entry};
}

// Cuts the bits below the top one into windows that begin and end with a 1, and returns their values.
PowerSet ScheduleWindows(const CryptoMPInt& exponent, Sse2Schedule& schedule) {
  PowerSet values;
  int done = MPBitLength(exponent) - 1;  // The bits from here up are in the accumulator.
  // Exponent 45, binary 101101, with windows of 2 bits: 3 squarings and entry 2 make 1 * 8 + 3 =
  // 11, then 2 squarings and entry 1 make 11 * 4 + 1 = 45.
  for (int top = done - 1; top >= 0; --top) {
    if (!MPGetBit(top, exponent)) continue;
    int bottom = std::max(0, top - schedule.windowBits + 1);
    while (!MPGetBit(bottom, exponent)) ++bottom;
    int value = 0;
    for (int bit = top; bit >= bottom; --bit) value = 2 * value + MPGetBit(bit, exponent);
    AddStep(schedule, done - bottom, EntryOf(value));
    values.set(value);
    done = top = bottom;
  }
  // Zeros at the low end still need their squarings.
  if (done != 0) AddStep(schedule, done, kNoMultiplication);
  return values;
}

// Adds the links that make an odd power, unless it is `known` already.
void Sse2ChainStep(int power, PowerSet& known, Sse2Schedule& schedule) {
  if (known[power]) return;
  const auto link = [&](uint8_t left, uint8_t right) {
    schedule.chain[schedule.linkCount++] = {left, right, EntryOf(power)};
  };
  if (known[power - 2]) {
    link(kSquareEntry, EntryOf(power - 2));
  } else {
    // Twice an odd power, and 1 or 3 more.
    const int rest = power % 4 == 3 ? 1 : 3;
    // This choice of `rest` keeps the half odd, so it has an entry too: 7 is 2 * 3 + 1, and 9 is 2
    // * 3 + 3.
    const int half = (power - rest) / 2;
    // Links run in order, so both parts must be linked before the power that reads them.
    Sse2ChainStep(half, known, schedule);
    Sse2ChainStep(rest, known, schedule);
    // The entry of `power` itself holds the doubled half until the next link completes it.
    link(EntryOf(half), EntryOf(half));
    link(EntryOf(power), EntryOf(rest));
  }
  known.set(power);
  schedule.maxPower = std::max(schedule.maxPower, power);
}

// The numbers of one exponentiation, each in limb form, in one block.
class PowerTable {
 public:
  [[nodiscard]] bool Reset(int maxPower, int limbCount) {
    m_limbCount = limbCount;
    // Entries start at 0 and include the highest, hence the 1 more.
    return m_limbs.Reset((kWorkingNumbers + EntryOf(maxPower) + 1) * limbCount);
  }

  std::span<Limb> Modulus() const { return Number(0); }
  std::span<Limb> Accumulator() const { return Number(1); }
  Limb* Product() const { return Number(2).data(); }  // Has the room of two.
  std::span<Limb> Entry(int index) const { return Number(kWorkingNumbers + index); }

 private:
  static constexpr int kWorkingNumbers = 4;

  std::span<Limb> Number(int index) const {
    return std::span(m_limbs).subspan(index * m_limbCount, m_limbCount);
  }

  HostArray<Limb> m_limbs;
  int m_limbCount = 0;
};

int Sse2ToLimbsMont(const CryptoMPInt& x, const CryptoMPInt& m, std::span<Limb> limbs) {
  CryptoMPInt shifted;
  TOOLKIT_TRY(MPCopy(x, shifted));
  TOOLKIT_TRY(MPShiftLeftBits(static_cast<int>(limbs.size()) * kLimbBits, shifted));
  // Gives x * R mod m, with R = 2^29 to the number of limbs.
  TOOLKIT_TRY(MPMod(shifted, m, shifted));
  SplitIntoLimbs(shifted, limbs);
  return kMPOk;
}

// Leaves the power of the base entry in the accumulator.
void RunSchedule(const Sse2Schedule& schedule, const PowerTable& table, const LimbModulus& modulus) {
  const auto entry = [&](int index) { return table.Entry(index).data(); };
  // Only links read the square, so a schedule without any saves this product.
  if (schedule.linkCount != 0) Sse2MontSquare(entry(kSquareEntry), entry(kBaseEntry), modulus);
  for (const auto [left, right, product] : schedule.Chain()) {
    Sse2MontMul(entry(product), entry(left), entry(right), modulus);
  }

  Limb* accumulator = table.Accumulator().data();
  std::ranges::copy(table.Entry(kBaseEntry), accumulator);
  for (const Sse2Schedule::Step step : schedule.Steps()) {
    for (int i = 0; i < step.squarings; ++i) Sse2MontSquare(accumulator, accumulator, modulus);
    if (step.entry != kNoMultiplication) Sse2MontMul(accumulator, accumulator, entry(step.entry), modulus);
  }
}

}  // namespace

int Sse2ScheduleExponent(const CryptoMPInt& exponent, Sse2Schedule& schedule) {
  const int bits = MPBitLength(exponent);
  schedule.windowBits = WindowBitsFor(exponent);
  // Room for the windows, for the full steps of long runs of zeros, and for a last step without an
  // entry.
  if (!schedule.steps.Reset(bits / schedule.windowBits + bits / kMaxSquarings + 2)) return kMPNoMemory;

  const PowerSet wanted = ScheduleWindows(exponent, schedule);
  PowerSet known = PowerSet().set(1);
  // Going upwards lets a power use the one 2 below it, which takes one link instead of two.
  for (int power = 3; power < static_cast<int>(wanted.size()); power += 2) {
    if (wanted[power]) Sse2ChainStep(power, known, schedule);
  }
  return kMPOk;
}

int MPModExpSSE2(const CryptoMPInt& base, const CryptoMPInt& exponent, const CryptoMPInt& m, CryptoMPInt& r) {
  Word nPrime;
  TOOLKIT_TRY(MPMontSetup(m, nPrime));
  Sse2Schedule schedule;
  TOOLKIT_TRY(Sse2ScheduleExponent(exponent, schedule));
  const int limbCount = LimbCountFor(MPBitLength(m));
  PowerTable table;
  if (!table.Reset(schedule.maxPower, limbCount)) return kMPNoMemory;

  SplitIntoLimbs(m, table.Modulus());
  // Points into the table, which must not be reset while this is in use.
  const LimbModulus modulus = {table.Modulus().data(), limbCount, nPrime, table.Product()};
  TOOLKIT_TRY(Sse2ToLimbsMont(base, m, table.Entry(kBaseEntry)));
  RunSchedule(schedule, table, modulus);

  // A product with a plain 1 leaves Montgomery form. It is at most m, which it equals for some multiples of
  // m.
  const std::span<Limb> one = table.Entry(kSquareEntry);
  // The square's entry is free for this, as the schedule has finished with the table.
  std::ranges::fill(one, 0);
  one[0] = 1;
  Sse2MontMul(table.Accumulator().data(), table.Accumulator().data(), one.data(), modulus);
  TOOLKIT_TRY(JoinLimbs(table.Accumulator(), r));
  return MPCompare(r, m) < 0 ? kMPOk : MPSubFrom(m, r);
}

}  // namespace Toolkit
