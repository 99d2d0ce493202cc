// Binary search of sorted arrays, and the two switches by which a search tells the comparators how to
// compare.
//
// The switches are process-wide, for the user-interface thread only. Every search leaves both at 0.
#pragma once

#include <cstdint>

#include "vxtools/containers/item_order.h"
#include "vxtools/core/collation.h"
#include "vxtools/export.h"

// How far a comparator goes when the main keys are equal.
enum SearchFlavorType : int32_t {
  kSearchByMainKey = 0,
  kSearchByKind = 1,      // On to the element's kind, such as its account type.
  kSearchByPosition = 2,  // On to its kind, and then to its position in its index.
};

VXTOOLS_API SearchModeType* GetSearchMode();
VXTOOLS_API SearchFlavorType* GetSearchFlavor();
VXTOOLS_API void SetSearchFlavor(SearchFlavorType flavor);

// Searches `count` items of `size` bytes for those whose main key equals `key`, and answers the first of them
// that equals it under `flavor` too.
//
// - When no main key is equal, the two placing modes answer the first greater item or the end of the array.
// - When some are but none under the flavour, kSearchFindOrPlace answers the last of them, or the end of the
//   array if they reach it.
// - In every other case, and for an empty array in every mode, the answer is null.
VXTOOLS_API void* DoBSearch(const void* key, const void* base, uint32_t count, unsigned size,
                            CompareFunc compare, SearchModeType mode, SearchFlavorType flavor);

// The same by the bag's comparison when there is a bag: for transaction lists, and for list views.
VXTOOLS_API void* DoBSearch(const void* key, const void* base, uint32_t count, unsigned size,
                            CompareFunc compare, SearchModeType mode, SearchFlavorType flavor,
                            ItemOrder* bag);
VXTOOLS_API void* ElfBSearch(const void* key, const void* base, uint32_t count, unsigned size,
                             CompareFunc compare, SearchModeType mode, SearchFlavorType flavor,
                             ItemOrder* bag);
