/*
 * Holds the filters of a list, owns them and deletes them with itself. Adding a filter points it
 * back at the bag, which is how it finds its dictionary, and two bags can be compared whatever the
 * order of their filters.
 */
#include "vxtools/lists/filters/filter_bag.h"

namespace {

bool HasEqual(const CFilter& wanted, const UList<CFilterPtr>& filters) {
  for (const CFilterPtr& item : filters) {
    if (wanted == *item.filter) return true;
  }
  return false;
}

bool EachHasEqual(const UList<CFilterPtr>& wanted, const UList<CFilterPtr>& filters) {
  for (const CFilterPtr& item : wanted) {
    if (!HasEqual(*item.filter, filters)) return false;
  }
  return true;
}

// Two different dictionary objects with one id count as the same, as do two nulls; a null never
// equals a dictionary.
bool AreSame(const CElDictionary* a, const CElDictionary* b) {
  return a && b ? a->GetDictId() == b->GetDictId() : a == b;
}

}  // namespace

CFilterBag::~CFilterBag() {
  for (const CFilterPtr& item : m_filters) delete item.filter;
}

bool CFilterBag::Add(CFilter* filter) {
  filter->SetFilterBag(this);
  return m_filters.Add({filter}) != kNoItem;
}

// Both directions are needed even with equal counts: for A, A against A, B the first pass finds
// each A, and only the second notices that B has no partner.
bool CFilterBag::operator==(const CFilterBag& other) const {
  return m_hasCalculatedFields == other.m_hasCalculatedFields &&
         m_filters.GetItemCount() == other.m_filters.GetItemCount() &&
         AreSame(m_dictionary, other.m_dictionary) && EachHasEqual(m_filters, other.m_filters) &&
         EachHasEqual(other.m_filters, m_filters);
}

UFilterIterator::UFilterIterator(UList<CFilterPtr>* list)
    : m_walk(list ? list->Walk() : UListIteratorType(nullptr, nullptr)) {
  m_walk.Prev();  // A new walk stands on the first slot.
}
