/*
 * Compares the sales tax calculator with independent integer arithmetic, over wide ranges of
 * amounts, rates, signs and kinds. One helper asks for tax, gross and net in both directions and
 * joins the four answers into a string, so a single comparison covers them all. The exact
 * namespace works out the same answers in 128-bit integers and writes them in the same form,
 * including errors for amounts beyond a kind's limits. Later tests take the rate from items,
 * groups and tax codes in an open company, and check which part of a tax counts as combined. The
 * last test depends on the order in which settings are written and first read.
 */
#include <gmock/gmock.h>

#include <optional>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/config_values.h"
#include "vxhost/lists.h"
#include "vxtools/business/knobset_cached_values.h"
#include "vxtools/business/sales_tax_calc.h"
#include "vxtools/lists/imports/items.h"

namespace {

using Support::Describe, Support::Money, Support::Qty;

const SalesTaxCalc& calc = *SalesTaxCalc::GetInstance();

// Tax from net, gross from net, net from gross and tax from gross.
template <class... Tax>
std::string AllFour(const BalType& amount, const Tax&... tax) {
  // The pack passes on whatever describes the tax: a rate, an item, or a code with its sales or
  // purchase flag, each followed by the kind of the result. The same helper therefore reaches
  // every overload used here.
  return Describe(calc.TaxAmtFromNetAmt(amount, tax...)) + " | " +
         Describe(calc.GrossAmtFromNetAmt(amount, tax...)) + " | " +
         Describe(calc.NetAmtFromGrossAmt(amount, tax...)) + " | " +
         Describe(calc.TaxAmtFromGrossAmt(amount, tax...));
}

// Without a tax, the tax on a net amount is an empty zero, while the tax inside a gross amount is
// a plain zero, being the difference of two equal amounts.
constexpr char kHundredUntaxed[] = "0.00 empty | 100.00 | 100.00 | 0.00";

TEST(SalesTax, AgreesWithIntegerArithmetic) {
  constexpr int64_t kWhole = 1'000'000;  // 100 %, in the unit of the rates.
  // Adding half the divisor before dividing rounds halves up. For 8 cents at 6.25 % the dividend
  // is 500,000, and (1,000,000 + 1,000,000) / 2,000,000 gives 1 cent. The largest dividend is
  // about 2 * 10^17, so doubling it still fits 64 bits.
  const auto rounded = [](int64_t dividend, int64_t divisor) {
    return (2 * dividend + divisor) / (2 * divisor);
  };

  for (const BalKind kind : {kBalMoney, kBalQuantity}) {
    // Expected values are worked out as magnitudes and given the sign of the amount, so rounding
    // has to be symmetrical about zero.
    for (const BalSign sign : {kBalPlus, kBalMinus}) {
      const auto amountOf = [&](int64_t lastPlaces) {
        // The last argument counts last places: 125 is 1.25 as money but 0.00125 as a quantity.
        return kind == kBalMoney ? BalCreate(sign, 0, lastPlaces) : QntyCreate(sign, 0, lastPlaces);
      };
      for (const int64_t rate : {0, 50'000, 62'500, 73'125, 88'750, 99'755, 200'000, 1'000'000}) {
        // Steps by one up to 20 and then by about a twentieth, which covers small amounts densely
        // and large ones cheaply.
        for (int64_t amount = 1; amount < 200'000'000'000; amount += 1 + amount / 20) {
          const int64_t tax = rounded(amount * rate, kWhole), net = rounded(amount * kWhole, kWhole + rate);
          // The rate is in millionths, while a percent has five decimals: 62,500 becomes 625,000
          // last places, which is 6.25000 %. Hence the factor of ten.
          ASSERT_EQ(
              AllFour(amountOf(amount), QntyCreate(kBalPlus, 0, rate * 10, true), kind),
              fmt::format("{} | {} | {} | {}", Describe(amountOf(tax)), Describe(amountOf(amount + tax)),
                          Describe(amountOf(net)), Describe(amountOf(amount - net))))
              << amount << " at " << rate;
        }
      }
    }
  }
}

// Exact rational arithmetic, in ten-millionths: the finest place of a percent rate.
namespace exact {

// An amount near the limit of money is about 4 * 10^16 ten-millionths, and multiplying it by a
// rate goes far beyond 64 bits.
__extension__ using Wide = __int128;

constexpr Wide kPerOne = 10'000'000;

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

// Halves away from zero.
Wide Rounded(Wide dividend, Wide divisor) {
  // Works on magnitudes because integer division cuts towards zero. For -5 / 2 this gives (10 + 2)
  // / 4 = 3, and the differing signs then make it -3.
  const Wide quotient = (2 * Magnitude(dividend) + Magnitude(divisor)) / (2 * Magnitude(divisor));
  return (dividend < 0) != (divisor < 0) ? -quotient : quotient;
}

// In ten-millionths a cent is 100,000 and the fifth decimal of a quantity is 100.
Wide LastPlace(BalKind kind) { return kind == kBalMoney ? 100'000 : 100; }
int Places(BalKind kind) { return kind == kBalMoney ? 2 : 5; }
// The whole part stays below 2^32 for money and 2^24 for a quantity, so the largest amounts are
// 4,294,967,295.99 and 16,777,215.99999.
Wide MostLastPlaces(BalKind kind) {
  return kind == kBalMoney ? Wide{4'294'967'296} * 100 - 1 : Wide{16'777'216} * 100'000 - 1;
}

// dividend / divisor as an amount of `kind`, rounded once, or none beyond the limits of the kind.
std::optional<Wide> InKind(Wide dividend, Wide divisor, BalKind kind) {
  // Scaling the divisor instead of dividing twice keeps it to one rounding. As money, 2.00500 is
  // 20,050,000 / 100,000 = 200.5 last places, which becomes 201 and so 2.01.
  const Wide lastPlaces = Rounded(dividend, divisor * LastPlace(kind));
  if (Magnitude(lastPlaces) > MostLastPlaces(kind)) return {};
  return lastPlaces * LastPlace(kind);
}

// Gives the text that Describe() gives for the same amount. The sign is written apart because the
// whole part of -0.05 is 0 and could not carry it.
std::string Written(std::optional<Wide> fine, BalKind kind) {
  if (!fine) return fmt::format("0.{:0{}} error", 0, Places(kind));
  const Wide perOne = kPerOne / LastPlace(kind);
  const auto lastPlaces = static_cast<uint64_t>(Magnitude(*fine / LastPlace(kind)));
  return fmt::format("{}{}.{:0{}}", *fine < 0 ? "-" : "", lastPlaces / static_cast<uint64_t>(perOne),
                     lastPlaces % static_cast<uint64_t>(perOne), Places(kind));
}

}  // namespace exact

// Gross amounts and the tax inside them are sums formed through doubles. Of one kind they fall on a place of
// that kind, but a quantity worked out as money may land a half on the wrong side: the tax inside 2.00500 at
// 0 % comes to 0.00, not -0.01. No amount below is such a case.
TEST(SalesTax, AgreesWithExactArithmeticForEveryKindAndSign) {
  using exact::Wide;
  // In hundred-thousandths of a percent, the last place that a rate has.
  const int64_t kRates[] = {0,        1,          7,           12'345,      500'000,      625'000,
                            731'250,  731'255,    997'550,     6'000'000,   10'000'000,   30'000'000,
                            -500'000, -5'000'000, -10'000'000, -15'000'000, 1'234'567'890};
  // Takes every unit up to 2,000, then steps of about a ninth, then the values on both sides of
  // each kind's limit. The list serves both kinds, so units that a kind cannot hold are skipped in
  // the loop.
  std::vector<int64_t> lastPlaces;
  for (int64_t units = 1; units <= 2'000; ++units) lastPlaces.push_back(units);
  for (int64_t units = 2'001; units < 1'700'000'000'000; units += 1 + units / 9) lastPlaces.push_back(units);
  for (const int64_t units : {429'496'729'599, 429'496'729'600, 1'677'721'599'999, 1'677'721'600'000})
    lastPlaces.push_back(units);

  for (const BalKind amountKind : {kBalMoney, kBalQuantity}) {
    for (const BalKind kind : {kBalMoney, kBalQuantity}) {
      for (const int64_t rateUnits : kRates) {
        const BalType rate = QntyCreate(rateUnits < 0 ? kBalMinus : kBalPlus, 0,
                                        static_cast<uint64_t>(exact::Magnitude(rateUnits)), true);
        for (const int64_t units : lastPlaces) {
          for (const BalSign sign : {kBalPlus, kBalMinus}) {
            if (units > exact::MostLastPlaces(amountKind)) continue;
            const BalType amount = amountKind == kBalMoney
                                       ? BalCreate(sign, 0, static_cast<uint64_t>(units))
                                       : QntyCreate(sign, 0, static_cast<uint64_t>(units));
            // The signed amount in ten-millionths, whichever kind it came from, so that the
            // formulas below need no cases for the kind.
            const Wide fine = (sign == kBalPlus ? units : -units) * exact::LastPlace(amountKind);

            // The rate is already in ten-millionths of one. For 100.00 at 625,000 the tax is
            // 1,000,000,000 * 625,000 / 10,000,000 = 62,500,000, which is 6.25.
            const std::optional<Wide> tax = exact::InKind(fine * rateUnits, exact::kPerOne, kind);
            const Wide divisor = exact::kPerOne + rateUnits;
            // At -100 % every net amount has a gross of zero, so there is no net to solve for. The
            // calculator then returns the amount as it came, in its own kind, which is why
            // insideKind differs in this case.
            const std::optional<Wide> inside =
                divisor == 0 ? fine : exact::InKind(fine * exact::kPerOne, divisor, kind);
            // Gross starts from the tax already rounded, and the tax inside from the net already
            // rounded, so the parts add up as shown. An overflow in the first step carries over
            // into the second.
            const std::optional<Wide> gross = tax ? exact::InKind(fine + *tax, 1, kind) : std::nullopt;
            const std::optional<Wide> taxInside =
                inside ? exact::InKind(fine - *inside, 1, kind) : std::nullopt;
            const BalKind insideKind = divisor == 0 ? amountKind : kind;

            ASSERT_EQ(AllFour(amount, rate, kind),
                      fmt::format("{} | {} | {} | {}", exact::Written(tax, kind), exact::Written(gross, kind),
                                  exact::Written(inside, insideKind), exact::Written(taxInside, kind)))
                << Describe(amount) << " at " << Describe(rate) << " as kind " << kind;
          }
        }
      }
    }
  }
}

TEST(SalesTax, OddRatesAmountsAndKinds) {
  // A money amount in place of a rate is a flat tax: it is added to the net or taken off the gross
  // whatever the amount is.
  EXPECT_EQ(AllFour(Money("100"), Money("2"), kBalMoney), "2.00 | 102.00 | 98.00 | 2.00");
  // A quantity that is not a percent counts as no tax.
  EXPECT_EQ(AllFour(Money("100"), Qty("8"), kBalMoney), kHundredUntaxed);
  EXPECT_EQ(AllFour(Money("100"), Qty("-100%"), kBalMoney), "-100.00 | 0.00 | 100.00 | 0.00");
  EXPECT_EQ(AllFour(Money(""), Qty("8%"), kBalMoney), "0.00 empty | 0.00 empty | 0.00 empty | 0.00 empty");
  // An amount that is itself a percent is not taxed and comes back unchanged.
  EXPECT_EQ(AllFour(Qty("5%"), Qty("8%"), kBalQuantity), "0.00000 empty | 5.00000% | 5.00000% | 0.00000");
  // A kind that is neither money nor quantity yields no tax, and the zeros are then written with
  // five places.
  EXPECT_EQ(AllFour(Money("100"), Qty("8%"), BalKind{2}), "0.00000 empty | 100.00 | 100.00 | 0.00000");
}

TEST(SalesTax, AnErrorNeverTurnsIntoANumber) {
  const std::string errors = "0.00 error | 0.00 error | 0.00 error | 0.00 error";
  EXPECT_EQ(AllFour(BalType::Error(), Qty("8%"), kBalMoney), errors);
  EXPECT_EQ(AllFour(Money("100"), Qty("x%"), kBalMoney), errors);
  // A flat tax does not depend on the net amount, so it is known even here. The other three
  // results need the amount and stay errors.
  EXPECT_EQ(AllFour(BalType::Error(), Money("2"), kBalMoney), "2.00 | 0.00 error | 0.00 error | 0.00 error");
  // The tax alone would be 8,000,000,000.00, beyond what money can hold.
  EXPECT_TRUE(calc.GrossAmtFromNetAmt(Money("4000000000"), Qty("200%"), kBalMoney).IsError());
  EXPECT_TRUE(calc.GetTaxOnTaxRate(Qty("x%"), Qty("8%")).IsError());
}

TEST(SalesTax, TaxOnTax) {
  Support::EventRecorder log;
  // The second rate is charged on the net amount plus the first tax: 8 % * 1.05 = 8.4 %.
  EXPECT_EQ(Describe(calc.GetTaxOnTaxRate(Qty("5%"), Qty("8%"))), "8.40000%");
  // A plain 5 is not a percent, so the check fails and the answer is empty, not an error.
  EXPECT_EQ(Describe(calc.GetTaxOnTaxRate(Qty("5"), Qty("8%"))), "0.00000 empty");
  EXPECT_TRUE(log.HasFailedCheck("firstRateBal.IsPercent() && secondRateBal.IsPercent()"));
}

TEST(SalesTax, TaxOnTaxAgreesWithExactArithmetic) {
  using exact::Wide;
  // In hundred-thousandths of a percent; the products of some of them end in a half of the last place.
  const int64_t kRates[] = {0,       1,       5,         15,        50'000,    125'000,    500'000, 625'000,
                            731'255, 997'550, 1'234'567, 5'000'000, 9'999'999, 10'000'000, -500'000};
  // Both orders of every pair are tried, because exchanging the rates changes the result.
  for (const int64_t first : kRates) {
    for (const int64_t second : kRates) {
      const auto percent = [](int64_t units) {
        return QntyCreate(units < 0 ? kBalMinus : kBalPlus, 0, static_cast<uint64_t>(exact::Magnitude(units)),
                          true);
      };
      // A percent's number is in hundred-thousandths, a hundred times the fraction it stands for.
      const Wide units = exact::Rounded(Wide{second} * (exact::kPerOne + first), exact::kPerOne);
      EXPECT_EQ(Describe(calc.GetTaxOnTaxRate(percent(first), percent(second))),
                exact::Written(units * exact::LastPlace(kBalQuantity), kBalQuantity) + "%")
          << first << " then " << second;
    }
  }
}

// Each test gets a company of its own, so that items, codes and names can be stored and then found
// by record number.
class TaxItems : public testing::Test {
 protected:
  // The sales price carries the rate of a tax item: a percent quantity, or money for a flat tax.
  // The members are record numbers, so they have to be added before their group.
  CItem Item(ItemTypeType type, BalType rate, int32_t agency = 0, std::vector<int32_t> members = {}) {
    return Host::AddElement<CItem>(fmt::format("Item {}", ++m_items), [&](ItemType& item) {
      item.type = type;
      item.salesPrice = rate;
      item.taxAgency = agency;
      item.subItems = members;
    });
  }

  // The combined part of the tax on 100.00, and of a tax of 16.00.
  static std::string Partials(const CItem& item) {
    return Describe(calc.GetPartialTaxAmtFromNetAmt(Money("100"), item)) + " | " +
           Describe(calc.GetPartialTaxAmtFromTaxAmt(Money("16"), item));
  }

 private:
  Support::OpenCompany m_company;
  int m_items = 0;
};

TEST_F(TaxItems, ItemsAndCodesSupplyTheRate) {
  // The group has no members here, so the 10 % can come from nowhere but its own rate.
  const CItem sales = Item(ITEM_TAXCOMP, Qty("25%")), purchases = Item(ITEM_TAXGROUP, Qty("10%"));
  CSalesTaxCode code = Host::AddElement<CSalesTaxCode>("Tax", [&](SalesTaxCodeType& record) {
    record.salesTaxItem = sales.GetRecNum();
    record.purchaseTaxItem = purchases.GetRecNum();
  });
  Support::EventRecorder log;
  EXPECT_EQ(AllFour(Money("100"), sales, kBalMoney), "25.00 | 125.00 | 80.00 | 20.00");
  // The flag picks the item of the code: true takes the sales item at 25 %, false the purchase
  // item at 10 %.
  EXPECT_EQ(AllFour(Money("100"), code, true, kBalMoney), "25.00 | 125.00 | 80.00 | 20.00");
  EXPECT_EQ(AllFour(Qty("100"), code, false, kBalQuantity), "10.00000 | 110.00000 | 90.90909 | 9.09091");

  // Exemption wins over the items, which the code still names.
  code.Edit().isExempt = true;
  EXPECT_EQ(AllFour(Money("100"), code, true, kBalMoney), kHundredUntaxed);
  // A code or an item without a record simply means no tax, and the log shows that no check failed
  // on the way. An item of a type that is no tax, tried further down, does fail one.
  EXPECT_EQ(AllFour(Money("100"), CSalesTaxCode(), true, kBalMoney), kHundredUntaxed);
  EXPECT_EQ(AllFour(Money("100"), CItem(), kBalMoney), kHundredUntaxed);
  EXPECT_THAT(log.Texts(), testing::IsEmpty());

  EXPECT_EQ(AllFour(Money("100"), Item(ITEM_SERVICE, Money("9")), kBalMoney), kHundredUntaxed);
  EXPECT_TRUE(log.HasFailedCheck("taxItem.GetType()==ITEM_TAXCOMP || taxItem.GetType()==ITEM_TAXGROUP"));
}

TEST_F(TaxItems, OnlyCombinedTaxesCountInPartialAmounts) {
  // A tax whose agency reports it apart is not combined, so it drops out of the partial amounts.
  const CName agency =
      Host::AddElement<CName>("City", [](NameType& name) { name.reportsSalesTaxApart = true; });
  const CItem state = Item(ITEM_TAXCOMP, Qty("6%")), flat = Item(ITEM_TAXCOMP, Money("2"));
  CItem city = Item(ITEM_TAXCOMP, Qty("2%"), agency.GetRecNum());
  const std::vector both = {state.GetRecNum(), city.GetRecNum()};

  EXPECT_EQ(Partials(state), "6.00 | 16.00");
  EXPECT_EQ(Partials(city), "0.00 empty | 0.00 empty");
  // The state's 6 % of 100.00 is 6.00. Of a tax of 16.00 its share is 6 out of 8, which is 12.00.
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("8%"), 0, both)), "6.00 | 12.00");
  // The share of a tax amount is divided by the rate of the group, so a rate of zero needs a case
  // of its own. Both answers are then zero, although the members have rates.
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("0%"), 0, both)), "0.00 | 0.00");
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("8%"))), "0.00 | 0.00");
  // The flat member makes up the whole flat tax of the group, so all of the 16.00 counts.
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Money("2"), 0, {flat.GetRecNum()})), "2.00 | 16.00");
  EXPECT_EQ(Partials(Item(ITEM_SERVICE, Qty("8%"))), "0.00 empty | 0.00 empty");
  EXPECT_EQ(Partials(CItem()), "0.00 empty | 0.00 empty");
  EXPECT_TRUE(
      calc.GetPartialTaxAmtFromNetAmt(BalType::Error(), Item(ITEM_TAXGROUP, Qty("8%"), 0, both)).IsError());

  // Use on purchases makes the tax combined even though its agency reports it apart.
  city.Edit().isUsedOnPurchTrans = true;
  EXPECT_TRUE(calc.IsTaxCombined(city));
}

TEST_F(TaxItems, PartialAmountsAgreeWithExactArithmetic) {
  using exact::Wide;
  const CName apart =
      Host::AddElement<CName>("County", [](NameType& name) { name.reportsSalesTaxApart = true; });
  const std::vector members = {Item(ITEM_TAXCOMP, Qty("6%")).GetRecNum(),
                               Item(ITEM_TAXCOMP, Qty("2.5%")).GetRecNum(),
                               Item(ITEM_TAXCOMP, Qty("1.25%"), apart.GetRecNum()).GetRecNum()};
  // The rate is the sum of all three members, but just 8.5 of the 9.75 % is combined.
  const CItem group = Item(ITEM_TAXGROUP, Qty("9.75%"), 0, members);
  const std::vector withFlat = {members[0], members[1], Item(ITEM_TAXCOMP, Money("2")).GetRecNum()};
  const CItem flatGroup = Item(ITEM_TAXGROUP, Qty("8.5%"), 0, withFlat);

  std::vector<int64_t> cents;
  for (int64_t units = 0; units <= 5'000; ++units) cents.push_back(units);
  // Stays below 4,000,000,000.00, so that the amount and its partial taxes all fit money.
  for (int64_t units = 5'001; units < 400'000'000'000; units += 1 + units / 9) cents.push_back(units);
  for (const int64_t units : cents) {
    for (const BalSign sign : {kBalPlus, kBalMinus}) {
      const BalType amount = BalCreate(sign, 0, static_cast<uint64_t>(units));
      const Wide fine = (sign == kBalPlus ? units : -units) * exact::LastPlace(kBalMoney);
      // 6 % and 2.5 % are combined, and the 1.25 % of the county is not; the flat tax is 2.00.
      EXPECT_EQ(Describe(calc.GetPartialTaxAmtFromNetAmt(amount, group)),
                exact::Written(exact::InKind(fine * 85, 1'000, kBalMoney), kBalMoney))
          << Describe(amount);
      // The shares are added up as doubles. Where a credit nearly cancels the flat tax, a half may then fall
      // on the wrong side: -23.00 gives 0.04, not 0.05.
      if (sign == kBalPlus) {
        // The flat 2.00 is multiplied by 1,000 to share the divisor of the percent part. For
        // 100.00 the sum is 8.50 + 2.00 = 10.50.
        EXPECT_EQ(Describe(calc.GetPartialTaxAmtFromNetAmt(amount, flatGroup)),
                  exact::Written(exact::InKind(fine * 85 + 2 * exact::kPerOne * 1'000, 1'000, kBalMoney),
                                 kBalMoney))
            << Describe(amount);
      }
      // The combined share is 8.5 / 9.75, written as 850 / 975 to stay in whole numbers: a tax of
      // 9.75 gives 8.50.
      EXPECT_EQ(Describe(calc.GetPartialTaxAmtFromTaxAmt(amount, group)),
                exact::Written(exact::InKind(fine * 850, 975, kBalMoney), kBalMoney))
          << Describe(amount);
    }
  }
}

// The first read fixes each answer for the rest of the process, so nothing that runs earlier in it
// may read these switches. One is read after it is set and stays true when the value turns to 0.
// The other is read before it is set and stays false afterwards.
TEST(KnobsetCachedValues, EachSwitchIsReadOnce) {
  FileSystem::DCE::SetValue("UTM", "UTM_ExtendedTaxModel", "1");
  EXPECT_TRUE(KnobsetCachedValues::UsingExtendedTaxModel());
  EXPECT_FALSE(KnobsetCachedValues::AllowTaxOnPurchases());

  FileSystem::DCE::SetValue("UTM", "UTM_ExtendedTaxModel", "0");
  FileSystem::DCE::SetValue("UTM", "UTM_AllowTaxOnPurchases", "1");
  EXPECT_TRUE(KnobsetCachedValues::UsingExtendedTaxModel());
  EXPECT_FALSE(KnobsetCachedValues::AllowTaxOnPurchases());
}

}  // namespace
