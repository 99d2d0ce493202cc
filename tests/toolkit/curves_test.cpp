#include "curves/curves.h"

#include <openssl/ec.h>
#include <openssl/objects.h>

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
constexpr uint32_t kPrime192v1 = 4116;

Number NumberOf(const CryptoItem& item) { return Number(DataOf(item)); }

class OracleCurve {
 public:
  explicit OracleCurve(const char* name) : OracleCurve(EC_GROUP_new_by_curve_name(OBJ_sn2nid(name))) {}
  OracleCurve(const Number& p, const Number& a, const Number& b)
      : OracleCurve(EC_GROUP_new_curve_GFp(p.Get(), a.Get(), b.Get(), nullptr)) {}

  const EC_GROUP* Group() const { return m_group.get(); }
  size_t CoordinateBytes() const { return (EC_GROUP_get_degree(Group()) + 7) / 8; }
  Data Generator(point_conversion_form_t form) const {
    return Encode(EC_GROUP_get0_generator(Group()), form);
  }

  Data Times(const Number& scalar, const Data& encoded) const {
    const std::shared_ptr<EC_POINT> point(EC_POINT_new(Group()), EC_POINT_free);
    EXPECT_TRUE(EC_POINT_oct2point(Group(), point.get(), encoded.data(), encoded.size(), nullptr));
    EXPECT_TRUE(EC_POINT_mul(Group(), point.get(), nullptr, point.get(), scalar.Get(), nullptr));
    return Encode(point.get(), POINT_CONVERSION_UNCOMPRESSED);
  }

  Number field, a, b;

 private:
  explicit OracleCurve(EC_GROUP* group) : m_group(group, EC_GROUP_free) {
    EC_GROUP_get_curve(group, field.Get(), a.Get(), b.Get(), nullptr);
  }

  Data Encode(const EC_POINT* point, point_conversion_form_t form) const {
    Data encoded = Data{4} + Data(2 * CoordinateBytes());
    if (!EC_POINT_is_at_infinity(Group(), point)) {
      EC_POINT_point2oct(Group(), point, form, encoded.data(), encoded.size(), nullptr);
    }
    return encoded;
  }

  std::shared_ptr<EC_GROUP> m_group;
};

Result Multiply(const ECCurveRecord& curve, const Number& scalar, const Data& point, const Data& table = {},
                uint32_t capacity = 100) {
  return Capture(capacity, [&](uint8_t* out, uint32_t* outLen, uint32_t maxOut) {
    return curve.multiply(scalar.Octets(2), point, table.empty() ? nullptr : table.data(),
                          {out, *outLen, maxOut}, curve);
  });
}

TEST_F(Curves, NamedCurvesHaveThePublishedValues) {
  ECParameters curve;
  EXPECT_EQ(ECLookupNamedCurve(4095, curve), 1);
  EXPECT_EQ(ECLookupNamedCurve(4125, curve), 1);
  for (uint32_t id = 4096; id <= 4124; ++id) {
    SCOPED_TRACE(id);
    ASSERT_EQ(ECLookupNamedCurve(id, curve), 0);
    EXPECT_EQ(curve.generator.length, curve.PointBytes());
    EXPECT_EQ(curve.isX962, id < 4123);
    EXPECT_EQ(ECMakeCurveRecord(id).multiply != nullptr, id >= kPrime192v1);
    if (!kNames[id - 4096]) {
      EXPECT_EQ(curve.fieldType, kECNormalBasisField);
      EXPECT_EQ(DataOf(curve.field), Number(curve.fieldBits).Octets(4));
      // By Hasse's theorem the number of points is close to the size of the field.
      const Number excess =
          NumberOf(curve.order) * NumberOf(curve.cofactor) - (Number(1) << curve.fieldBits) - 1;
      EXPECT_LE(excess * excess, Number(4) << curve.fieldBits);
      continue;
    }
    const OracleCurve oracle(kNames[id - 4096]);
    EXPECT_EQ(curve.fieldType, id >= kPrime192v1 ? kECPrimeField : kECPolynomialBasisField);
    EXPECT_EQ(static_cast<int>(curve.fieldBits), EC_GROUP_get_degree(oracle.Group()));
    EXPECT_EQ(NumberOf(curve.field), oracle.field);
    EXPECT_EQ(NumberOf(curve.a), oracle.a);
    EXPECT_EQ(NumberOf(curve.b), oracle.b);
    EXPECT_EQ(DataOf(curve.generator),
              oracle.Generator(curve.isX962 ? POINT_CONVERSION_HYBRID : POINT_CONVERSION_UNCOMPRESSED));
    EXPECT_EQ(BN_cmp(NumberOf(curve.order).Get(), EC_GROUP_get0_order(oracle.Group())), 0);
    EXPECT_EQ(BN_cmp(NumberOf(curve.cofactor).Get(), EC_GROUP_get0_cofactor(oracle.Group())), 0);
  }
}

TEST_F(Curves, ProductsAgreeWithTheOracleOnEveryPrimeCurve) {
  for (uint32_t id = kPrime192v1; id <= kECLastNamedCurve; ++id) {
    const ECCurveRecord curve = ECMakeCurveRecord(id);
    const OracleCurve oracle(kNames[id - 4096]);
    const Data point = DataOf(curve.generator);
    const Number n = NumberOf(curve.order);
    for (const Number& k :
         {Number(0), Number(1), Number(2), Number(3), n, Number::Random(curve.fieldBits + 9)}) {
      ASSERT_EQ(Multiply(curve, k, point), Gives(oracle.Times(k, point)))
          << id << ": " << testing::PrintToString(k);
    }
  }
}

// So small a group makes every special case come up: equal points, opposite ones, and points with y = 0.
TEST_F(Curves, EveryDoublingVariantAgreesWithTheOracleOnATinyField) {
  const Data p = {31};
  for (const auto& [a, expectedKind] :
       {std::pair(0, kECAZero), {1, kECAOne}, {28, kECAMinus3}, {5, kECAGeneral}}) {
    const Data coefficient = Number(a).Octets(1);
    ECCoefficientKind kind;
    ECDoublingVariant variant;
    ECSelectDoubling(coefficient, p, kind, variant);
    EXPECT_EQ(kind, expectedKind);

    const int b = 31 - (64 + 4 * a) % 31;  // Puts (4, 0) on the curve.
    const OracleCurve oracle(31, a, b);
    const ECCurveRecord curve = ECMakeCurveRecord(0, {kECPrimeField, 5, ItemFor(p), ItemFor(coefficient)});
    EXPECT_EQ(curve.id, 12203u);
    for (uint8_t x = 0; x < 31; ++x) {
      for (uint8_t y = 0; y < 16; ++y) {
        if ((x * x * x + a * x + b - y * y) % 31 != 0) continue;
        for (int k = 1; k < 45; ++k)
          ASSERT_EQ(Multiply(curve, k, {4, x, y}), Gives(oracle.Times(k, {4, x, y})));
      }
    }
  }
}

TEST_F(Curves, BadInputsAndShortagesAreReported) {
  const ECCurveRecord curve = ECMakeCurveRecord(kPrime192v1);
  const Data point = DataOf(curve.generator), infinity = Data{4} + Data(48);
  EXPECT_EQ(Multiply(curve, 5, Slice(point, 1, 48)).status, 5);
  EXPECT_EQ(Multiply(curve, 5, point, {}, 48).status, 10);
  EXPECT_EQ(Multiply(curve, 5, Data(49, 0xFF)).status, 264);
  EXPECT_EQ(Multiply(curve, 5, infinity), Gives(infinity));
  ExpectSurvivesEveryShortage({16, 256}, [&] { return Multiply(curve, 7, point).status; });

  ECWorkContext* context = nullptr;
  EXPECT_EQ(ECContextNew(context), 0);
  EXPECT_EQ(ECContextNew(context), 2);
  ECContextFree(context);
  EXPECT_EQ(context, nullptr);
}

class FixedBase : public WatchedHeap, public testing::WithParamInterface<std::pair<int, int>> {
 protected:
  Data BuildTable() const {
    const auto [width, pointsPerPosition] = GetParam();
    const int values[] = {1, 3, 4, 5, 7, 9, 11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 25, 27, 28, 29, 31};
    Data table = {static_cast<uint8_t>(1 << width)};
    const auto append = [&](const Number& multiple) {
      const Data point = m_oracle.Times(multiple, m_generator);
      for (const size_t offset : {1, 25}) {
        table = std::move(table) + ((Number(Slice(point, offset, 24)) << 192) % m_oracle.field).Octets(24);
      }
    };
    int shift = 0;
    for (; shift < 192; shift += width) {
      for (int i = 0; i < pointsPerPosition; ++i) append(Number(values[i]) << shift);
    }
    append(Number(1) << shift);
    table.shrink_to_fit();
    return table;
  }

  void ExpectProduct(const ECCurveRecord& curve, const Number& k, const Data& point,
                     const Data& table) const {
    EXPECT_EQ(Multiply(curve, k, point, table), Gives(m_oracle.Times(k, point))) << testing::PrintToString(k);
  }

  const ECCurveRecord m_curve = ECMakeCurveRecord(kPrime192v1);
  const OracleCurve m_oracle{"prime192v1"};
  const Data m_generator = DataOf(m_curve.generator);
};

TEST_P(FixedBase, ATableSparesTheDoublingsAndIsPassedOverWhenItDoesNotFit) {
  const Data table = BuildTable();

  MPArithmeticTable withoutDoubling;
  withoutDoubling.pointDouble = [](ECWorkContext&, ECPoint& point, const MPArithmeticTable&) {
    return point.isFinite ? -1 : 0;
  };
  ECCurveRecord strict = m_curve;
  strict.arithmetic = &withoutDoubling;
  for (const Number& k :
       {Number::AllOnes(192), Number::Random(192), Number::Random(190), Number::Random(70)}) {
    ExpectProduct(strict, k, m_generator, table);
  }

  for (int k = 1; k <= 65; ++k) ExpectProduct(m_curve, k, m_generator, table);
  ExpectProduct(m_curve, NumberOf(m_curve.order), m_generator, table);
  ExpectProduct(m_curve, Number::AllOnes(200), m_generator, table);
  ExpectProduct(m_curve, 12345, m_oracle.Times(2, m_generator), table);
  ExpectProduct(m_curve, 12345, m_generator, {8});
  ExpectSurvivesEveryShortage({16, 256}, [&] { return Multiply(m_curve, 0x1B6, m_generator, table).status; });
}

INSTANTIATE_TEST_SUITE_P(Widths, FixedBase,
                         testing::Values(std::pair(2, 2), std::pair(4, 5), std::pair(5, 11),
                                         std::pair(6, 21)));

}  // namespace
