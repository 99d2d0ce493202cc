// Filters that are made of other filters, which they own.
//
// An inner filter is only given its field's data, and never a bag. So one that reads no field, such as a
// business filter, accepts nothing here. Neither class looks at its inner filters when it is compared.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

// Accepts what any of its filters accepts.
class VXTOOLS_API CORFilter : public CFilter {
 public:
  // Without a dictionary it uses that of its bag, and accepts nothing while there is none.
  CORFilter() : CORFilter(VxEnumerations::kMainComponent, kNoFilterField, nullptr) {}
  CORFilter(ComponentType component, int32_t fieldId, CElDictionary* dictionary);
  ~CORFilter() override;

  // Filters that can fill a FilterCache share one, which is asked first. The others are then asked in the
  // order of Add, until one accepts.
  void Add(CFilter* filter);

  // Takes a FieldIndependentInfo.
  bool In(void* info) override;
  bool ElementIn(int32_t recNum, void* record) override;
  bool ElementInHeader(int32_t recNum, EdListItemHdrTag* header) override;

 private:
  std::vector<std::unique_ptr<CFilter>> m_filters;
  CElDictionary* m_dictionary;
  std::unique_ptr<FilterCache> m_cache;
};

// For a field that names an element of another list: accepts when `inner` accepts that element as stored.
class VXTOOLS_API CRecNumRedirectFilter : public CFilter {
 public:
  CRecNumRedirectFilter(ComponentType component, int32_t fieldId, CElDictionary* target, CFilter* inner)
      : CFilter(kRecNumRedirectFilter, component, fieldId), m_target(target), m_inner(inner) {}

  bool In(void* recNum) override;

 private:
  CElDictionary* m_target;
  std::unique_ptr<CFilter> m_inner;
};
