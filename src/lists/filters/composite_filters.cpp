/*
 * Filters that leave the decision to other filters. CORFilter accepts an element as soon as one of
 * its filters does, trying those held in a cache before the rest; CRecNumRedirectFilter puts a
 * record number to an inner filter by way of another dictionary. Both use Accepts, which fetches
 * the data that the inner filter expects.
 */
#include "vxtools/lists/filters/composite_filters.h"

#include <algorithm>

#include "lists/filters/filter_support.h"
#include "vxtools/lists/filters/filter_cache.h"

namespace {

// An element for which no data can be found is refused.
bool Accepts(CFilter& inner, CElDictionary* dictionary, FieldIndependentInfo element) {
  // An OR filter finds the data for its own filters.
  if (inner.GetClassID() == kORFilter) return inner.In(&element);

  void* data = element.GetFilterData(dictionary, &inner);
  return data && inner.In(data);
}

}  // namespace

CORFilter::CORFilter(ComponentType component, int32_t fieldId, CElDictionary* dictionary)
    : CFilter(kORFilter, component, fieldId), m_dictionary(dictionary) {}

CORFilter::~CORFilter() = default;

// Each filter goes to one place only, so In has to ask both. The cache exists only once a filter
// has wanted it.
void CORFilter::Add(CFilter* filter) {
  if (filter->IWillUseTheCacheIfAsked()) {
    if (!m_cache) m_cache = std::make_unique<FilterCache>();
    m_cache->Add(filter);
  } else {
    m_filters.emplace_back(filter);
  }
}

bool CORFilter::In(void* info) {
  // The dictionary given at construction goes before the bag's.
  CElDictionary* dictionary = m_dictionary ? m_dictionary : GetBagDictionary();
  if (!dictionary) return false;

  const auto& element = *static_cast<const FieldIndependentInfo*>(info);
  if (m_cache) {
    // Set before the look-up, because a record number has meaning only within its list.
    m_cache->SetListType(dictionary->GetEdList()->type);
    if (m_cache->IsRecNumIn(element.recNum)) return true;
  }
  return std::ranges::any_of(m_filters,
                             [&](const auto& filter) { return Accepts(*filter, dictionary, element); });
}

// Without a filter bag the answer is no, even when the filter has its own dictionary.
bool CORFilter::ElementIn(int32_t recNum, void* record) {
  FieldIndependentInfo element(recNum, record, nullptr);
  return GetFilterBag() && In(&element);
}

bool CORFilter::ElementInHeader(int32_t recNum, EdListItemHdrTag* header) {
  FieldIndependentInfo element(recNum, nullptr, header);
  return GetFilterBag() && In(&element);
}

bool CRecNumRedirectFilter::In(void* recNum) {
  return Accepts(*m_inner, m_target, {ReadField<int32_t>(recNum), nullptr, nullptr});
}
