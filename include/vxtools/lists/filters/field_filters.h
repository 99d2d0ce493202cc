// Filters that hold a number, duration, amount or date field against fixed values. Two of a class are equal
// when their operators and all their values are.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"
#include "vxtools/values/date_crit.h"
#include "vxtools/values/time_type.h"

// A field of type `Value`, a FilterOperator and two values; only kFilterBetween uses the second. An operator
// that the filter does not know refuses the element.
template <CFilterClassTypeEnum Id, class Value>
class VXTOOLS_API ValueFilter : public CFilter {
 public:
  ValueFilter(ComponentType component, int32_t fieldId, Value value1, Value value2, char op)
      : CFilter(Id, component, fieldId), m_value1(value1), m_value2(value2), m_operator(op) {}

  bool In(void* data) override;

  char GetCompareOperator() const { return m_operator; }

 protected:
  bool HasSameValues(const CFilter& other) const override;

  Value m_value1;
  Value m_value2;
  char m_operator;
};

extern template class VXTOOLS_API ValueFilter<kCharFilter, char>;
extern template class VXTOOLS_API ValueFilter<kShortFilter, int16_t>;
extern template class VXTOOLS_API ValueFilter<kLongFilter, int32_t>;
extern template class VXTOOLS_API ValueFilter<kTimeTypeFilter, TimeType>;
extern template class VXTOOLS_API ValueFilter<kBalTypeFilter, BalType>;

// Signed numbers. kFilterBelow and kFilterAbove accept the value itself too.
using CCharFilter = ValueFilter<kCharFilter, char>;
using CShortFilter = ValueFilter<kShortFilter, int16_t>;

class VXTOOLS_API CLongFilter : public ValueFilter<kLongFilter, int32_t> {
 public:
  using ValueFilter::ValueFilter;

  int32_t GetLongData() const { return m_value1; }
  int32_t GetLong2Data() const { return m_value2; }
};

// Here kFilterBelow and kFilterAbove are strict. Only kFilterEqual and kFilterNotEqual tell an empty duration
// from one of 0.
using CTimeTypeFilter = ValueFilter<kTimeTypeFilter, TimeType>;

// Compares as CheckAmount does, that is without signs, and is the only one to know kFilterUpTo. Every test
// turns the first amount, for good, into the field's kind (money, quantity or percent).
using CBalTypeFilter = ValueFilter<kBalTypeFilter, BalType>;

// Compares amounts with their signs, and converts its amount as CBalTypeFilter does.
class VXTOOLS_API CAltBalTypeFilter : public CFilter {
 public:
  // Any other operator is reported, but accepts the element.
  enum Operator : char { kAny = 0, kEqual = 1, kLess = 2, kAtMost = 3, kGreater = 4, kAtLeast = 5 };

  CAltBalTypeFilter(ComponentType component, int32_t fieldId, BalType amount, char op)
      : CFilter(kAltBalTypeFilter, component, fieldId), m_amount(amount), m_operator(op) {}

  bool In(void* data) override;

 protected:
  bool HasSameValues(const CFilter& other) const override;

 private:
  BalType m_amount;
  char m_operator;
};

// The dates from `crit->from` to `crit->to` as they stand: expand the criterion first. Beware that a null
// to-date is a bound like any other, which only the null date passes.
class VXTOOLS_API CDateFilter : public CFilter {
 public:
  CDateFilter(ComponentType component, int32_t fieldId, const DateCritTag* crit)
      : CFilter(kDateFilter, component, fieldId), m_crit(*crit) {}

  bool In(void* data) override;

 protected:
  bool HasSameValues(const CFilter& other) const override;

 private:
  DateCritTag m_crit;
};
