// Storenames: the data manager's own sort of the large lists.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

class VXTOOLS_IMPORT StorenamesSQLSort {
 public:
  enum SQLSortCompareType : int32_t { kItemsByName = 0, kNamesByName = 1, kAccountsByName = 2 };

  // Sorts record numbers by name, type and position, those that sort last at the end. False, with the numbers
  // as they were, when one of them names no element.
  static bool SQLSort(int32_t* ids, int32_t count, SQLSortCompareType type);
};
