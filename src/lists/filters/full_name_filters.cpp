/*
 * Filters elements by their full name, either by a piece of text or by a range.
 * FullNameFilter::ElementIn looks the name up by list type and record number and passes it to the
 * In of the concrete filter, without needing the bag or the record. A list missing from the table
 * gives an empty name, so each In has to settle what empty text means.
 */
#include "vxtools/lists/filters/full_name_filters.h"

#include <algorithm>
#include <compare>
#include <string_view>
#include <utility>

#include "lists/filters/filter_support.h"
#include "vxtools/core/text.h"
#include "vxtools/records/imports/list_element.h"

namespace {

using namespace VxEnumerations;

// clang-format off
constexpr EdListTypeType kListsWithFullNames[] = {
    kAccountList, kNameList, kItemList, kClassList, kTermList, kShipMethodList, kCustomerTypeList,
    kVendorTypeList, kMemoList, kPayMethodList, kPayrollItemList, kToDoList, kJobTypeList, kSalesRepList,
    kPriceLevelList, kSalesTaxCodeList, kVehicleList, kWorkersCompCodeList, kBillingRateLevelList, kUnitList,
    kCurrencyList, kExchangeRateList, kListReviewList, kSiteList, kItemSiteList, kPriceRuleList,
};
// clang-format on

Util::TString QualifiedName(EdListTypeType list, int32_t recNum) {
  if (std::ranges::find(kListsWithFullNames, list) == std::end(kListsWithFullNames)) return {};
  return LentElement(EdListTypeToList(list), recNum)->GetQualifiedName();
}

// Empty text counts as digits, so a range with one open end can still be compared as numbers.
bool IsDigits(std::string_view text) { return std::ranges::all_of(text, IsAsciiDigit); }

// Without leading zeros the longer number is the greater, and numbers of one length order as their digits.
std::pair<size_t, std::string_view> ValueOf(std::string_view digits) {
  // "007" becomes {1, "7"} and "12" becomes {2, "12"}, so 7 comes before 12 however long the
  // number is, with no conversion that could overflow. Text of zeros alone becomes {0, ""}, the
  // least value.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  return {digits.size(), digits};
}

}  // namespace

bool FullNameFilter::ElementIn(int32_t recNum, void*) {
  // The temporary name lives until In returns, so In must not keep the pointer.
  return In(const_cast<char*>(QualifiedName(m_listType, recNum).c_str()));
}

bool CFullNameSubstringCustomFilter::In(void* name) {
  if (m_text.IsEmpty()) return true;

  const std::string_view whole = static_cast<const char*>(name);
  // Capped at the length of the name, or the substr calls below would start or count from beyond
  // it. For the text "Smith" and the name "Jo" the part searched is "Jo", which cannot hold the
  // text.
  const size_t length = std::min(m_text.Length(), whole.size());
  const auto occursIn = [this](std::string_view part) {
    return Util::FindString(part, m_text, 0, m_case) != Util::kNotFound;
  };
  switch (m_kind) {
    case kAny: return true;
    // The part is no longer than the text, so finding the text in it means that the name begins
    // with it; kEndsWith does the same at the other end.
    case kBeginsWith: return occursIn(whole.substr(0, length));
    case kContains: return occursIn(whole);
    case kEndsWith: return occursIn(whole.substr(whole.size() - length));
    default: ReportUnknownOperator("CFullNameSubstringCustomFilter::In"); return false;
  }
}

bool CFullNameSubstringCustomFilter::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const CFullNameSubstringCustomFilter*>(&other);
  return same && m_text == same->m_text && m_kind == same->m_kind && m_case == same->m_case &&
         m_listType == same->m_listType;
}

bool CFullNameSimpleRangeCustomFilter::In(void* name) {
  const std::string_view text = static_cast<const char*>(name);
  // An empty name has no place in the order, so it passes only where the range is open at one end
  // or both.
  if (text.empty()) return m_lower.IsEmpty() || m_upper.IsEmpty();

  const bool isNumeric = m_numericWhenDigits && IsDigits(m_lower) && IsDigits(m_upper);
  if (isNumeric && !IsDigits(text)) return false;

  const auto inOrder = [&](std::string_view first, std::string_view second) {
    // From "5" to "10", the name "7" is in as a number, since {1, "5"} <= {1, "7"} <= {2, "10"};
    // as text it would come after "10" and be out.
    return isNumeric ? ValueOf(first) <= ValueOf(second) : Util::CompareStrings(first, second, m_case) <= 0;
  };
  return (m_lower.IsEmpty() || inOrder(m_lower, text)) && (m_upper.IsEmpty() || inOrder(text, m_upper));
}

bool CFullNameSimpleRangeCustomFilter::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const CFullNameSimpleRangeCustomFilter*>(&other);
  return same && m_lower == same->m_lower && m_upper == same->m_upper &&
         m_numericWhenDigits == same->m_numericWhenDigits && m_case == same->m_case &&
         m_listType == same->m_listType;
}
