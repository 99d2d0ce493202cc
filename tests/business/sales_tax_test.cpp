#include <gmock/gmock.h>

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
  return Describe(calc.TaxAmtFromNetAmt(amount, tax...)) + " | " +
         Describe(calc.GrossAmtFromNetAmt(amount, tax...)) + " | " +
         Describe(calc.NetAmtFromGrossAmt(amount, tax...)) + " | " +
         Describe(calc.TaxAmtFromGrossAmt(amount, tax...));
}

constexpr char kHundredUntaxed[] = "0.00 empty | 100.00 | 100.00 | 0.00";

TEST(SalesTax, AgreesWithIntegerArithmetic) {
  constexpr int64_t kWhole = 1'000'000;  // 100 %, in the unit of the rates.
  const auto rounded = [](int64_t dividend, int64_t divisor) {
    return (2 * dividend + divisor) / (2 * divisor);
  };

  for (const BalKind kind : {kBalMoney, kBalQuantity}) {
    for (const BalSign sign : {kBalPlus, kBalMinus}) {
      const auto amountOf = [&](int64_t lastPlaces) {
        return kind == kBalMoney ? BalCreate(sign, 0, lastPlaces) : QntyCreate(sign, 0, lastPlaces);
      };
      for (const int64_t rate : {0, 50'000, 62'500, 73'125, 88'750, 99'755, 200'000, 1'000'000}) {
        for (int64_t amount = 1; amount < 200'000'000'000; amount += 1 + amount / 20) {
          const int64_t tax = rounded(amount * rate, kWhole), net = rounded(amount * kWhole, kWhole + rate);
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

TEST(SalesTax, OddRatesAmountsAndKinds) {
  EXPECT_EQ(AllFour(Money("100"), Money("2"), kBalMoney), "2.00 | 102.00 | 98.00 | 2.00");
  EXPECT_EQ(AllFour(Money("100"), Qty("8"), kBalMoney), kHundredUntaxed);
  EXPECT_EQ(AllFour(Money("100"), Qty("-100%"), kBalMoney), "-100.00 | 0.00 | 100.00 | 0.00");
  EXPECT_EQ(AllFour(Money(""), Qty("8%"), kBalMoney), "0.00 empty | 0.00 empty | 0.00 empty | 0.00 empty");
  EXPECT_EQ(AllFour(Qty("5%"), Qty("8%"), kBalQuantity), "0.00000 empty | 5.00000% | 5.00000% | 0.00000");
  EXPECT_EQ(AllFour(Money("100"), Qty("8%"), BalKind{2}), "0.00000 empty | 100.00 | 100.00 | 0.00000");
}

TEST(SalesTax, AnErrorNeverTurnsIntoANumber) {
  const std::string errors = "0.00 error | 0.00 error | 0.00 error | 0.00 error";
  EXPECT_EQ(AllFour(BalType::Error(), Qty("8%"), kBalMoney), errors);
  EXPECT_EQ(AllFour(Money("100"), Qty("x%"), kBalMoney), errors);
  EXPECT_EQ(AllFour(BalType::Error(), Money("2"), kBalMoney), "2.00 | 0.00 error | 0.00 error | 0.00 error");
  EXPECT_TRUE(calc.GrossAmtFromNetAmt(Money("4000000000"), Qty("200%"), kBalMoney).IsError());
  EXPECT_TRUE(calc.GetTaxOnTaxRate(Qty("x%"), Qty("8%")).IsError());
}

TEST(SalesTax, TaxOnTax) {
  Support::EventRecorder log;
  EXPECT_EQ(Describe(calc.GetTaxOnTaxRate(Qty("5%"), Qty("8%"))), "8.40000%");
  EXPECT_EQ(Describe(calc.GetTaxOnTaxRate(Qty("5"), Qty("8%"))), "0.00000 empty");
  EXPECT_TRUE(log.HasFailedCheck("firstRateBal.IsPercent() && secondRateBal.IsPercent()"));
}

class TaxItems : public testing::Test {
 protected:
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
  const CItem sales = Item(ITEM_TAXCOMP, Qty("25%")), purchases = Item(ITEM_TAXGROUP, Qty("10%"));
  CSalesTaxCode code = Host::AddElement<CSalesTaxCode>("Tax", [&](SalesTaxCodeType& record) {
    record.salesTaxItem = sales.GetRecNum();
    record.purchaseTaxItem = purchases.GetRecNum();
  });
  Support::EventRecorder log;
  EXPECT_EQ(AllFour(Money("100"), sales, kBalMoney), "25.00 | 125.00 | 80.00 | 20.00");
  EXPECT_EQ(AllFour(Money("100"), code, true, kBalMoney), "25.00 | 125.00 | 80.00 | 20.00");
  EXPECT_EQ(AllFour(Qty("100"), code, false, kBalQuantity), "10.00000 | 110.00000 | 90.90909 | 9.09091");

  code.Edit().isExempt = true;
  EXPECT_EQ(AllFour(Money("100"), code, true, kBalMoney), kHundredUntaxed);
  EXPECT_EQ(AllFour(Money("100"), CSalesTaxCode(), true, kBalMoney), kHundredUntaxed);
  EXPECT_EQ(AllFour(Money("100"), CItem(), kBalMoney), kHundredUntaxed);
  EXPECT_THAT(log.Texts(), testing::IsEmpty());

  EXPECT_EQ(AllFour(Money("100"), Item(ITEM_SERVICE, Money("9")), kBalMoney), kHundredUntaxed);
  EXPECT_TRUE(log.HasFailedCheck("taxItem.GetType()==ITEM_TAXCOMP || taxItem.GetType()==ITEM_TAXGROUP"));
}

TEST_F(TaxItems, OnlyCombinedTaxesCountInPartialAmounts) {
  const CName agency =
      Host::AddElement<CName>("City", [](NameType& name) { name.reportsSalesTaxApart = true; });
  const CItem state = Item(ITEM_TAXCOMP, Qty("6%")), flat = Item(ITEM_TAXCOMP, Money("2"));
  CItem city = Item(ITEM_TAXCOMP, Qty("2%"), agency.GetRecNum());
  const std::vector both = {state.GetRecNum(), city.GetRecNum()};

  EXPECT_EQ(Partials(state), "6.00 | 16.00");
  EXPECT_EQ(Partials(city), "0.00 empty | 0.00 empty");
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("8%"), 0, both)), "6.00 | 12.00");
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("0%"), 0, both)), "0.00 | 0.00");
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Qty("8%"))), "0.00 | 0.00");
  EXPECT_EQ(Partials(Item(ITEM_TAXGROUP, Money("2"), 0, {flat.GetRecNum()})), "2.00 | 16.00");
  EXPECT_EQ(Partials(Item(ITEM_SERVICE, Qty("8%"))), "0.00 empty | 0.00 empty");
  EXPECT_EQ(Partials(CItem()), "0.00 empty | 0.00 empty");
  EXPECT_TRUE(
      calc.GetPartialTaxAmtFromNetAmt(BalType::Error(), Item(ITEM_TAXGROUP, Qty("8%"), 0, both)).IsError());

  city.Edit().isUsedOnPurchTrans = true;
  EXPECT_TRUE(calc.IsTaxCombined(city));
}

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
