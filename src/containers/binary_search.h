// The part that all binary searches share, whatever their items are and whatever they answer on a miss.
#pragma once

#include <cstdint>

#include "vxtools/containers/search.h"

// Sets the search mode, and resets both switches however the search ends.
class SearchScope {
 public:
  explicit SearchScope(SearchModeType mode) { *GetSearchMode() = mode; }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;
  ~SearchScope() {
    *GetSearchMode() = kSearchExact;
    SetSearchFlavor(kSearchByMainKey);
  }
};

struct SearchResult {
  enum Outcome {
    kFound,
    kNoMainKey,    // `index` is where the key belongs.
    kNotInTheRun,  // Some main keys are equal, but none under the flavour. `index` is just after them.
  };

  Outcome outcome;
  uint32_t index;
};

// `first` is the first of a run of items whose main keys equal the key.
template <typename CompareKeyWith>
SearchResult SearchRun(uint32_t first, uint32_t count, SearchFlavorType flavor,
                       CompareKeyWith& compareKeyWith) {
  for (uint32_t i = first; i < count; ++i) {
    SetSearchFlavor(flavor);
    if (compareKeyWith(i) == 0) return {SearchResult::kFound, i};
    SetSearchFlavor(kSearchByMainKey);
    if (compareKeyWith(i) != 0) return {SearchResult::kNotInTheRun, i};
  }
  return {SearchResult::kNotInTheRun, count};
}

// Call inside a SearchScope. `compareKeyWith(i)` compares the key with item i.
template <typename CompareKeyWith>
SearchResult BinarySearch(uint32_t count, SearchFlavorType flavor, CompareKeyWith compareKeyWith) {
  uint32_t low = 0;
  for (uint32_t high = count; low < high;) {
    uint32_t middle = low + (high - low - 1) / 2;
    const int order = compareKeyWith(middle);
    if (order > 0) {
      low = middle + 1;
    } else if (order < 0) {
      high = middle;
    } else {
      // One at a time: "equal" is not transitive for the type orders, so halving could skip out of the run.
      while (middle > 0 && compareKeyWith(middle - 1) == 0) --middle;
      return SearchRun(middle, count, flavor, compareKeyWith);
    }
  }
  return {SearchResult::kNoMainKey, low};
}
