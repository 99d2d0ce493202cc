// Filters on the qualified name of the stored element. Two of a class are equal when they were made alike.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

// Hands the name to In. Memorized reports, custom styles and pay schedules all count as having the empty
// name, and so does anything in a list that does not exist.
class VXTOOLS_API FullNameFilter : public ElementFilter {
 public:
  bool ElementIn(int32_t recNum, void* record) override;

 protected:
  FullNameFilter(CFilterClassTypeEnum classId, ComponentType component, bool matchCase,
                 VxEnumerations::EdListTypeType listType)
      : ElementFilter(classId, component),
        m_case(matchCase ? Util::kMatchCase : Util::kIgnoreCase),
        m_listType(listType) {}

  Util::CaseSensitivity m_case;
  VxEnumerations::EdListTypeType m_listType;
};

// The names that have `text` in them. An empty text accepts every name.
class VXTOOLS_API CFullNameSubstringCustomFilter : public FullNameFilter {
 public:
  // Any other kind is reported as an unknown operator, and refuses the name.
  enum Kind : char { kAny = 0, kBeginsWith = 1, kContains = 2, kEndsWith = 3 };

  CFullNameSubstringCustomFilter(ComponentType component, const Util::TString& text, char kind,
                                 bool matchCase, VxEnumerations::EdListTypeType listType)
      : FullNameFilter(kFullNameSubstringFilter, component, matchCase, listType),
        m_text(text),
        m_kind(kind) {}

  bool In(void* name) override;

 protected:
  bool HasSameValues(const CFilter& other) const override;

 private:
  Util::TString m_text;
  char m_kind;
};

// The names from `lower` to `upper`, by Util::CompareStrings. An empty bound is none, and lets the empty name
// in. With `numericWhenDigits`, bounds that are nothing but digits accept only names that are too, and by
// their values, of whatever size.
class VXTOOLS_API CFullNameSimpleRangeCustomFilter : public FullNameFilter {
 public:
  CFullNameSimpleRangeCustomFilter(ComponentType component, const Util::TString& lower,
                                   const Util::TString& upper, bool matchCase, bool numericWhenDigits,
                                   VxEnumerations::EdListTypeType listType)
      : FullNameFilter(kFullNameRangeFilter, component, matchCase, listType),
        m_lower(lower),
        m_upper(upper),
        m_numericWhenDigits(numericWhenDigits) {}

  bool In(void* name) override;

 protected:
  bool HasSameValues(const CFilter& other) const override;

 private:
  Util::TString m_lower;
  Util::TString m_upper;
  bool m_numericWhenDigits;
};
