/*
 * Tests a binary search whose mode and flavour decide what counts as a match and what is returned
 * when there is none. The two switches are shared state: the search sets them for the comparator
 * to read and puts them back to the exact mode and the main key afterwards. A table covers the
 * modes on a small list of names, a randomised test compares the result with lower_bound, and an
 * ItemOrder can stand in for the comparator.
 */
#include "vxtools/containers/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

namespace {

struct Name {
  std::string_view text;
  int kind = 0;
};

// Must stay sorted by text and then by kind, since the search relies on it.
constexpr Name kNames[] = {{"Ash"}, {"Fern", 1}, {"Fern", 2}, {"Fern", 4}, {"Gil", 1}, {"Gil", 2}};
constexpr int kEnd = std::size(kNames);
constexpr int kNull = -1;

// Heeds the switches as the comparators of the lists do.
int CompareNames(const void* a, const void* b) {
  const Name& key = *static_cast<const Name*>(a);
  const Name& item = *static_cast<const Name*>(b);
  // Calling the key greater than each item drives the search to the end of the array, whatever the
  // key is.
  if (*GetSearchMode() == kSearchPlaceAfter) return 1;
  const int order =
      key.text.compare(*GetSearchMode() == kSearchPrefix ? item.text.substr(0, key.text.size()) : item.text);
  // Any flavour other than the main key lets the kind decide between equal texts. In prefix mode
  // "Fe" equals "Fern" cut to two letters, so {"Fe", 2} finds index 2.
  return order != 0 || *GetSearchFlavor() == kSearchByMainKey ? order : key.kind - item.kind;
}

// A place past the last item gives 6, which is distinct from kNull. Such a pointer may be
// subtracted but not read.
int IndexOf(const void* found) {
  return found ? static_cast<int>(static_cast<const Name*>(found) - kNames) : kNull;
}

TEST(DoBSearch, AnswersByModeAndFlavour) {
  const struct {
    Name key;
    SearchModeType mode;
    SearchFlavorType flavor;
    int index;
  } cases[] = {
      {{"Fern", 4}, kSearchExact, kSearchByMainKey, 1},
      {{"Fern", 4}, kSearchExact, kSearchByKind, 3},
      {{"Fern", 3}, kSearchExact, kSearchByKind, kNull},
      {{"Fe"}, kSearchExact, kSearchByMainKey, kNull},
      {{"Fe"}, kSearchPrefix, kSearchByMainKey, 1},
      {{"Fe", 2}, kSearchPrefix, kSearchByPosition, 2},
      {{"Fz"}, kSearchPrefix, kSearchByMainKey, kNull},
      {{"Aa"}, kSearchFindOrPlace, kSearchByMainKey, 0},
      {{"Fz"}, kSearchFindOrPlace, kSearchByMainKey, 4},
      {{"Zoe"}, kSearchFindOrPlace, kSearchByMainKey, kEnd},
      {{"Fern", 0}, kSearchFindOrPlace, kSearchByKind, 3},
      {{"Gil", 0}, kSearchFindOrPlace, kSearchByKind, kEnd},
      {{"Gil", 0}, kSearchExact, kSearchByKind, kNull},
      {{"Ash"}, kSearchPlaceAfter, kSearchByMainKey, kEnd},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IndexOf(DoBSearch(&c.key, kNames, kEnd, sizeof(Name), CompareNames, c.mode, c.flavor)), c.index)
        << "case " << &c - cases;
    // Checked after each case, because a switch left behind would change how the next comparison
    // behaves.
    EXPECT_EQ(*GetSearchMode(), kSearchExact);
    EXPECT_EQ(*GetSearchFlavor(), kSearchByMainKey);
  }
}

// Ignores the mode, so kSearchPlaceAfter behaves like kSearchFindOrPlace in the randomised test
// instead of going to the end.
int CompareInts(const void* a, const void* b) {
  const int32_t key = *static_cast<const int32_t*>(a), item = *static_cast<const int32_t*>(b);
  return (key > item) - (key < item);
}

// Whatever the length, the duplicates and the key: the first equal item, or else the first greater one.
TEST(DoBSearch, FindsTheFirstOfARunAndPlacesAtEitherEnd) {
  std::mt19937 random(7);
  for (int32_t count = 0; count < 40; ++count) {
    // A spread of 1 makes all items equal, 3 makes long runs and 100 leaves few duplicates.
    for (const int32_t spread : {1, 3, 100}) {
      std::vector<int32_t> items(count);
      for (int32_t& item : items) item = static_cast<int32_t>(random() % spread);
      std::ranges::sort(items);
      // The items lie between 0 and spread - 1, so the first and the last key fall outside them on
      // either side.
      for (int32_t key = -1; key <= spread; ++key) {
        const auto place = std::ranges::lower_bound(items, key) - items.begin();
        const bool present = place < count && items[place] == key;
        for (const SearchModeType mode :
             {kSearchExact, kSearchPrefix, kSearchFindOrPlace, kSearchPlaceAfter}) {
          const void* found =
              DoBSearch(&key, items.data(), count, sizeof(int32_t), CompareInts, mode, kSearchByMainKey);
          const bool places = mode == kSearchFindOrPlace || mode == kSearchPlaceAfter;
          // For {0, 0, 2} and key 1 the place is 2: the placing modes return it, the others null.
          // For key 0 each mode returns index 0, the first of the run. An empty array gives null
          // even when placing.
          const void* expected = count == 0 || (!present && !places) ? nullptr : items.data() + place;
          ASSERT_EQ(found, expected) << "count " << count << " key " << key << " mode " << mode;
        }
      }
    }
  }
}

TEST(DoBSearch, AnEmptyArrayHasNoPlace) {
  // Starts from a flavour other than the default, so that the check below shows that a search
  // without items resets it as well.
  SetSearchFlavor(kSearchByKind);
  EXPECT_EQ(DoBSearch(kNames, kNames, 0, sizeof(Name), CompareNames, kSearchFindOrPlace, kSearchByKind),
            nullptr);
  EXPECT_EQ(*GetSearchFlavor(), kSearchByMainKey);
}

TEST(DoBSearch, ABagTakesThePlaceOfTheComparator) {
  struct : ItemOrder {
    int Compare(const void* key, const void* item) override {
      // The key is a plain character and the item a Name, so this works only because the search
      // passes the key first and the item second.
      return *static_cast<const char*>(key) - static_cast<const Name*>(item)->text[0];
    }
  } byInitial;
  EXPECT_EQ(
      IndexOf(DoBSearch("G", kNames, kEnd, sizeof(Name), nullptr, kSearchExact, kSearchByKind, &byInitial)),
      4);
  EXPECT_EQ(
      IndexOf(ElfBSearch("F", kNames, kEnd, sizeof(Name), nullptr, kSearchExact, kSearchByKind, &byInitial)),
      1);
}

}  // namespace
