#include "vxtools/containers/search.h"

#include <algorithm>
#include <cstddef>

#include "containers/binary_search.h"

namespace {

SearchModeType g_mode = kSearchExact;
SearchFlavorType g_flavor = kSearchByMainKey;

}  // namespace

SearchModeType* GetSearchMode() { return &g_mode; }

SearchFlavorType* GetSearchFlavor() { return &g_flavor; }

void SetSearchFlavor(SearchFlavorType flavor) { g_flavor = flavor; }

void* DoBSearch(const void* key, const void* base, uint32_t count, unsigned size, CompareFunc compare,
                SearchModeType mode, SearchFlavorType flavor) {
  return DoBSearch(key, base, count, size, compare, mode, flavor, nullptr);
}

void* DoBSearch(const void* key, const void* base, uint32_t count, unsigned size, CompareFunc compare,
                SearchModeType mode, SearchFlavorType flavor, ItemOrder* bag) {
  const SearchScope scope(mode);
  if (count == 0) return nullptr;

  const auto item = [&](size_t i) { return static_cast<char*>(const_cast<void*>(base)) + i * size; };
  const auto [outcome, index] =
      BinarySearch(count, flavor, [&](uint32_t i) { return DoCompare(bag, compare, key, item(i)); });

  if (outcome == SearchResult::kFound) return item(index);
  if (outcome == SearchResult::kNoMainKey) {
    return mode == kSearchFindOrPlace || mode == kSearchPlaceAfter ? item(index) : nullptr;
  }
  if (mode != kSearchFindOrPlace) return nullptr;
  return item(index == count ? count : std::max(index, 1u) - 1);
}

void* ElfBSearch(const void* key, const void* base, uint32_t count, unsigned size, CompareFunc compare,
                 SearchModeType mode, SearchFlavorType flavor, ItemOrder* bag) {
  return DoBSearch(key, base, count, size, compare, mode, flavor, bag);
}
