/*
 * Compares the toolkit's named curves and point products with libcrypto, which serves as the
 * oracle. OracleCurve wraps a libcrypto group and encodes points in the toolkit's layout, so
 * results can be compared byte for byte. For the four curves that libcrypto lacks,
 * NormalBasisField and BinaryCurve do the arithmetic here and check the generators against their
 * curve equations and orders. The products under test go through Multiply, which calls the
 * function held in the curve record. FixedBase runs the same comparison with precomputed tables.
 */
#include "curves/curves.h"

#include <openssl/ec.h>
#include <openssl/objects.h>

#include <optional>

#include "curves/arithmetic.h"
#include "toolkit/oracle.h"

using namespace Toolkit;

namespace {

using Curves = WatchedHeap;

// In the order of their ids, as the oracle calls them. It lacks the four over a normal basis.
constexpr const char* kNames[] = {"c2pnb163v1", "c2pnb163v2", "c2pnb163v3", "c2pnb176v1", "c2tnb191v1",
                                  "c2tnb191v2", "c2tnb191v3", nullptr,      nullptr,      "c2pnb208w1",
                                  "c2tnb239v1", "c2tnb239v2", "c2tnb239v3", nullptr,      nullptr,
                                  "c2pnb272w1", "c2pnb304w1", "c2tnb359v1", "c2pnb368w1", "c2tnb431r1",
                                  "prime192v1", "prime192v2", "prime192v3", "prime239v1", "prime239v2",
                                  "prime239v3", "prime256v1", "secp224r1",  "secp384r1"};
// Entry 20 of kNames, as 4096 + 20 = 4116. The prime curves run from here to the end, and they are
// the ones with a multiply function.
constexpr uint32_t kPrime192v1 = 4116;

Number NumberOf(const CryptoItem& item) { return Number(DataOf(item)); }

class OracleCurve {
 public:
  // Turns the short name into libcrypto's numeric id first, so the spelling in kNames has to be
  // libcrypto's own.
  explicit OracleCurve(const char* name) : OracleCurve(EC_GROUP_new_by_curve_name(OBJ_sn2nid(name))) {}
  OracleCurve(const Number& p, const Number& a, const Number& b)
      : OracleCurve(EC_GROUP_new_curve_GFp(p.Get(), a.Get(), b.Get(), nullptr)) {}

  const EC_GROUP* Group() const { return m_group.get(); }
  // Rounds up to whole bytes: 239 bits take 30 bytes, and the 5 bits of the tiny field take one.
  size_t CoordinateBytes() const { return (EC_GROUP_get_degree(Group()) + 7) / 8; }
  Data Generator(point_conversion_form_t form) const {
    return Encode(EC_GROUP_get0_generator(Group()), form);
  }

  // The encoded point has to be finite and on the curve, since libcrypto checks that while
  // decoding. Infinity as Encode writes it is therefore no valid input, though it can be the
  // result.
  Data Times(const Number& scalar, const Data& encoded) const {
    const std::shared_ptr<EC_POINT> point(EC_POINT_new(Group()), EC_POINT_free);
    EXPECT_TRUE(EC_POINT_oct2point(Group(), point.get(), encoded.data(), encoded.size(), nullptr));
    EXPECT_TRUE(EC_POINT_mul(Group(), point.get(), nullptr, point.get(), scalar.Get(), nullptr));
    return Encode(point.get(), POINT_CONVERSION_UNCOMPRESSED);
  }

  Number field, a, b;

 private:
  // Takes ownership of the group and reads the parameters back from it, so both public
  // constructors fill the three numbers alike. Over a binary field, the field number holds the
  // reduction polynomial, one bit for each term.
  explicit OracleCurve(EC_GROUP* group) : m_group(group, EC_GROUP_free) {
    EC_GROUP_get_curve(group, field.Get(), a.Get(), b.Get(), nullptr);
  }

  Data Encode(const EC_POINT* point, point_conversion_form_t form) const {
    // Starts with the toolkit's form of infinity, a 4 followed by zero coordinates. libcrypto
    // would write infinity as a single zero byte, so that case skips its encoder. For a finite
    // point the encoder overwrites the whole buffer, including the first byte, which becomes 6 or
    // 7 in the hybrid form.
    Data encoded = Data{4} + Data(2 * CoordinateBytes());
    if (!EC_POINT_is_at_infinity(Group(), point)) {
      EC_POINT_point2oct(Group(), point, form, encoded.data(), encoded.size(), nullptr);
    }
    return encoded;
  }

  std::shared_ptr<EC_GROUP> m_group;
};

// The default capacity holds the longest point in use: on the 384-bit curve that is 1 + 2 * 48 =
// 97 bytes. An empty table is passed as a null pointer, which means a product without
// precomputation.
Result Multiply(const ECCurveRecord& curve, const Number& scalar, const Data& point, const Data& table = {},
                uint32_t capacity = 100) {
  return Capture(capacity, [&](uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
    return curve.multiply(scalar.Octets(2), point, table.empty() ? nullptr : table.data(),
                          {out, *outLen, maxOut}, curve);
  });
}

TEST_F(Curves, NamedCurvesHaveThePublishedValues) {
  ECParameters curve;
  // The ids just below and just above the range have to be refused.
  EXPECT_EQ(ECLookupNamedCurve(4095, curve), 1);
  EXPECT_EQ(ECLookupNamedCurve(4125, curve), 1);
  for (uint32_t id = 4096; id <= 4124; ++id) {
    SCOPED_TRACE(id);
    ASSERT_EQ(ECLookupNamedCurve(id, curve), 0);
    EXPECT_EQ(curve.generator.length, curve.PointBytes());
    // Ids up to 4122, which is prime256v1, count as X9.62 curves; the two secp curves after it do
    // not. The flag also decides the generator's expected form further down.
    EXPECT_EQ(curve.isX962, id < 4123);
    EXPECT_EQ(ECMakeCurveRecord(id).multiply != nullptr, id >= kPrime192v1);
    if (!kNames[id - 4096]) {
      EXPECT_EQ(curve.fieldType, kECNormalBasisField);
      // A normal basis has no reduction polynomial to give, so the field item holds the degree as
      // a four-byte number.
      EXPECT_EQ(DataOf(curve.field), Number(curve.fieldBits).Octets(4));
      // By Hasse's theorem the number of points is close to the size of the field.
      const Number excess =
          NumberOf(curve.order) * NumberOf(curve.cofactor) - (Number(1) << curve.fieldBits) - 1;
      // The theorem says |N - (q + 1)| <= 2 sqrt(q) for N points over a field of q elements.
      // Squaring both sides gives excess^2 <= 4q, which needs neither a root nor the sign of the
      // excess.
      EXPECT_LE(excess * excess, Number(4) << curve.fieldBits);
      continue;
    }
    const OracleCurve oracle(kNames[id - 4096]);
    EXPECT_EQ(curve.fieldType, id >= kPrime192v1 ? kECPrimeField : kECPolynomialBasisField);
    EXPECT_EQ(static_cast<int>(curve.fieldBits), EC_GROUP_get_degree(oracle.Group()));
    // This holds for both field types, because libcrypto also gives a binary field's polynomial as
    // a number.
    EXPECT_EQ(NumberOf(curve.field), oracle.field);
    EXPECT_EQ(NumberOf(curve.a), oracle.a);
    EXPECT_EQ(NumberOf(curve.b), oracle.b);
    EXPECT_EQ(DataOf(curve.generator),
              oracle.Generator(curve.isX962 ? POINT_CONVERSION_HYBRID : POINT_CONVERSION_UNCOMPRESSED));
    EXPECT_EQ(BN_cmp(NumberOf(curve.order).Get(), EC_GROUP_get0_order(oracle.Group())), 0);
    EXPECT_EQ(BN_cmp(NumberOf(curve.cofactor).Get(), EC_GROUP_get0_cofactor(oracle.Group())), 0);
  }
}

// GF(2^m) in a type II optimal normal basis, as the four curves that libcrypto lacks use it. The basis is
// beta^(2^i) for i = 0 .. m-1, with beta = g + 1/g for a primitive (2m+1)-th root of unity g. Then beta is a
// root of 1 + D_1 + ... + D_m, where D_1 = x, D_2 = x^2 and D_(k+1) = x D_k + D_(k-1), so the arithmetic
// can be done with polynomials modulo that one. Such a basis is its own dual: coordinate i of e is
// Tr(e beta^(2^i)). A coordinate string begins with coordinate 0 at its most significant end.
class NormalBasisField {
 public:
  using Element = Number;

  explicit NormalBasisField(int degree) : m_degree(degree) {
    // Bit i of a number stands for x^i, so these are D_0 = 0 and D_1 = x. The loop then makes D_2
    // = 4 and D_3 = 8 + 2 = 10. The running sum goes 3, 7, 13, so degree 3 gets the modulus x^3 +
    // x^2 + 1.
    Number before = 0, last = 2;
    m_modulus = Sum(1, last);
    for (int k = 1; k < degree; ++k) {
      before = Sum(last << 1, before);
      std::swap(before, last);
      m_modulus = Sum(m_modulus, last);
    }
    // Squares beta = x again and again, which gives the basis in order. Product reduces by
    // m_modulus, so the modulus has to be finished before this loop.
    Number power = 2;
    for (int i = 0; i < degree; ++i, power = Product(power, power)) m_basis.push_back(power);
  }

  Element FromCoordinates(const Data& bigEndian) const {
    // Coordinate i is bit m - 1 - i when counted from the low end. Padding bits above the m
    // coordinates are thus never looked at. With m = 3, the string 100 gives beta itself.
    const Number coordinates(bigEndian);
    Element sum = 0;
    for (int i = 0; i < m_degree; ++i) {
      if (BN_is_bit_set(coordinates.Get(), m_degree - 1 - i)) sum = Sum(sum, m_basis[i]);
    }
    return sum;
  }

  int LastCoordinate(const Element& e) const {
    // By the duality above, the last coordinate is the trace of e times the last basis element.
    // The trace is the sum of the m successive squares t, t^2, t^4 and so on. It is always 0 or 1,
    // so no conversion back to coordinates is needed.
    Element term = Product(e, m_basis.back()), trace = 0;
    for (int i = 0; i < m_degree; ++i, term = Product(term, term)) trace = Sum(trace, term);
    return BN_is_one(trace.Get()) ? 1 : 0;
  }

  // Addition is an exclusive or of the bits, so it needs no modulus and serves as subtraction too.
  static Element Sum(const Element& a, const Element& b) { return Compute(BN_GF2m_add, a, b); }
  Element Product(const Element& a, const Element& b) const {
    return Compute(BN_GF2m_mod_mul, a, b, m_modulus, m_context.get());
  }
  // libcrypto divides only modulo polynomials of at most five terms, so this finds the inverse of b by
  // Euclid's algorithm.
  Element Quotient(const Element& a, const Element& b) const {
    // Throughout, u = inverse * b and v = other * b modulo m_modulus, so inverse is the answer
    // once u is 1. For b = x modulo x^2 + x + 1, that is 2 modulo 7, u goes 7, 3, 1 and inverse
    // ends as 3: x(x + 1) = 1. b must not be zero, as u would then never reach 1. Add and Double
    // both settle that case before they divide.
    Element u = b, v = m_modulus, inverse = 1, other = 0;
    while (!BN_is_one(u.Get())) {
      int shift = u.Bits() - v.Bits();
      if (shift < 0) {
        // Both pairs have to change places together, or the relation between u and inverse is
        // lost.
        std::swap(u, v);
        std::swap(inverse, other);
        shift = -shift;
      }
      // The shift lines up the leading terms, so they cancel and u gets shorter.
      u = Sum(u, v << shift);
      inverse = Sum(inverse, other << shift);
    }
    return Product(a, inverse);
  }

 private:
  // Gives the libcrypto calls one form: the result comes first, then the arguments as raw
  // pointers. A failed call fails the test but still returns a number.
  template <class Function, class... Arguments>
  static Element Compute(Function function, const Arguments&... arguments) {
    Element result;
    EXPECT_TRUE(function(result.Get(), Unwrap(arguments)...));
    return result;
  }
  static BIGNUM* Unwrap(const Number& number) { return number.Get(); }
  static BN_CTX* Unwrap(BN_CTX* context) { return context; }

  int m_degree;
  Number m_modulus;
  std::vector<Element> m_basis;
  // Set before the constructor's body runs, which already needs it for Product. Copies of the
  // field share this scratch context.
  std::shared_ptr<BN_CTX> m_context{BN_CTX_new(), BN_CTX_free};
};

// The affine points of y^2 + xy = x^3 + a x^2 + b; nullopt is the point at infinity.
class BinaryCurve {
 public:
  using Element = NormalBasisField::Element;
  using Point = std::optional<std::pair<Element, Element>>;

  BinaryCurve(const NormalBasisField& field, Element a, Element b) : m_f(field), m_a(a), m_b(b) {}

  // Takes finite points only, since it reads the coordinates without a check. Both sides are fully
  // reduced, so equal elements are equal numbers.
  bool Contains(const Point& point) const {
    const auto& [x, y] = *point;
    const Element xx = m_f.Product(x, x);
    return m_f.Sum(m_f.Product(y, y), m_f.Product(x, y)) ==
           m_f.Sum(m_f.Sum(m_f.Product(xx, x), m_f.Product(m_a, xx)), m_b);
  }

  Point Add(const Point& p, const Point& q) const {
    if (!p) return q;
    if (!q) return p;
    const auto& [x1, y1] = *p;
    const auto& [x2, y2] = *q;
    // With the same x, the points are either equal or opposite. Opposite points add up to
    // infinity, and equal ones need the tangent, because the chord's slope would divide by zero.
    if (x1 == x2) return y1 == y2 ? Double(p) : Point();
    const Element slope = m_f.Quotient(NormalBasisField::Sum(y1, y2), NormalBasisField::Sum(x1, x2));
    // The chord formulas in characteristic two: x3 = s^2 + s + x1 + x2 + a and y3 = s(x1 + x3) +
    // x3 + y1.
    const Element x3 = Sum({m_f.Product(slope, slope), slope, x1, x2, m_a});
    return std::pair(x3, Sum({m_f.Product(slope, NormalBasisField::Sum(x1, x3)), x3, y1}));
  }

  Point Double(const Point& p) const {
    // The opposite of (x, y) is (x, x + y), so a point with x = 0 is its own opposite and doubles
    // to infinity. This also keeps zero out of the division below.
    if (!p || BN_is_zero(p->first.Get())) return {};
    const auto& [x, y] = *p;
    const Element slope = NormalBasisField::Sum(x, m_f.Quotient(y, x));
    const Element x3 = Sum({m_f.Product(slope, slope), slope, m_a});
    return std::pair(x3, NormalBasisField::Sum(m_f.Product(x, x), m_f.Product(Sum({slope, 1}), x3)));
  }

  // Doubles and adds from the top bit down. For k = 6, binary 110, the product goes p, 3p, 6p. For
  // k = 0 the loop does not run and infinity remains.
  Point Times(const Number& k, const Point& p) const {
    Point product;
    for (int bit = k.Bits() - 1; bit >= 0; --bit) {
      product = Double(product);
      if (BN_is_bit_set(k.Get(), bit)) product = Add(product, p);
    }
    return product;
  }

 private:
  static Element Sum(std::initializer_list<Element> terms) {
    Element sum = 0;
    for (const Element& term : terms) sum = NormalBasisField::Sum(sum, term);
    return sum;
  }

  // A reference, so the field has to outlive the curve.
  const NormalBasisField& m_f;
  Element m_a, m_b;
};

// The generator of the last one, as published, has six times the order n.
TEST_F(Curves, NormalBasisGeneratorsLieOnTheirCurvesWithTheirOrder) {
  // Each id comes with the multiple of n that takes the generator to infinity.
  for (const auto& [id, multiple] : {std::pair(4103, 1), {4104, 1}, {4109, 1}, {4110, 6}}) {
    SCOPED_TRACE(id);
    ECParameters curve;
    ASSERT_EQ(ECLookupNamedCurve(id, curve), 0);
    const NormalBasisField field(static_cast<int>(curve.fieldBits));
    const BinaryCurve oracle(field, field.FromCoordinates(DataOf(curve.a)),
                             field.FromCoordinates(DataOf(curve.b)));
    const Data generator = DataOf(curve.generator);
    // The generator is one form byte, then x, then y, each coordinate of this size.
    const size_t size = curve.CoordinateBytes();
    const BinaryCurve::Point g = std::pair(field.FromCoordinates(Slice(generator, 1, size)),
                                           field.FromCoordinates(Slice(generator, 1 + size, size)));
    EXPECT_TRUE(oracle.Contains(g));
    // The hybrid form's low bit is the last coordinate of y / x.
    EXPECT_EQ(generator[0], 6 + field.LastCoordinate(field.Quotient(g->second, g->first)));

    const Number n = NumberOf(curve.order);
    EXPECT_EQ(oracle.Times(n * multiple, g), std::nullopt);
    // An order that divides 6n but neither 3n nor 2n must contain the whole factor 6. For a
    // multiple of 1 neither divisor applies, so this loop checks nothing.
    for (const int divisor : {2, 3}) {
      if (multiple % divisor == 0) {
        EXPECT_NE(oracle.Times(n * (multiple / divisor), g), std::nullopt)
            << "the order divides n * " << multiple / divisor;
      }
    }
  }
}

TEST_F(Curves, ProductsAgreeWithTheOracleOnEveryPrimeCurve) {
  for (uint32_t id = kPrime192v1; id <= kECLastNamedCurve; ++id) {
    const ECCurveRecord curve = ECMakeCurveRecord(id);
    const OracleCurve oracle(kNames[id - 4096]);
    const Data point = DataOf(curve.generator);
    const Number n = NumberOf(curve.order);
    // Each has a = p - 3.
    ECCoefficientKind kind;
    ECDoublingVariant variant;
    ECSelectDoubling(BytesOf(curve.a), BytesOf(curve.field), kind, variant);
    EXPECT_EQ(kind, kECAMinus3) << id;
    // Zero and n both have to give infinity. The random scalar may be nine bits wider than the
    // field, so multiply cannot count on a scalar below the order.
    for (const Number& k :
         {Number(0), Number(1), Number(2), Number(3), n, Number::Random(curve.fieldBits + 9)}) {
      ASSERT_EQ(Multiply(curve, k, point), Gives(oracle.Times(k, point)))
          << id << ": " << testing::PrintToString(k);
    }
  }
}

// So small a group makes every special case come up: equal points, opposite ones, and points with y = 0.
TEST_F(Curves, EveryDoublingVariantAgreesWithTheOracleOnATinyField) {
  // The coefficient 28 below is 31 - 3, which selects the minus-three case.
  const Data p = {31};
  for (const auto& [a, expectedKind] :
       {std::pair(0, kECAZero), {1, kECAOne}, {28, kECAMinus3}, {5, kECAGeneral}}) {
    const Data coefficient = Number(a).Octets(1);
    ECCoefficientKind kind;
    ECDoublingVariant variant;
    ECSelectDoubling(coefficient, p, kind, variant);
    EXPECT_EQ(kind, expectedKind);

    // The equation at x = 4, y = 0 asks for 64 + 4a + b = 0 modulo 31. For a = 0 that gives b =
    // 29, and 64 + 29 = 93 = 3 * 31.
    const int b = 31 - (64 + 4 * a) % 31;  // Puts (4, 0) on the curve.
    const OracleCurve oracle(31, a, b);
    // The record gets no b, and the products still have to agree: the formulas for adding and
    // doubling do not use it.
    const ECCurveRecord curve = ECMakeCurveRecord(0, {kECPrimeField, 5, ItemFor(p), ItemFor(coefficient)});
    EXPECT_EQ(curve.id, 12203u);
    for (uint8_t x = 0; x < 31; ++x) {
      // The other half of the y values are the opposites 31 - y of these.
      for (uint8_t y = 0; y < 16; ++y) {
        if ((x * x * x + a * x + b - y * y) % 31 != 0) continue;
        // By Hasse's theorem such a curve has at most 31 + 1 + 11 = 43 points, so 44 multiples
        // take each point through infinity and round again.
        for (int k = 1; k < 45; ++k)
          ASSERT_EQ(Multiply(curve, k, {4, x, y}), Gives(oracle.Times(k, {4, x, y})));
      }
    }
  }
}

TEST_F(Curves, BadInputsAndShortagesAreReported) {
  const ECCurveRecord curve = ECMakeCurveRecord(kPrime192v1);
  const Data point = DataOf(curve.generator), infinity = Data{4} + Data(48);
  // The slice drops the form byte, which leaves 48 bytes instead of 49.
  EXPECT_EQ(Multiply(curve, 5, Slice(point, 1, 48)).status, 5);
  // One byte less than the result needs.
  EXPECT_EQ(Multiply(curve, 5, point, {}, 48).status, 10);
  EXPECT_EQ(Multiply(curve, 5, Data(49, 0xFF)).status, 264);
  EXPECT_EQ(Multiply(curve, 5, infinity), Gives(infinity));
  ExpectSurvivesEveryShortage({16, 256}, [&] { return Multiply(curve, 7, point).status; });

  ECWorkContext* context = nullptr;
  EXPECT_EQ(ECContextNew(context), 0);
  // A pointer that already holds a context is refused, so the first one is not lost.
  EXPECT_EQ(ECContextNew(context), 2);
  ECContextFree(context);
  EXPECT_EQ(context, nullptr);
}

class FixedBase : public WatchedHeap, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  Data BuildTable() const {
    // The first byte is 2^width. Then, for each window position, come the first pointsPerPosition
    // values times 2^shift, and one closing point. Width 4 with 5 points has 48 positions, so 48 *
    // 5 + 1 = 241 points and 1 + 241 * 48 = 11569 bytes.
    const auto [width, pointsPerPosition] = GetParam();
    // The numbers up to 31 whose power of two has an even exponent. Each number left out is twice
    // one that is listed: 6 = 2 * 3 and 24 = 2 * 12.
    const int values[] = {1, 3, 4, 5, 7, 9, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 25, 27, 28, 29, 31};
    Data table = {static_cast<uint8_t>(1 << width)};
    const auto append = [&](const Number& multiple) {
      const Data point = m_oracle.Times(multiple, m_generator);
      // Offsets 1 and 25 are where x and y start. Each coordinate is stored in Montgomery form, as
      // its value times 2^192 modulo p.
      for (const size_t offset : {1, 25}) {
        table = std::move(table) + ((Number(Slice(point, offset, 24)) << 192) % m_oracle.field).Octets(24);
      }
    };
    int shift = 0;
    for (; shift < 192; shift += width) {
      for (int i = 0; i < pointsPerPosition; ++i) append(Number(values[i]) << shift);
    }
    // The shift is now the first one at or above 192: it is 195 for width 5 and 192 for the other
    // widths.
    append(Number(1) << shift);
    table.shrink_to_fit();
    return table;
  }

  void ExpectProduct(const ECCurveRecord& curve, const Number& k, const Data& point,
                     const Data& table) const {
    EXPECT_EQ(Multiply(curve, k, point, table), Gives(m_oracle.Times(k, point))) << testing::PrintToString(k);
  }

  // The order of these members matters, because m_generator is initialised from m_curve.
  const ECCurveRecord m_curve = ECMakeCurveRecord(kPrime192v1);
  const OracleCurve m_oracle{"prime192v1"};
  const Data m_generator = DataOf(m_curve.generator);
};

TEST_P(FixedBase, ATableSparesTheDoublingsAndIsPassedOverWhenItDoesNotFit) {
  const Data table = BuildTable();

  MPArithmeticTable withoutDoubling;
  // Doubling a finite point now fails, while doubling infinity still succeeds. A right product
  // therefore proves that the table was used and that no finite point was doubled.
  withoutDoubling.pointDouble = [](ECWorkContext&, ECPoint& point, const MPArithmeticTable&) {
    return point.isFinite ? -1 : 0;
  };
  ECCurveRecord strict = m_curve;
  strict.arithmetic = &withoutDoubling;
  for (const Number& k :
       {Number::AllOnes(192), Number::Random(192), Number::Random(190), Number::Random(70)}) {
    ExpectProduct(strict, k, m_generator, table);
  }

  // Runs through each six-bit digit and on into the second position of the widest table, which
  // starts at 64.
  for (int k = 1; k <= 65; ++k) ExpectProduct(m_curve, k, m_generator, table);
  ExpectProduct(m_curve, NumberOf(m_curve.order), m_generator, table);
  // From here on the table does not fit: the scalar is too long, the point is not the table's
  // base, or the table is a lone byte. The product has to come out right all the same.
  ExpectProduct(m_curve, Number::AllOnes(200), m_generator, table);
  ExpectProduct(m_curve, 12345, m_oracle.Times(2, m_generator), table);
  ExpectProduct(m_curve, 12345, m_generator, {8});
  ExpectSurvivesEveryShortage({16, 256}, [&] { return Multiply(m_curve, 0x1B6, m_generator, table).status; });
}

// The second number must not exceed the 21 values that BuildTable lists.
INSTANTIATE_TEST_SUITE_P(Widths, FixedBase,
                         testing::Values(std::pair(2, 2), std::pair(4, 5), std::pair(5, 11),
                                         std::pair(6, 21)));

}  // namespace
