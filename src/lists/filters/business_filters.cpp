/*
 * Decides which list elements pass fixed business rules on payment methods, names, items, tax
 * codes, accounts and pricing. BusinessRuleFilter finds its rule by class id when it is made, and
 * then sends each element through that rule's function. Small adapters turn a plain test into such
 * a function and settle whether the caller's memory record or the stored element is tested.
 * Filters that carry a value of their own, such as an agency or a currency, are separate classes
 * with their own ElementIn.
 */
#include "vxtools/lists/filters/business_filters.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "lists/filters/filter_support.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/wagebase.h"

namespace {

bool IsOneOf(int32_t type, std::initializer_list<int32_t> types) {
  return std::ranges::find(types, type) != types.end();
}

// ---- Payment methods

bool IsCreditCard(const CPayMeth& method) {
  return IsOneOf(method.GetType(), {kPayByAmericanExpress, kPayByDiscover, kPayByMasterCard, kPayByVisa,
                                    kPayByOtherCreditCard});
}

bool IsCard(const CPayMeth& method) {
  return IsCreditCard(method) || IsOneOf(method.GetType(), {kPayByDebitCard, kPayByGiftCard});
}

// Goes by the name alone, whatever the type, and needs the whole name to match.
bool HasStandardName(const CPayMeth& method) {
  constexpr std::string_view kNames[] = {"Visa", "MasterCard", "Debit Card", "American Express", "Discover"};
  return std::ranges::any_of(
      kNames, [&](std::string_view name) { return Platform::EqualIgnoringCase(name, method.GetName()); });
}

// Together with IsOtherCard this splits the cards in two: each card passes exactly one of them. A
// card of type kPayByVisa named "Company Visa" is an other card, since that name is not in the
// table. What is not a card passes neither.
bool IsStandardCard(const CPayMeth& method) { return IsCard(method) && HasStandardName(method); }
bool IsOtherCard(const CPayMeth& method) { return IsCard(method) && !HasStandardName(method); }

// ---- Names

bool GetsPaychecks(const CPayrollEmployee& employee) {
  // Owners are left out, and without integrated payroll nobody passes.
  return employee.IsValid() && PayrollIsIntegrated() &&
         employee.GetEmployeeType() != CPayrollEmployee::kOwner;
}

bool IsPaidByTimeCards(const CName& name) {
  const CPayrollEmployee employee = CPayrollEmployee::DownCast(name);
  return GetsPaychecks(employee) && !employee.EmpTimeStatusUnknown() && employee.EmpUsesTimeCards();
}

// Not the plain opposite of IsPaidByTimeCards: an employee on the payroll whose time status is
// unknown passes neither, nor does an invalid name. A valid name that gets no paychecks passes
// here.
bool IsNotPaidByTimeCards(const CName& name) {
  const CPayrollEmployee employee = CPayrollEmployee::DownCast(name);
  return name.IsValid() &&
         !(GetsPaychecks(employee) && (employee.EmpTimeStatusUnknown() || employee.EmpUsesTimeCards()));
}

bool IsTaxAgency(const NameType& name) {
  return name.GetType() == VxEnumerations::kVendorName && name.isTaxAgency;
}

// ---- Items, sales-tax codes and accounts

bool IsTax(const ItemType& item) { return item.type == ITEM_TAXCOMP || item.type == ITEM_TAXGROUP; }
bool IsPurchaseTax(const ItemType& item) { return IsTax(item) && item.isUsedOnPurchTrans; }
bool IsSalesTax(const ItemType& item) { return IsTax(item) && !item.isUsedOnPurchTrans; }
// Negates the whole test, so items that are no tax at all pass too, as do sales taxes.
bool IsNoPurchaseTax(const ItemType& item) { return !IsPurchaseTax(item); }
bool IsNoSalesTax(const ItemType& item) { return !IsSalesTax(item); }

bool CanBeWrittenOff(const CItem& item) {
  return item.IsValid() && IsOneOf(item.GetType(), {ITEM_SERVICE, ITEM_PART, ITEM_OTHER_CHARGE});
}

// `TaxItem` picks the sales or the purchase side. The two branches ask different things: a held
// record needs a valid tax item and no exemption, while a stored code passes with a valid tax item
// or when it is not taxable.
template <int32_t SalesTaxCodeType::*TaxItem>
bool TaxCodeServes(int32_t recNum, const void* record) {
  if (const auto* held = static_cast<const SalesTaxCodeType*>(record)) {
    return CItem(held->*TaxItem).IsValid() && !held->isExempt;
  }
  const CSalesTaxCode code(recNum);
  return code.IsValid() && (CItem(code.Record().*TaxItem).IsValid() || !code.GetIsTaxable());
}

bool IsInHomeCurrency(const CAccnt& account) { return !account.IsForeignCurrency(); }

// ---- What a test is applied to

// The stored element, whatever the caller holds.
template <class Element, bool (*Test)(const Element&)>
bool OnElement(int32_t recNum, const void*) {
  // The record is ignored, so changes that are only in the caller's memory do not count.
  return Test(Element(recNum));
}

// The caller's memory record, or else that of the stored element.
template <class Element, bool (*Test)(const typename Element::RecordType&)>
bool OnRecord(int32_t recNum, const void* record) {
  // The cast is unchecked: the caller must pass a record of exactly this element's type.
  return record ? Test(*static_cast<const typename Element::RecordType*>(record))
                : Test(Element(recNum).Record());
}

// The stored name; a memory record has its answer without a test.
template <bool (*Test)(const CName&), bool AnswerForRecord>
bool OnStoredName(int32_t recNum, const void* record) {
  // With a memory record, the time-card filter answers false and its excluding counterpart true.
  return record ? AnswerForRecord : Test(CName(recNum));
}

}  // namespace

// One row of the table: a class id, the function that answers for it, and whether headers are
// turned away unasked.
struct BusinessRuleFilter::Rule {
  static const Rule& Of(CFilterClassTypeEnum classId);

  CFilterClassTypeEnum classId;
  bool (*accepts)(int32_t recNum, const void* record);
  bool refusesHeaders = false;
};

// The first row with the id wins, so each id may have one row only. A new rule needs a row here
// and, if no adapter fits, a function of the same form.
const BusinessRuleFilter::Rule& BusinessRuleFilter::Rule::Of(CFilterClassTypeEnum classId) {
  constexpr bool kRefusesHeaders = true;
  static constexpr Rule kRules[] = {
      {kCreditCardFilter, OnElement<CPayMeth, IsCreditCard>, kRefusesHeaders},
      {kStandardCardFilter, OnElement<CPayMeth, IsStandardCard>, kRefusesHeaders},
      {kOtherCardFilter, OnElement<CPayMeth, IsOtherCard>, kRefusesHeaders},
      {kTimeCardEmployeesFilter, OnStoredName<IsPaidByTimeCards, false>},
      {kExcludeTimeCardEmployeesFilter, OnStoredName<IsNotPaidByTimeCards, true>},
      {kTaxAgencyFilter, OnRecord<CName, IsTaxAgency>},
      {kPurchaseTaxItemFilter, OnRecord<CItem, IsPurchaseTax>},
      {kSalesTaxItemFilter, OnRecord<CItem, IsSalesTax>},
      {kExcludePurchaseTaxItemsFilter, OnRecord<CItem, IsNoPurchaseTax>},
      {kExcludeSalesTaxItemsFilter, OnRecord<CItem, IsNoSalesTax>},
      {kWriteOffItemsFilter, OnElement<CItem, CanBeWrittenOff>},
      {kTaxCodeForSalesFilter, TaxCodeServes<&SalesTaxCodeType::salesTaxItem>},
      {kTaxCodeForPurchasesFilter, TaxCodeServes<&SalesTaxCodeType::purchaseTaxItem>},
      {kExcludeForeignAccountsFilter, OnElement<CAccnt, IsInHomeCurrency>},
  };
  // Accepts nothing. It is static, like the table, because a reference to it leaves this function.
  static constexpr Rule kNoRule = {kPlainFilter, [](int32_t, const void*) { return false; }};

  const Rule* rule = std::ranges::find(kRules, classId, &Rule::classId);
  return VX_VERIFY(rule != std::end(kRules)) ? *rule : kNoRule;
}

BusinessRuleFilter::BusinessRuleFilter(CFilterClassTypeEnum classId, ComponentType component)
    : ElementFilter(classId, component), m_rule(Rule::Of(classId)) {}

bool BusinessRuleFilter::ElementIn(int32_t recNum, void* record) { return m_rule.accepts(recNum, record); }

// A header brings no record, so the rule tests the stored element.
bool BusinessRuleFilter::ElementInHeader(int32_t recNum, EdListItemHdrTag*) {
  return !m_rule.refusesHeaders && ElementIn(recNum, nullptr);
}

// Tax groups never pass, only single taxes. The agency is checked first, so an invalid one matches
// no item, whatever number the item holds.
bool TaxItemsByAgencyCustomFilter::ElementIn(int32_t recNum, void* record) {
  const auto isPaidToAgency = [this](const ItemType& item) {
    return m_agency.IsValid() && item.type == ITEM_TAXCOMP && item.taxAgency == m_agency.GetRecNum();
  };
  return record ? isPaidToAgency(*static_cast<const ItemType*>(record))
                : isPaidToAgency(CItem(recNum).Record());
}

HomeOrForeignCurrencyAccountFilter::HomeOrForeignCurrencyAccountFilter()
    : HomeOrForeignCurrencyAccountFilter(CCurrency(PreferencesOrDefaults().GetHomeCurrency())) {}

// Either of the two currencies will do.
bool HomeOrForeignCurrencyAccountFilter::ElementIn(int32_t recNum, void*) {
  return IsOneOf(CAccnt(recNum).GetCurrency().GetRecNum(), {m_first, m_second});
}

bool ExcludeOnlineEnabledAccts::ElementIn(int32_t recNum, void*) { return FilterOnlineAccts(CAccnt(recNum)); }

// Same test as ElementIn, but the account is opened with kFeatureBrowse.
bool ExcludeOnlineEnabledAccts::ElementInHeader(int32_t recNum, EdListItemHdrTag*) {
  return FilterOnlineAccts(CAccnt(recNum, kFeatureBrowse));
}

// True means that the account stays in the list: it must be valid, not online and of one of the
// three types. An income account, for example, is refused though it is not online.
bool ExcludeOnlineEnabledAccts::FilterOnlineAccts(const CAccnt& account) {
  using namespace VxEnumerations;
  return account.IsValid() && !account.GetOnlineEnabled() &&
         IsOneOf(account.GetType(), {kBankAccount, kCreditCardAccount, kOtherCurrentLiabilityAccount});
}

// `recNum` points to the number itself, which is read out before the usual test.
template <CFilterClassTypeEnum Id, class Pricing>
bool PricingCurrencyFilter<Id, Pricing>::In(void* recNum) {
  return ElementIn(ReadField<int32_t>(recNum), nullptr);
}

// A percentage suits any currency, so type 0 passes without a look at the currency; other types
// must match m_currency.
template <CFilterClassTypeEnum Id, class Pricing>
bool PricingCurrencyFilter<Id, Pricing>::ElementIn(int32_t recNum, void*) {
  constexpr int32_t kPercentage = 0;
  const Pricing pricing(recNum);
  return pricing.GetType() == kPercentage || pricing.GetCurrencyId() == m_currency;
}

// The template bodies are in this source file, so another pair of id and pricing class needs its
// own line here to link.
template class PricingCurrencyFilter<kPriceLevelCurrencyFilter, CPriceLevel>;
template class PricingCurrencyFilter<kPriceRuleCurrencyFilter, CPriceRule>;
