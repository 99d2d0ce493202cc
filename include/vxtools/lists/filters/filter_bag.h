// CFilterBag: the filters of one list view or report, with the dictionary of the list that they test. How
// their answers are combined is up to the caller.
#pragma once

#include <cstdint>

#include "vxtools/containers/ulist.h"
#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"

struct CFilterPtr {
  CFilter* filter = nullptr;
};

class VXTOOLS_API CFilterBag {
 public:
  CFilterBag() = default;
  // Deletes the filters.
  virtual ~CFilterBag();

  // Takes the filter over. When there is no memory the answer is false, and it stays the caller's.
  bool Add(CFilter* filter);

  // In the order of Add.
  UList<CFilterPtr>* GetFiltersList() { return &m_filters; }

  void SetPDict(VxEnumerations::DictIdType id) { m_dictionary = GetElDictionary(id); }
  CElDictionary* GetPDict() const { return m_dictionary; }

  // A mark for the application, which cannot be taken back.
  void SetHasCalculatedFields() { m_hasCalculatedFields = true; }
  bool HasCalculatedFields() const { return m_hasCalculatedFields; }

  // The same mark, dictionary (or none) and number of filters, and for each filter of either bag an equal one
  // in the other. So a bag that holds a CEdListFilter equals no bag, not even itself.
  virtual bool operator==(const CFilterBag& other) const;

 private:
  static constexpr uint16_t kGrowth = 20;

  CElDictionary* m_dictionary = nullptr;
  UList<CFilterPtr> m_filters{kGrowth};
  bool m_hasCalculatedFields = false;
};

// Walks the filters of a bag, starting before the first. Every move answers the filter, or null past either
// end. A null bag or list is empty. Adding to the bag ends the walk.
class VXTOOLS_API UFilterIterator {
 public:
  explicit UFilterIterator(CFilterBag* bag) : UFilterIterator(bag ? bag->GetFiltersList() : nullptr) {}
  explicit UFilterIterator(UList<CFilterPtr>* list);

  CFilter* First() { return FilterIn(m_walk.First()); }
  CFilter* Last() { return FilterIn(m_walk.Last()); }
  CFilter* Next() { return FilterIn(m_walk.Next()); }
  CFilter* Prev() { return FilterIn(m_walk.Prev()); }

  // The index in the list.
  uint32_t GetCurItem() const { return m_walk.GetCurItem(); }

 private:
  static CFilter* FilterIn(void* item) { return item ? static_cast<CFilterPtr*>(item)->filter : nullptr; }

  UListIteratorType m_walk;
};
