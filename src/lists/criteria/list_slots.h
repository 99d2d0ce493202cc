// The 25 list criteria: where each stands in a record and in a form, and what is done with it.
#pragma once

#include <cstdint>
#include <iterator>

#include "vxtools/lists/criteria/criteria_record.h"
#include "vxtools/lists/imports/entrybase_criteria.h"

// Ties the two positions of one criterion together and names the list that its codes refer to.
// Code that works on all list criteria loops over these rows and lets the traits decide, so a new
// criterion needs a row here before those loops can see it.
struct ListSlot {
  enum Trait : uint8_t {
    kExpanded = 0x1,  // By FillTCritBits.
    kExamined = 0x2,  // By TCritEditHasSelectedItems.
    kNameType = 0x4,  // Restricts the names by way of another list.
  };

  constexpr bool Is(Trait trait) const { return (traits & trait) != 0; }

  // The record and the form are numbered separately. Both enumerations convert to a plain index,
  // so the compiler does not notice if one is used on the array of the other.
  CritSlot::Index inRecord;
  CritEditSlot::Index inForm;
  // Several rows can share a list, as the name slots do, so a search by list must not stop at the
  // first row that fits.
  VxEnumerations::EdListTypeType list;
  // With no traits a row is still converted by ConvertLists and combined by TCritEditAnd, which
  // visit every row.
  uint8_t traits;
  uint16_t conversionMode = 0;  // For EdListCritEditToCrit.
};

namespace ListSlotTable {

using namespace VxEnumerations;
using enum ListSlot::Trait;

// Readers find a slot by the positions in its row and not by its place in the table. FillTCritBits
// expands rows of kAccountList even without kExpanded.
inline constexpr ListSlot kListSlots[] = {
    {CritSlot::kAccounts, CritEditSlot::kAccounts, kAccountList, kExpanded | kExamined},
    {CritSlot::kSourceAccounts, CritEditSlot::kSourceAccounts, kAccountList, kExpanded | kExamined},
    {CritSlot::kItems, CritEditSlot::kItems, kItemList, kExpanded | kExamined},
    {CritSlot::kNames, CritEditSlot::kNames, kNameList, kExpanded | kExamined},
    {CritSlot::kClasses, CritEditSlot::kClasses, kClassList, kExpanded | kExamined},
    {CritSlot::kTerms, CritEditSlot::kTerms, kTermList, kExamined},
    {CritSlot::kPayMethods, CritEditSlot::kPayMethods, kPayMethodList, kExamined},
    {CritSlot::kSalesReps, CritEditSlot::kSalesReps, kSalesRepList, kExamined},
    {CritSlot::kShipMethods, CritEditSlot::kShipMethods, kShipMethodList, kExamined},
    {CritSlot::kCustomerTypes, CritEditSlot::kCustomerTypes, kCustomerTypeList,
     kExpanded | kExamined | kNameType},
    {CritSlot::kVendorTypes, CritEditSlot::kVendorTypes, kVendorTypeList, kExpanded | kExamined | kNameType},
    {CritSlot::kPayrollItems, CritEditSlot::kPayrollItems, kPayrollItemList, kExpanded | kExamined},
    {CritSlot::kJobTypes, CritEditSlot::kJobTypes, kJobTypeList, kExamined | kNameType},
    {CritSlot::kCustomStyles, CritEditSlot::kCustomStyles, kCustomStyleList, kExamined},
    {CritSlot::kSalesTaxCodes, CritEditSlot::kSalesTaxCodes, kSalesTaxCodeList, kExamined},
    {CritSlot::kItems2, CritEditSlot::kItems2, kItemList, 0},
    {CritSlot::kNames2, CritEditSlot::kNames2, kNameList, 0},
    {CritSlot::kWorkersCompCodes, CritEditSlot::kWorkersCompCodes, kWorkersCompCodeList, 0},
    {CritSlot::kNames3, CritEditSlot::kNames3, kNameList, kExpanded},
    {CritSlot::kNames4, CritEditSlot::kNames4, kNameList, kExpanded},
    {CritSlot::kNames5, CritEditSlot::kNames5, kNameList, kExpanded},
    {CritSlot::kNames6, CritEditSlot::kNames6, kNameList, kExpanded},
    {CritSlot::kCurrencies, CritEditSlot::kCurrencies, kCurrencyList, kExamined},
    {CritSlot::kSites, CritEditSlot::kSites, kSiteList, kExamined},
    {CritSlot::kNames7, CritEditSlot::kNames7, kNameList, kExpanded, 2},
};
// Catches a row that is missing or one too many, but not two rows that name the same position.
static_assert(std::size(kListSlots) == kListCritSlots);

}  // namespace ListSlotTable

using ListSlotTable::kListSlots;

// The bits of a criterion's flags that restrict its list even without a code.
inline constexpr uint32_t kCritRestrictingFlags = 0x6;
