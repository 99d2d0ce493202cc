/*
 * Multiplies a point by a scalar. ECMultiplyPoint checks sizes, settles the inputs that give
 * infinity and owns the work context; Multiply loads the inputs and picks a method. With a fitting
 * table ECMultiplyFixed only adds stored points, otherwise ECMultiplyVariable doubles and adds.
 * Both leave their result in context.product, which Multiply converts to plain coordinates.
 */
#include "curves/multiply.h"

#include <algorithm>

#include "curves/arithmetic.h"

namespace Toolkit {
namespace {

constexpr uint8_t kUncompressedForm = 4;

// The multiples that a table holds at each position. Every other value up to 32 is twice one of these.
constexpr uint8_t kStoredValues[] = {1,  3,  4,  5,  7,  9,  11, 12, 13, 15, 16,
                                     17, 19, 20, 21, 23, 25, 27, 28, 29, 31};

struct TableGeometry {
  int windowBits;
  size_t pointsPerPosition;
};

int ECTableGeometry(const uint8_t* precomputed, TableGeometry& geometry) {
  // For widths 4, 5 and 6 the count covers the stored values up to half the radix: with w = 5
  // digits reach 16, the 11th value.
  constexpr TableGeometry kGeometries[] = {{2, 2}, {4, 5}, {5, 11}, {6, 21}};
  for (const TableGeometry& candidate : kGeometries) {
    geometry = candidate;
    if (precomputed && precomputed[0] == 1 << candidate.windowBits) return kMPOk;
  }
  return kECTableUnfit;
}

// What one window of the scalar adds to the product.
struct SignedDigit {
  enum Times : uint8_t { kNever, kOnce, kTwice };

  Times times;
  uint8_t index;  // Of the stored value.
  bool isNegative;
};

// A magnitude that is not stored is even and its half is stored: 6 becomes index 1 (the value 3)
// taken twice, and -10 becomes index 3 (the value 5) taken twice and negated.
SignedDigit DigitFor(int value) {
  if (value == 0) return {};
  const int magnitude = std::abs(value);
  const bool isStored = std::ranges::binary_search(kStoredValues, magnitude);
  const uint8_t* stored = std::ranges::find(kStoredValues, isStored ? magnitude : magnitude / 2);
  return {isStored ? SignedDigit::kOnce : SignedDigit::kTwice, static_cast<uint8_t>(stored - kStoredValues),
          value < 0};
}

// The scalar's digits from the least significant up, each at most half of 2^windowBits in magnitude.
int ECRecodeSigned(const MPArithmeticTable& table, const CryptoMPInt& k, int windowBits,
                   HostArray<SignedDigit>& digits) {
  // The extra digit receives the carry out of the top window.
  if (!digits.Reset(DivideRoundingUp(table.bitLength(k), windowBits) + 1)) return kMPNoMemory;
  const int radix = 1 << windowBits;
  int carry = 0;
  int position = 0;
  for (SignedDigit& digit : digits) {
    int value = carry;
    for (int bit = 0; bit < windowBits; ++bit) value += table.getBit(position++, k) << bit;
    // With w = 4, k = 31 has the windows 15 and 1. 15 exceeds 8, so it becomes -1 with a carry,
    // and 1 + 1 gives 2: 2 * 16 - 1 = 31.
    carry = value > radix / 2;
    digit = DigitFor(value - carry * radix);
  }
  return kMPOk;
}

int AddStoredPoint(const MPArithmeticTable& table, ECWorkContext& context, const uint8_t* stored,
                   bool isNegative) {
  ECPoint point;
  point.isFinite = true;
  TOOLKIT_TRY(table.fromOctets({stored, context.coordBytes}, point.x));
  TOOLKIT_TRY(table.fromOctets({stored + context.coordBytes, context.coordBytes}, point.y));
  // The negative of (x, y) is (x, p - y), so one stored point serves both signs.
  if (isNegative) TOOLKIT_TRY(table.sub(context.p, point.y, point.y));
  return table.pointAdd(context, point, true, context.product, table);
}

int ECMultiplyFixed(const MPArithmeticTable& table, ECWorkContext& context, const uint8_t* precomputed,
                    const ECCurveRecord& curve) {
  TableGeometry geometry;
  TOOLKIT_TRY(ECTableGeometry(precomputed, geometry));
  // The table ends with a single point for the final carry, so a longer scalar would index past
  // it.
  if (std::cmp_greater(table.bitLength(context.k), curve.fieldBits)) return kECTableUnfit;
  HostArray<SignedDigit> digits;
  TOOLKIT_TRY(ECRecodeSigned(table, context.k, geometry.windowBits, digits));

  const auto addAll = [&](SignedDigit::Times times) -> int {
    for (size_t position = 0; position < digits.size(); ++position) {
      const SignedDigit digit = digits[position];
      if (digit.times != times) continue;
      // With w = 4, position 3 and index 2 select point 3 * 5 + 2 = 17.
      const size_t number = position * geometry.pointsPerPosition + digit.index;
      TOOLKIT_TRY(AddStoredPoint(table, context, precomputed + 1 + number * 2 * context.coordBytes,
                                 digit.isNegative));
    }
    return kMPOk;
  };

  // The sum of the points that count twice is put aside, and added again at the end.
  ECPoint saved;
  context.product.isFinite = false;
  TOOLKIT_TRY(addAll(SignedDigit::kTwice));
  // saved starts at infinity and so becomes T, the sum of the first pass. The product keeps T
  // while the second pass adds S, and the last addition makes it T + S + T.
  TOOLKIT_TRY(table.pointAdd(context, context.product, false, saved, table));
  TOOLKIT_TRY(addAll(SignedDigit::kOnce));
  return table.pointAdd(context, saved, false, context.product, table);
}

// k = (3k - k) / 2, and taken bit by bit that difference has few digits other than 0.
int ECMultiplyVariable(const MPArithmeticTable& table, ECWorkContext& context) {
  const CryptoMPInt& k = context.k;
  CryptoMPInt triple;
  TOOLKIT_TRY(table.add(k, k, triple));
  TOOLKIT_TRY(table.addInto(k, triple));

  ECPoint& product = context.product;
  product.isFinite = false;
  // Stopping at bit 1 does the halving; bit 0 of the difference is 0, as k and 3k have the same
  // parity. For k = 7, 10101 minus 00111 gives the digits 1, 0, 0, -1, which is 8 - 1.
  for (int bit = table.bitLength(triple) - 1; bit >= 1; --bit) {
    TOOLKIT_TRY(table.pointDouble(context, product, table));
    const int digit = table.getBit(bit, triple) - table.getBit(bit, k);
    if (digit != 0)
      TOOLKIT_TRY(table.pointAdd(context, digit > 0 ? context.input : context.negated, true, product, table));
  }
  return kMPOk;
}

// `out` holds zeros.
int WriteRightAligned(const MPArithmeticTable& table, const CryptoMPInt& x, MutableBytes out) {
  // A 240-bit number in a 32-byte coordinate goes into the last 30 bytes, and the two before them
  // stay zero.
  const size_t size = DivideRoundingUp(table.bitLength(x), 8);
  uint32_t written;
  return table.toOctets(x, out.last(std::min(size, out.size())), written);
}

int Multiply(ECWorkContext& context, Bytes scalar, Bytes point, const uint8_t* precomputed,
             MutableBytes coordinates, const ECCurveRecord& curve) {
  const MPArithmeticTable& table = *curve.arithmetic;
  TableGeometry geometry;
  // Nothing is known of what follows an unknown header, so it is not even compared with the point.
  if (ECTableGeometry(precomputed, geometry) != kMPOk) precomputed = nullptr;

  int status = table.loadInputs(context, table, curve, scalar, point, precomputed);
  if (status == kMPOk) status = ECMultiplyFixed(table, context, precomputed, curve);
  // This status is a choice of method, not a failure. Whichever step answers it, the scalar and
  // the point must be loaded by then. A null table also ends up here.
  if (status == kECTableUnfit) status = ECMultiplyVariable(table, context);
  TOOLKIT_TRY(status);

  CryptoMPInt x, y;
  TOOLKIT_TRY(table.pointToAffine(context, context.product, x, y, table));
  TOOLKIT_TRY(WriteRightAligned(table, x, coordinates.first(context.coordBytes)));
  return WriteRightAligned(table, y, coordinates.last(context.coordBytes));
}

}  // namespace

int ECMultiplyPoint(Bytes scalar, Bytes point, const uint8_t* table, Output out, const ECCurveRecord& curve) {
  if (point.size() != curve.PointBytes()) return kResultBadData;
  if (out.capacity < point.size()) return kResultOutputTooSmall;
  out.length = static_cast<uint32_t>(point.size());
  out.data[0] = kUncompressedForm;
  const MutableBytes coordinates(out.data + 1, point.size() - 1);
  std::ranges::fill(coordinates, 0);
  // Either zero input gives infinity, which the zeroed coordinates already express. The format
  // byte is not part of the test.
  if (WithoutLeadingZeros(point.subspan(1)).empty() || WithoutLeadingZeros(scalar).empty()) return kResultOk;

  ECWorkContext* context = nullptr;
  TOOLKIT_TRY(curve.arithmetic->contextNew(context));
  // The status is held back so that the context is freed on failure too.
  const int status = Multiply(*context, scalar, point, table, coordinates, curve);
  curve.arithmetic->contextFree(context);
  return status;
}

}  // namespace Toolkit
