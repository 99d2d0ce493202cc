// Sorting arrays of items of any size.
//
// The sort is not stable, and takes O(n log n) comparisons at worst. A comparison that contradicts itself
// gives some order of the same items and does no other harm. A comparison may itself start a sort.
#pragma once

#include <cstdint>

#include "vxtools/containers/item_order.h"
#include "vxtools/export.h"

// Sorts `count` items of `size` bytes by DoCompare(bag, compare, ...). Items move only through `exchange`;
// large ones are sorted through an index first, and then need at most `count` - 1 exchanges.
VXTOOLS_API void hqsortEx(void* base, uint32_t count, unsigned size, CompareFunc compare,
                          ExchangeFunc exchange, ItemOrder* bag);

// The same with hqsortDefaultExchangeFunc.
VXTOOLS_API void hqsort(void* base, uint32_t count, unsigned size, CompareFunc compare, ItemOrder* bag);

// Swaps the bytes of two items, which need not be aligned.
VXTOOLS_API void hqsortDefaultExchangeFunc(const void* a, const void* b, unsigned size);
