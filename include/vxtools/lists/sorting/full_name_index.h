// CEDListFullNameSort: the rank of each element of a list in the order of the qualified names, so that two
// elements are compared without their names. One object can hold the indexes of all lists; a copy has its
// own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

class VXTOOLS_API CEDListFullNameSort {
 public:
  // Builds the index unless there is one, however old. False for a list that has never had an element, and
  // without memory.
  bool BuildSortedIndex(EdListTag* list);
  // The same, and also when the list has changed since or is marked as changed.
  bool RebuildSortedIndex(EdListTag* list);
  bool HasSortedIndex(const EdListTag* list) const;

  // The difference of the ranks in an index that is up to date, or 0 when there can be none. Elements of the
  // same name rank in view order, and a number that is not in the list ranks -1.
  int Compare(EdListTag* list, int32_t a, int32_t b);

 private:
  friend class CEdListRecNumSort;

  struct Index {
    std::vector<int32_t> rankByRecNum;
    uint32_t changeCounter = 0;
  };

  int32_t SortedValue(const EdListTag* list, int32_t recNum) const;

  std::array<Index, kEdListIdLimit> m_indexes;
};
