// Filters that answer a business question about an element, which no single field would.
//
// They load the stored element; those marked * go by the caller's memory record instead, when given one. An
// element that is missing has the values of a new one, unless a filter asks for a valid one. Two filters of a
// class are equal even when they were made for different currencies or agencies.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"
#include "vxtools/lists/imports/items.h"

// A filter whose class id says all there is to say.
class VXTOOLS_API BusinessRuleFilter : public ElementFilter {
 public:
  bool ElementIn(int32_t recNum, void* record) override;
  bool ElementInHeader(int32_t recNum, EdListItemHdrTag* header) override;

 private:
  template <CFilterClassTypeEnum>
  friend class BusinessFilter;
  struct Rule;

  BusinessRuleFilter(CFilterClassTypeEnum classId, ComponentType component);

  const Rule& m_rule;
};

template <CFilterClassTypeEnum Id>
class VXTOOLS_API BusinessFilter : public BusinessRuleFilter {
 public:
  // The component is only stored.
  explicit BusinessFilter(ComponentType component = VxEnumerations::kMainComponent)
      : BusinessRuleFilter(Id, component) {}
};

// ---- Payment methods. ElementInHeader accepts none.

using CreditCardCustomFilter = BusinessFilter<kCreditCardFilter>;
// Cards of any kind that are called Visa, MasterCard, Debit Card, American Express or Discover, in any case;
// and those that are not.
using CreditDebitCardCustomFilter = BusinessFilter<kStandardCardFilter>;
using CreditDebitCardCustomTypeFilter = BusinessFilter<kOtherCardFilter>;

// ---- Names

// With payroll integrated: the employees, other than owners, who are known to be paid by their time cards;
// and the valid names that are known not to be. With a memory record the first accepts nothing, the second
// all.
using IncludeEmpUseingTimeDataToCreatePaycheck = BusinessFilter<kTimeCardEmployeesFilter>;
using ExcludeEmployeeUseTimeDataToCreatePaycheck = BusinessFilter<kExcludeTimeCardEmployeesFilter>;

// * The vendors that are tax agencies.
using TaxAgencyCustomFilter = BusinessFilter<kTaxAgencyFilter>;

// ---- Items and sales-tax codes

// * The tax items and tax groups of purchases, and of sales; and everything but those.
using ItemPurchaseTaxItemCustomFilter = BusinessFilter<kPurchaseTaxItemFilter>;
using ItemSalesTaxItemCustomFilter = BusinessFilter<kSalesTaxItemFilter>;
using ExcludePurchaseTaxItemsCustomFilter = BusinessFilter<kExcludePurchaseTaxItemsFilter>;
using ExcludeSalesTaxItemsCustomFilter = BusinessFilter<kExcludeSalesTaxItemsFilter>;

// The valid services, non-inventory parts and other charges.
using WriteOffItemsCustomFilter = BusinessFilter<kWriteOffItemsFilter>;

// * The valid codes that have a tax item for that side or are not taxable. A memory record is tested more
// strictly: it must have the item and be taxable.
using TaxCodeForSalesCustomFilter = BusinessFilter<kTaxCodeForSalesFilter>;
using TaxCodeForPurchasesCustomFilter = BusinessFilter<kTaxCodeForPurchasesFilter>;

// * The tax items, without the groups, that are paid to `agency`. None if that is not valid.
class VXTOOLS_API TaxItemsByAgencyCustomFilter : public ElementFilter {
 public:
  explicit TaxItemsByAgencyCustomFilter(const CName& agency)
      : ElementFilter(kTaxItemsByAgencyFilter), m_agency(agency) {}

  bool ElementIn(int32_t recNum, void* record) override;

 private:
  CName m_agency;
};

// ---- Accounts

using ExcludeForeignAccounts = BusinessFilter<kExcludeForeignAccountsFilter>;

// The accounts in either currency. Without any, those in the home currency.
class VXTOOLS_API HomeOrForeignCurrencyAccountFilter : public ElementFilter {
 public:
  HomeOrForeignCurrencyAccountFilter();
  explicit HomeOrForeignCurrencyAccountFilter(const CCurrency& currency)
      : HomeOrForeignCurrencyAccountFilter(currency, currency) {}
  HomeOrForeignCurrencyAccountFilter(const CCurrency& first, const CCurrency& second)
      : ElementFilter(kAccountCurrencyFilter), m_first(first.GetRecNum()), m_second(second.GetRecNum()) {}

  bool ElementIn(int32_t recNum, void* record) override;

 private:
  int32_t m_first;
  int32_t m_second;
};

// The valid accounts that could be set up for online banking and have not been: bank, credit card and other
// current liability.
class VXTOOLS_API ExcludeOnlineEnabledAccts : public ElementFilter {
 public:
  ExcludeOnlineEnabledAccts() : ElementFilter(kExcludeOnlineAccountsFilter) {}

  bool ElementIn(int32_t recNum, void* record) override;
  bool ElementInHeader(int32_t recNum, EdListItemHdrTag* header) override;

 private:
  static bool FilterOnlineAccts(const CAccnt& account);
};

// ---- Price levels and price rules

// Those that hold in `currency`, as every percentage does.
template <CFilterClassTypeEnum Id, class Pricing>
class VXTOOLS_API PricingCurrencyFilter : public ElementFilter {
 public:
  explicit PricingCurrencyFilter(const CCurrency& currency)
      : ElementFilter(Id), m_currency(currency.GetRecNum()) {}

  // Takes the address of a record number.
  bool In(void* recNum) override;
  bool ElementIn(int32_t recNum, void* record) override;

 private:
  int32_t m_currency;
};

extern template class VXTOOLS_API PricingCurrencyFilter<kPriceLevelCurrencyFilter, CPriceLevel>;
extern template class VXTOOLS_API PricingCurrencyFilter<kPriceRuleCurrencyFilter, CPriceRule>;

using PriceLevelCurrencyFilter = PricingCurrencyFilter<kPriceLevelCurrencyFilter, CPriceLevel>;
using PriceRuleCurrencyFilter = PricingCurrencyFilter<kPriceRuleCurrencyFilter, CPriceRule>;
