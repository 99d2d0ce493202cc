/*
 * Tests the in-place sort for correct results, for its number of comparisons and exchanges, and
 * for keeping each item when the comparison is inconsistent. Sort runs it on integers through an
 * ItemOrder that wraps a function, while the tests on raw bytes pass plain function pointers.
 * Small items are exchanged directly; large ones are sorted through an index, which needs memory
 * but moves an item at most once.
 */
#include "vxtools/containers/quicksort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/recorders.h"
#include "vxtools/core/memory_guards.h"

namespace {

class IntOrder : public ItemOrder {
 public:
  explicit IntOrder(std::function<int(int, int)> compare) : m_compare(std::move(compare)) {}
  int Compare(const void* a, const void* b) override {
    return m_compare(*static_cast<const int*>(a), *static_cast<const int*>(b));
  }

 private:
  std::function<int(int, int)> m_compare;
};

// The order lives on this stack frame, so sorts nested inside a comparison each have their own.
void Sort(std::vector<int>& values, std::function<int(int, int)> compare) {
  IntOrder order(std::move(compare));
  hqsort(values.data(), values.size(), sizeof(int), nullptr, &order);
}

std::vector<int> Ascending(int count) {
  std::vector<int> values(count);
  std::iota(values.begin(), values.end(), 0);
  return values;
}

// Shared by the tests that pass CountedExchange; each resets it before its sort.
size_t g_exchanges = 0;

void CountedExchange(const void* a, const void* b, unsigned size) {
  ++g_exchanges;
  hqsortDefaultExchangeFunc(a, b, size);
}

// Items are texts of one repeated letter.
TEST(Quicksort, SortsWholeItemsOfAnySizeAndMovesLargeOnesOnce) {
  // The first byte is enough as a key, since equal first bytes mean identical items. Ties
  // therefore cannot make the result differ from the expected text.
  const CompareFunc byFirstByte = [](const void* a, const void* b) {
    return *static_cast<const char*>(a) - *static_cast<const char*>(b);
  };
  std::mt19937 random(4);
  for (const unsigned size : {1, 7, 8, 13, 45}) {
    for (uint32_t count = 0; count < 150; ++count) {
      std::string items;
      // The alphabet has between 2 and 61 letters depending on the count, so runs with many
      // duplicates and runs with few both occur.
      for (uint32_t i = 0; i < count; ++i)
        items.append(size, static_cast<char>('0' + random() % (count % 60 + 2)));
      std::string expected = items;
      // Sorting single characters gives the same text as sorting whole items, because an item is
      // one letter repeated.
      std::ranges::sort(expected);

      // Items of a word's size have a swap of their own, which must not need them aligned.
      std::string shifted = " " + items;
      // Starting one byte into the text puts the items at an odd distance from its start.
      hqsortEx(shifted.data() + 1, count, size, byFirstByte, hqsortDefaultExchangeFunc, nullptr);
      ASSERT_EQ(shifted.substr(1), expected);

      g_exchanges = 0;
      hqsortEx(items.data(), count, size, byFirstByte, CountedExchange, nullptr);
      ASSERT_EQ(items, expected);
      // Large items need at most count - 1 exchanges. The bound is at least 1, so that an empty
      // array with no exchange passes too.
      ASSERT_TRUE(size < 45 || g_exchanges < std::max(count, 1u));
    }
  }
}

// The comparison decides the values as late as it can, and always so that the pivot is a bad one.
TEST(Quicksort, AnAdversaryCannotMakeItQuadratic) {
  constexpr int kCount = 5'000;
  // Greater than any decided value, which runs from 0 to 4,999, so an undecided item compares as
  // larger than a decided one.
  constexpr int kUndecided = kCount;
  std::vector<int> value(kCount, kUndecided);
  int decided = 0, likelyPivot = 0, comparisons = 0;
  std::vector<int> items = Ascending(kCount);
  Sort(items, [&](int a, int b) {
    ++comparisons;
    // When neither item has a value, one gets the smallest still free. The suspected pivot is
    // preferred, so it ends up with almost nothing below it.
    if (value[a] == kUndecided && value[b] == kUndecided) value[a == likelyPivot ? a : b] = decided++;
    // An undecided item that meets a decided one is probably the pivot, as a pivot is compared
    // again and again.
    if (value[a] == kUndecided || value[b] == kUndecided) likelyPivot = value[a] == kUndecided ? a : b;
    return value[a] - value[b];
  });
  EXPECT_TRUE(std::ranges::is_sorted(items, {}, [&](int item) { return value[item]; }));
  // The bound is 400,000 comparisons, where quadratic growth would come to millions.
  EXPECT_LT(comparisons, 80 * kCount);
}

// Orders that make a naive pivot choice quadratic. Ties fall apart into their own items, so the result can be
// checked item by item.
TEST(Quicksort, CommonOrdersSortInFewComparisons) {
  constexpr int kCount = 20'000;
  const std::function<int(int)> patterns[] = {
      [](int i) { return i; },
      [](int i) { return kCount - i; },
      [](int) { return 7; },
      [](int i) { return i % 2; },
      [](int i) { return i < kCount / 2 ? i : kCount - i; },
      [](int i) { return i % 100; },
      [](int i) { return i == kCount - 1 ? -1 : i; },
  };
  for (const auto& pattern : patterns) {
    std::vector<int> items(kCount);
    for (int i = 0; i < kCount; ++i) items[i] = pattern(i);
    std::vector<int> expected = items;
    std::ranges::sort(expected);

    long comparisons = 0;
    Sort(items, [&](int a, int b) {
      ++comparisons;
      // Gives the sign without a subtraction, so the values cannot overflow it.
      return (a > b) - (a < b);
    });
    EXPECT_EQ(items, expected) << "pattern " << &pattern - patterns;
    // 20,000 needs 15 bits, so the limit is 4 * 20,000 * 15 = 1,200,000 comparisons.
    EXPECT_LT(comparisons, 4 * kCount * std::bit_width(unsigned{kCount}))
        << "pattern " << &pattern - patterns;
  }
}

TEST(Quicksort, AContradictoryComparisonLosesNoItem) {
  std::mt19937 random(5);
  // With a constant answer no item ever looks like a boundary, so a scan that relied on the
  // comparison to stop would run out of the array.
  const std::function<int(int, int)> comparisons[] = {
      [](int, int) { return 1; }, [](int, int) { return -1; },
      [&](int, int) { return static_cast<int>(random() % 3) - 1; }};
  for (const auto& compare : comparisons) {
    std::vector<int> items = Ascending(500);
    Sort(items, compare);
    // The order after such a sort means nothing; sorting again shows whether the same 500 items
    // are still there, none lost or doubled.
    std::ranges::sort(items);
    EXPECT_EQ(items, Ascending(500));
  }
}

// Through the index too, whatever the comparison answers, every item arrives whole and moves at most once.
TEST(Quicksort, LargeItemsSurviveAContradictoryComparison) {
  constexpr unsigned kSize = 40;
  std::mt19937 random(8);
  // Static, so that the lambda can use it without a capture and still convert to a CompareFunc.
  static std::mt19937 coin(9);
  const CompareFunc coinToss = [](const void*, const void*) { return static_cast<int>(coin() % 3) - 1; };
  for (const uint32_t count : {2u, 3u, 17u, 300u}) {
    std::string items;
    for (uint32_t i = 0; i < count; ++i) items.append(kSize, static_cast<char>('A' + random() % 26));
    std::string sortedBefore = items;
    std::ranges::sort(sortedBefore);

    g_exchanges = 0;
    hqsortEx(items.data(), count, kSize, coinToss, CountedExchange, nullptr);
    EXPECT_LT(g_exchanges, count);
    // An item that was torn or mixed with another would no longer be 40 copies of its first
    // letter.
    for (uint32_t i = 0; i < count; ++i)
      ASSERT_EQ(items.substr(i * kSize, kSize), std::string(kSize, items[i * kSize])) << "item " << i;
    std::ranges::sort(items);
    EXPECT_EQ(items, sortedBefore);
  }
}

TEST(Quicksort, AComparisonMayStartAnotherSort) {
  std::vector<int> items = Ascending(50);
  std::ranges::reverse(items);
  Sort(items, [](int a, int b) {
    std::vector<int> inner = {a, b, 7};
    // The inner sort runs in the opposite direction, so any state it shared with the outer one
    // would spoil the ascending result.
    Sort(inner, [](int x, int y) { return y - x; });
    return a - b;
  });
  EXPECT_EQ(items, Ascending(50));
}

// Large items are sorted through an index, which is a container: without memory for it the user is told and
// the application ends, as everywhere in the library, and not one item has moved.
TEST(Quicksort, RunningOutOfMemoryForTheIndexEndsTheApplication) {
  struct Large {
    int key;
    char rest[60];
  };
  std::vector<Large> items(50);
  // Keys run from 50 down to 1, so the sort would have to move items and any move shows in keys().
  for (size_t i = 0; i < items.size(); ++i) items[i].key = static_cast<int>(items.size() - i);
  const auto keys = [&] {
    std::vector<int> found;
    for (const Large& item : items) found.push_back(item.key);
    return found;
  };
  const std::vector<int> before = keys();
  Support::MessageBoxRecorder screen;
  IntOrder order([](int a, int b) { return a < b ? -1 : a > b; });
  GMemInitMod();

  EXPECT_NE(Support::ExitCodeOf([&] {
              // Created inside the lambda, so that the refusals hit the sort and not the vectors
              // that the test fills itself.
              const Support::FailingAllocations failing(0, 1, Support::FailingAllocations::kEveryAllocation);
              hqsort(items.data(), static_cast<uint32_t>(items.size()), sizeof(Large), nullptr, &order);
            }),
            Support::kDidNotExit);
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);
  EXPECT_EQ(keys(), before);
}

}  // namespace
