/*
 * Point arithmetic on curves y^2 = x^3 + ax + b over a prime field, for use in scalar
 * multiplication. ECLoadInputs fills a work context with the prime, the scalar and the point, and
 * picks the doubling formula that suits the coefficient `a`. Doubling and addition then work on
 * points (x / z^2, y / z^3) with coordinates in Montgomery form, which avoids inversions.
 * ECPointToAffine does the one inversion at the end and returns plain numbers. Operations are
 * called through a table of functions, and intermediate values share the six temporaries of the
 * context.
 */
#include "curves/arithmetic.h"

#include <algorithm>

namespace Toolkit {
namespace {

// Arithmetic on field elements, written result first. After a failure the remaining steps do nothing, so a
// formula needs to look at Status() only at its end or before it branches on a value.
class Field {
 public:
  using Element = CryptoMPInt;

  // Refers to the prime in the context but copies nPrime, so both must be set up before a Field is
  // made.
  Field(const ECWorkContext& context, const MPArithmeticTable& table)
      : m_p(context.p), m_nPrime(context.nPrime), m_table(table) {}

  int Status() const { return m_status; }

  void Copy(Element& r, const Element& a) { Run(m_table.copy, a, r); }
  void Add(Element& r, const Element& a, const Element& b) { Run(m_table.modAdd, a, b, m_p, r); }
  void Sub(Element& r, const Element& a, const Element& b) { Run(m_table.modSub, a, b, m_p, r); }
  void Mul(Element& r, const Element& a, const Element& b) { Run(m_table.montMul, a, b, m_p, m_nPrime, r); }
  void Square(Element& r, const Element& a) { Run(m_table.montSquare, a, m_p, m_nPrime, r); }
  void Double(Element& x) { Add(x, x, x); }

  // `r` may not be `a`.
  void Triple(Element& r, const Element& a) {
    // `r` holds 2a when the second addition reads `a` again, so with one object for both the
    // result would be 4a.
    Add(r, a, a);
    Add(r, r, a);
  }

  void Halve(Element& x) {
    // An odd x becomes even by adding the odd p, which doesn't change its value modulo p. With p =
    // 7, x = 3 becomes 10 and then 5, and twice 5 is 3 again.
    if (m_table.getBit(0, x)) Run(m_table.addInto, m_p, x);
    Run(m_table.shiftRightBits, 1, x);
  }

  // Into Montgomery form, from a big-endian number that must be below p.
  void Load(Element& r, Bytes octets) {
    Run(m_table.fromOctets, octets, r);
    Run(m_table.toMont, r, m_p, r);
  }

  // (x, y) = (point.x * z^2, point.y * z^3)
  void Scale(Element& x, Element& y, const ECPoint& point, const Element& z) {
    // `y` serves as the temporary for z^2, so x has to be computed before y moves on to z^3.
    // Neither result may share storage with an input that is still to be read.
    Square(y, z);
    Mul(x, point.x, y);
    Mul(y, y, z);
    Mul(y, y, point.y);
  }

 private:
  template <class... Arguments>
  void Run(auto operation, Arguments&&... arguments) {
    // Keeps the first error, since nothing runs after it to replace the status.
    if (m_status == kMPOk) m_status = operation(arguments...);
  }

  const Element& m_p;
  const Word m_nPrime;
  const MPArithmeticTable& m_table;
  int m_status = kMPOk;
};

// The variants may use the last two temporaries.

int ECDoubleAZero(ECWorkContext& context, const ECPoint& point, CryptoMPInt& m,
                  const MPArithmeticTable& table) {
  Field f(context, table);
  CryptoMPInt& square = context.temporaries[4];
  f.Square(square, point.x);
  f.Triple(m, square);
  return f.Status();
}

// m = 3x^2 + a z^4, where a null `a` stands for 1.
int AddQuarticTerm(ECWorkContext& context, const ECPoint& point, const CryptoMPInt* a, CryptoMPInt& m,
                   const MPArithmeticTable& table) {
  TOOLKIT_TRY(ECDoubleAZero(context, point, m, table));
  Field f(context, table);
  CryptoMPInt& term = context.temporaries[4];
  // The temporary is free again here: ECDoubleAZero has already put 3x^2 into m.
  f.Square(term, point.z);
  f.Square(term, term);
  if (a) f.Mul(term, term, *a);
  f.Add(m, m, term);
  return f.Status();
}

int ECDoubleAOne(ECWorkContext& context, const ECPoint& point, CryptoMPInt& m,
                 const MPArithmeticTable& table) {
  return AddQuarticTerm(context, point, nullptr, m, table);
}

int ECDoubleGeneral(ECWorkContext& context, const ECPoint& point, CryptoMPInt& m,
                    const MPArithmeticTable& table) {
  return AddQuarticTerm(context, point, &context.aMont, m, table);
}

// 3x^2 - 3z^4 = 3 (x - z^2) (x + z^2)
int ECDoubleAMinus3(ECWorkContext& context, const ECPoint& point, CryptoMPInt& m,
                    const MPArithmeticTable& table) {
  Field f(context, table);
  CryptoMPInt &sum = context.temporaries[4], &difference = context.temporaries[5];
  f.Square(sum, point.z);
  // `sum` still holds z^2 here and takes its final value only in the next step, so the difference
  // must come first. The product costs one squaring and one multiplication, against three
  // squarings and a multiplication in the general case.
  f.Sub(difference, point.x, sum);
  f.Add(sum, point.x, sum);
  f.Mul(sum, sum, difference);
  f.Triple(m, sum);
  return f.Status();
}

// Adds 3 to `a` from the last byte upwards and compares each byte with p. For 00 FE and 01 01, the
// last byte gives 0x101, so 01 matches and 1 is carried, which makes the first byte 01 as well.
// Arrays of different lengths count as no match, and a carry left at the end means no match
// either.
bool IsThreeBelow(Bytes a, Bytes p) {
  if (a.size() != p.size()) return false;
  unsigned carry = 3;
  for (size_t i = a.size(); i-- > 0; carry >>= 8) {
    carry += a[i];
    if (static_cast<uint8_t>(carry) != p[i]) return false;
  }
  return carry == 0;
}

// A table belongs to the point with which it begins, after its header byte.
int CheckFirstPoint(ECWorkContext& context, const MPArithmeticTable& table, const uint8_t* precomputed) {
  // The stored coordinates are compared as they are with the input, which is already in Montgomery
  // form, so a table must hold them in that form too. It needs at least 1 + 2 * coordBytes bytes.
  const uint8_t* next = precomputed + 1;
  CryptoMPInt& stored = context.temporaries[0];
  for (const CryptoMPInt* coordinate : {&context.input.x, &context.input.y}) {
    TOOLKIT_TRY(table.fromOctets({next, context.coordBytes}, stored));
    if (table.compare(stored, *coordinate) != 0) return kECTableUnfit;
    next += context.coordBytes;
  }
  return kMPOk;
}

}  // namespace

int ECContextNew(ECWorkContext*& context) {
  // A context that is already there is refused, as overwriting the pointer would leak it.
  if (context) return kResultInternalError;
  context = new ECWorkContext;
  return context ? kResultOk : kResultNoMemory;
}

// Sets the caller's pointer to null, so a second call deletes nothing and succeeds as well.
int ECContextFree(ECWorkContext*& context) {
  delete std::exchange(context, nullptr);
  return kResultOk;
}

int ECLoadInputs(ECWorkContext& context, const MPArithmeticTable& table, const ECCurveRecord& curve,
                 Bytes scalar, Bytes point, const uint8_t* precomputed) {
  const size_t size = context.coordBytes = curve.CoordinateBytes();
  TOOLKIT_TRY(table.fromOctets(BytesOf(curve.field), context.p));
  // Without a scalar, context.k stays as it was.
  if (!scalar.empty()) TOOLKIT_TRY(table.fromOctets(scalar, context.k));
  TOOLKIT_TRY(table.montSetup(context.p, context.nPrime));
  ECCoefficientKind kind;
  TOOLKIT_TRY(table.selectDoubling(BytesOf(curve.a), BytesOf(curve.field), kind, context.doubleM));

  constexpr uint8_t kOne[] = {1};
  ECPoint &input = context.input, &negated = context.negated;
  // Made only now because it copies nPrime, which montSetup has just computed.
  Field f(context, table);
  f.Load(context.one, kOne);
  // ECDoubleGeneral is the one variant that reads aMont, so for the other kinds it isn't loaded.
  if (kind == kECAGeneral) f.Load(context.aMont, BytesOf(curve.a));
  // The point is one leading byte, then x, then y, each as long as the field: with 32 bytes, x
  // starts at 1 and y at 33. The leading byte isn't examined here.
  f.Load(input.x, point.subspan(1, size));
  f.Load(input.y, point.subspan(1 + size, size));
  f.Copy(input.z, context.one);
  f.Copy(negated.x, input.x);
  // The Montgomery form of -y is p minus that of y, so no further conversion is needed.
  f.Sub(negated.y, context.p, input.y);
  f.Copy(negated.z, context.one);
  input.isFinite = negated.isFinite = true;
  TOOLKIT_TRY(f.Status());
  return precomputed ? CheckFirstPoint(context, table, precomputed) : kMPOk;
}

int ECSelectDoubling(Bytes a, Bytes p, ECCoefficientKind& kind, ECDoublingVariant& variant) {
  const auto choose = [&](ECCoefficientKind chosenKind, ECDoublingVariant chosenVariant) {
    kind = chosenKind;
    variant = chosenVariant;
    return kResultOk;
  };
  // Leading zeros are dropped so that 0 and 1 are recognised at any length. The test for p - 3
  // uses the full arrays and needs `a` to be as long as p.
  const Bytes digits = WithoutLeadingZeros(a);
  if (digits.empty()) return choose(kECAZero, ECDoubleAZero);
  if (digits.size() == 1 && digits[0] == 1) return choose(kECAOne, ECDoubleAOne);
  return IsThreeBelow(a, p) ? choose(kECAMinus3, ECDoubleAMinus3) : choose(kECAGeneral, ECDoubleGeneral);
}

int ECPointDouble(ECWorkContext& context, ECPoint& point, const MPArithmeticTable& table) {
  // A point with y = 0 is its own negative, so its double is the point at infinity. That point is
  // marked by isFinite alone, and doubling leaves it as it is.
  if (MPIsZero(point.y)) point.isFinite = false;
  if (!point.isFinite) return kMPOk;

  auto& [x, y, z, isFinite] = point;
  CryptoMPInt &m = context.temporaries[0], &s = context.temporaries[1], &t = context.temporaries[2];
  // Must come first, since it needs the old x and z, which are overwritten below.
  TOOLKIT_TRY(context.doubleM(context, point, m, table));
  Field f(context, table);
  // Computes z = 2yz while y still has its old value.
  f.Mul(z, y, z);
  f.Double(z);
  f.Square(t, y);
  f.Double(t);
  f.Mul(s, x, t);
  f.Double(s);  // 4xy^2
  f.Square(t, t);
  f.Double(t);  // 8y^4
  // x = m^2 - 2s, and then y = m (s - x) - 8y^4 with the new x.
  f.Square(x, m);
  f.Sub(x, x, s);
  f.Sub(x, x, s);
  f.Sub(y, s, x);
  f.Mul(y, y, m);
  f.Sub(y, y, t);
  return f.Status();
}

// Adds `addend` to `sum` in place. `zIsOne` promises that the addend's z is one, which saves
// multiplications, and its z isn't read then. Neither point may lie in the temporaries, as all six
// are used.
int ECPointAdd(ECWorkContext& context, const ECPoint& addend, bool zIsOne, ECPoint& sum,
               const MPArithmeticTable& table) {
  if (!addend.isFinite) return kMPOk;
  Field f(context, table);
  auto& [x, y, z, isFinite] = sum;
  if (!isFinite) {
    f.Copy(x, addend.x);
    f.Copy(y, addend.y);
    f.Copy(z, zIsOne ? context.one : addend.z);
    isFinite = true;
    return f.Status();
  }

  // Both points over a common denominator, and their differences.
  auto& [u0, s0, u1, s1, w, r] = context.temporaries;
  if (zIsOne) {
    f.Copy(u0, x);
    f.Copy(s0, y);
  } else {
    f.Scale(u0, s0, sum, addend.z);
  }
  f.Scale(u1, s1, addend, z);
  f.Sub(w, u1, u0);
  f.Sub(r, s1, s0);
  // The zero tests below decide on computed values, which mean nothing after a failure.
  TOOLKIT_TRY(f.Status());
  // Equal x coordinates would make the new z zero, so the formula can't be used. If y is equal
  // too, the point is doubled; otherwise the sum is infinite, and the doubling returns at once.
  if (MPIsZero(w)) {
    isFinite = MPIsZero(r);  // The same point, or else its negative.
    return table.pointDouble(context, sum, table);
  }

  f.Mul(z, z, w);
  if (!zIsOne) f.Mul(z, z, addend.z);
  // New names for temporaries whose old values are used up one by one. Both sums must be formed
  // before wSquared overwrites u1.
  CryptoMPInt &t = u0, &m = s0, &wSquared = u1;
  f.Add(t, u0, u1);
  f.Add(m, s0, s1);
  f.Square(wSquared, w);
  f.Mul(t, t, wSquared);
  f.Mul(m, m, wSquared);
  f.Mul(m, m, w);

  // x = r^2 - t, and y = ((t - 2x) r - m) / 2.
  f.Square(x, r);
  f.Sub(x, x, t);
  f.Sub(y, t, x);
  f.Sub(y, y, x);
  f.Mul(y, y, r);
  f.Sub(y, y, m);
  f.Halve(y);
  return f.Status();
}

int ECPointToAffine(ECWorkContext& context, const ECPoint& point, CryptoMPInt& x, CryptoMPInt& y,
                    const MPArithmeticTable& table) {
  // Infinity has no affine coordinates and is returned as (0, 0).
  if (!point.isFinite) {
    TOOLKIT_TRY(MPSetWord(0, x));
    return MPSetWord(0, y);
  }
  // The Montgomery square of the plain inverse carries a factor 1 / R, which takes the coordinates out of the
  // form.
  const CryptoMPInt& p = context.p;
  CryptoMPInt &inverse = context.temporaries[0], &factor = context.temporaries[1];
  TOOLKIT_TRY(table.fromMont(point.z, p, context.nPrime, factor));
  TOOLKIT_TRY(table.modInverse(factor, p, inverse));
  TOOLKIT_TRY(table.montSquare(inverse, p, context.nPrime, factor));
  // The point's x carries a factor R and the inverse square a factor 1 / R, so an ordinary product
  // gives the plain x / z^2.
  TOOLKIT_TRY(table.modMul(point.x, factor, p, x));
  // One more plain inverse makes this z^-3 / R, which does the same for y.
  TOOLKIT_TRY(table.modMul(factor, inverse, p, factor));
  return table.modMul(point.y, factor, p, y);
}

}  // namespace Toolkit
