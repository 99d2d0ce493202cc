// Searching and sorting arrays of record numbers by a comparator of elements, and the comparisons of texts
// that such comparators are made of. All follow the two switches of containers/search.h.
#pragma once

#include <cstdint>

#include "vxtools/containers/search.h"
#include "vxtools/export.h"

class CAbstractEdListElement;
struct EdListTag;

using ElementCompareFunc = int (*)(const CAbstractEdListElement* a, const CAbstractEdListElement* b);

// StrCompare in the search mode.
VXTOOLS_API int SearchStrCompare(const char* a, const char* b);

// The same level by level; when all common levels are equal, the name with fewer comes first. With
// `accountNumbers`, levels that have a number go by that first, and come after those that have none.
VXTOOLS_API int SearchQualifiedStrCompare(const char* a, const char* b, bool accountNumbers = false);

// One comparison with the switches set. They are 0 afterwards.
VXTOOLS_API int DoELSearchCompare(const CAbstractEdListElement* a, const CAbstractEdListElement* b,
                                  ElementCompareFunc compare, SearchModeType mode, SearchFlavorType flavor);

// DoBSearch over the numbers of elements of the key's list, with one difference. When some main keys are
// equal but none under the flavour, both placing modes answer the end of the array if those elements reach
// it, and otherwise the last of them; or, for kSearchByPosition, the element after them.
VXTOOLS_API int32_t* ELBSearch(const CAbstractEdListElement* key, const int32_t* ids, int32_t count,
                               ElementCompareFunc compare, SearchModeType mode, SearchFlavorType flavor);

// Sorts the numbers as hqsort would their elements. On an SQL-served company file, ItemNameCompare,
// NameNameCompare and ANameCompare are left to the database. A call from inside a sort by the same comparator
// does nothing.
VXTOOLS_API void ELQSort(EdListTag* list, int32_t* ids, int32_t count, ElementCompareFunc compare,
                         SearchFlavorType flavor);
