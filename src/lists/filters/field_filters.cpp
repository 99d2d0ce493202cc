/*
 * Compares the value of a field with the values held in a filter. ValueFilter covers characters,
 * numbers, times and amounts through the two forms of Passes, while CAltBalTypeFilter has its own
 * set of operators and CDateFilter tests a range. Amounts are first brought to the kind of the
 * field. HasSameValues tells whether two filters of one class would compare with the same values.
 */
#include "vxtools/lists/filters/field_filters.h"

#include <optional>
#include <type_traits>

#include "lists/filters/filter_support.h"
#include "vxtools/values/check_amount.h"

namespace {

// The default serves kBalTypeFilter, so another id needs its own case or it is reported under that
// name.
constexpr const char* NameOfTest(CFilterClassTypeEnum id) {
  switch (id) {
    case kCharFilter: return "CCharFilter::In";
    case kShortFilter: return "CShortFilter::In";
    case kLongFilter: return "CLongFilter::In";
    case kTimeTypeFilter: return "CTimeTypeFilter::In";
    default: return "CBalTypeFilter::In";
  }
}

// Changes `amount` itself. The percent flag is set last, because a conversion replaces the whole
// amount.
void ConvertToKindOf(const BalType& field, BalType& amount) {
  if (field.IsQuantity() != amount.IsQuantity()) {
    amount = field.IsQuantity() ? Bal2Qnty(amount) : Qnty2Bal(amount);
  }
  amount.SetPercent(field.IsPercent());
}

// Both forms answer nothing for an operator that they do not know.
template <class Value>
std::optional<bool> Passes(Value field, char op, Value first, Value second) {
  // Times are compared strictly and other values are not: 5 passes kFilterBelow against 5 as an
  // int32_t, but an equal TimeType does not. kFilterBetween includes both ends for either.
  constexpr bool kIsStrict = std::is_same_v<Value, TimeType>;
  switch (op) {
    case kFilterEqual: return field == first;
    case kFilterBelow: return kIsStrict ? field < first : field <= first;
    case kFilterAbove: return kIsStrict ? field > first : field >= first;
    case kFilterAny: return true;
    case kFilterBetween: return first <= field && field <= second;
    case kFilterNotEqual: return field != first;
    default: return std::nullopt;
  }
}

// Chosen over the template for amounts, which are compared through CheckAmount. kFilterUpTo is
// known only here.
std::optional<bool> Passes(const BalType& field, char op, const BalType& first, const BalType& second) {
  switch (op) {
    case kFilterEqual: return CheckAmount(field, kAmountEqual, first);
    case kFilterBelow: return CheckAmount(field, kAmountAtMost, first);
    case kFilterAbove: return CheckAmount(field, kAmountAtLeast, first);
    case kFilterAny: return true;
    case kFilterUpTo: return CheckAmount(field, kAmountUpTo, first);
    case kFilterBetween:
      return CheckAmount(field, kAmountAtLeast, first) && CheckAmount(field, kAmountAtMost, second);
    case kFilterNotEqual: return !CheckAmount(field, kAmountEqual, first);
    default: return std::nullopt;
  }
}

}  // namespace

template <CFilterClassTypeEnum Id, class Value>
bool ValueFilter<Id, Value>::In(void* data) {
  const auto field = ReadField<Value>(data);
  // The converted amount stays in the filter for later calls; when the kinds already agree, only
  // the percent flag is set.
  if constexpr (std::is_same_v<Value, BalType>) ConvertToKindOf(field, m_value1);

  // An unknown operator is reported, and the element is then refused.
  const std::optional<bool> passes = Passes(field, m_operator, m_value1, m_value2);
  if (!passes) ReportUnknownOperator(NameOfTest(Id));
  return passes.value_or(false);
}

// The cast fits only the same id and value type, so a short filter never equals a long one, even
// with equal numbers.
template <CFilterClassTypeEnum Id, class Value>
bool ValueFilter<Id, Value>::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const ValueFilter*>(&other);
  return same && m_operator == same->m_operator && m_value1 == same->m_value1 && m_value2 == same->m_value2;
}

template class ValueFilter<kCharFilter, char>;
template class ValueFilter<kShortFilter, int16_t>;
template class ValueFilter<kLongFilter, int32_t>;
template class ValueFilter<kTimeTypeFilter, TimeType>;
template class ValueFilter<kBalTypeFilter, BalType>;

bool CAltBalTypeFilter::In(void* data) {
  const auto field = ReadField<BalType>(data);
  ConvertToKindOf(field, m_amount);

  switch (m_operator) {
    case kAny: return true;
    case kEqual: return field == m_amount;
    case kLess: return field < m_amount;
    case kAtMost: return field <= m_amount;
    case kGreater: return field > m_amount;
    case kAtLeast: return field >= m_amount;
    // Unlike in ValueFilter, an unknown operator lets the element through after the report.
    default: ReportUnknownOperator("CAltBalTypeFilter::In"); return true;
  }
}

bool CAltBalTypeFilter::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const CAltBalTypeFilter*>(&other);
  return same && m_operator == same->m_operator && m_amount == same->m_amount;
}

bool CDateFilter::In(void* data) { return DateInRange(ReadField<DateType32>(data), m_crit.from, m_crit.to); }

// A filter of another class makes the cast null and so counts as different.
bool CDateFilter::HasSameValues(const CFilter& other) const {
  const auto* same = dynamic_cast<const CDateFilter*>(&other);
  return same && m_crit == same->m_crit;
}
