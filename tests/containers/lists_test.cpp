/*
 * Tests the array containers whose memory block belongs to the caller: the raw growing buffer, the
 * list that reuses removed slots, its typed wrapper and the sorted list. Ints pairs a list with
 * its block, so that adding, walking and freeing work on the same memory. A randomised test
 * compares the slot list with a simple model after each step, and the iterator checks are shared
 * by the plain and the sorted list.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "support/recorders.h"
#include "vxtools/containers/sort_list.h"
#include "vxtools/containers/ulist.h"

namespace {

using testing::ElementsAre;

constexpr int kNone = -1;

// A null item reads as kNone, which lets a walk past the end be compared like a value. Items must
// therefore not be -1 themselves.
int Value(const void* item) { return item ? *static_cast<const int*>(item) : kNone; }

// Counts across tests, so a test that relies on it has to reset it first.
int g_comparisons = 0;

int CompareInts(const void* a, const void* b) {
  ++g_comparisons;
  return Value(a) - Value(b);
}

// A list of ints with the block that its caller keeps.
template <typename List>
struct Ints {
  Ints(List empty, std::initializer_list<int> values) : list(empty) {
    for (const int value : values) Add(value);
  }
  // The list keeps no pointer to the block, so it must be handed back here to be freed.
  ~Ints() { list.FreeList(&buf); }

  uint32_t Add(int value) {
    // Stays null when the add fails, and then nothing is written. AddItem gets the address of buf
    // because growing may move the block.
    void* item = nullptr;
    const uint32_t index = list.AddItem(&buf, &item);
    if (item) *static_cast<int*>(item) = value;
    return index;
  }

  List list;
  void* buf = nullptr;
};

TEST(DynBuffer, ReportsGrowthByChunksButRarelyMovesTheBlock) {
  int requests = 0;
  // The policy refuses nothing, since the counter never drops below 0; it is there to count the
  // allocation requests.
  Util::GetMemoryManager().SetFailurePolicy([&](size_t) { return ++requests < 0; });
  DynBuffer array(sizeof(uint32_t), 3);
  void* buf = nullptr;
  for (uint32_t i = 0, index = 0; i < 10'000; ++i) {
    ASSERT_TRUE(array.UseItem(&buf, &index));
    // The size rises in whole chunks of 3: it is 3 for the first three items and 6 from the fourth
    // on, ending at 10,002.
    ASSERT_EQ(array.GetSize(), (i / 3 + 1) * 3);
    *static_cast<uint32_t*>(array.GetItemPtr(buf, index)) = i;
  }
  // The policy refers to a local variable, so it must be gone before this function returns.
  Util::GetMemoryManager().SetFailurePolicy({});
  // 3,334 chunks are reported, yet fewer than 20 requests reach the memory manager.
  EXPECT_LT(requests, 20);

  const uint32_t last = 9'999;
  EXPECT_EQ(array.LinearFindID(buf, &last, 0, sizeof last), last);
  // Gives up the last slot, after which the search must no longer see the value that was stored
  // there.
  array.UnuseItem();
  EXPECT_EQ(array.LinearFindID(buf, &last, 0, sizeof last), kNoItem);
  array.Free(&buf);
  EXPECT_EQ(buf, nullptr);
}

TEST(UListType, AFailedAddChangesNothing) {
  // Two items fill the first chunk of 2, so the next add has to ask for memory.
  Ints ints(UListType(sizeof(int), 2), {1, 2});
  const void* block = ints.buf;
  const Support::EventRecorder log;
  const Support::FailingAllocations noMemory;
  EXPECT_EQ(ints.Add(3), kNoItem);
  EXPECT_EQ(ints.list.AddItem(&ints.buf, nullptr), kNoItem);
  EXPECT_EQ(ints.buf, block);
  EXPECT_EQ(ints.list.GetItemCount(), 2u);
  EXPECT_EQ(ints.list.GetSize(), 2u);

  EXPECT_EQ(Ints(UListType(sizeof(int), 2), {}).Add(1), kNoItem);
  EXPECT_EQ(Ints(UListType(sizeof(int), 0), {}).Add(1), kNoItem);
  EXPECT_TRUE(log.HasFailedCheck("0 != ppNewItem") && log.HasFailedCheck("m_chunkSize != 0"));
}

TEST(UListType, ReusesTheSlotRemovedLastAndOnlyOnce) {
  Ints ints(UListType(sizeof(int), 4), {10, 11, 12});
  // The second 0 names a slot that is already removed and 7 lies past the end. Both must leave the
  // list as it is, so one of three items remains while three slots stay in use.
  for (const uint32_t index : {0, 2, 0, 7}) ints.list.RemoveItem(ints.buf, index);
  EXPECT_EQ(ints.list.GetItemCount(), 1u);
  EXPECT_EQ(ints.list.GetTotUsed(), 3u);
  // A removed slot holds this mark in place of its item; slot 2 held 12 before.
  const int mark = 0x8341;
  EXPECT_EQ(ints.list.LinearFindID(ints.buf, &mark, 1, sizeof mark), 2u);

  const UListType copy = ints.list;
  // Slot 2 was removed last and comes back first, then slot 0, and only then a new slot 3. Braced
  // initialisers run from left to right, so the order of the calls is fixed.
  EXPECT_THAT((std::vector{ints.Add(1), ints.Add(2), ints.Add(3)}), ElementsAre(2, 0, 3));
  // A copied list has counts of its own, so adding through the original does not change them.
  EXPECT_EQ(copy.GetItemCount(), 1u);
}

// Against a plain model: a slot per index, and a stack of the removed ones.
TEST(UListType, AddsRemovesAndWalksAsAModelDoes) {
  Ints ints(UListType(sizeof(int), 3), {});
  std::vector<int> slots;  // kNone for a removed slot.
  std::vector<uint32_t> removed;
  std::mt19937 random(11);
  for (int step = 0; step < 3'000; ++step) {
    std::vector<uint32_t> live;
    for (uint32_t i = 0; i < slots.size(); ++i) {
      if (slots[i] != kNone) live.push_back(i);
    }
    // Adds in three of five cases, so the list tends to grow while runs of removals still occur.
    if (live.empty() || random() % 5 < 3) {
      // The slot removed last is reused first; without removed slots the item goes to the end.
      const uint32_t expected = removed.empty() ? static_cast<uint32_t>(slots.size()) : removed.back();
      ASSERT_EQ(ints.Add(step), expected);
      if (removed.empty()) {
        slots.push_back(step);
      } else {
        slots[expected] = step;
        removed.pop_back();
      }
    } else {
      const uint32_t index = live[random() % live.size()];
      ints.list.RemoveItem(ints.buf, index);
      slots[index] = kNone;
      removed.push_back(index);
    }

    std::vector<int> forward, backward, expectedForward;
    for (const int value : slots) {
      if (value != kNone) expectedForward.push_back(value);
    }
    UListIteratorType it(ints.buf, &ints.list);
    for (void* item = it.First(); item; item = it.Next()) forward.push_back(Value(item));
    // Inserts at the front, so both walks can be compared with the same expected order.
    for (void* item = it.Last(); item; item = it.Prev()) backward.insert(backward.begin(), Value(item));
    ASSERT_EQ(forward, expectedForward) << "step " << step;
    ASSERT_EQ(backward, expectedForward) << "step " << step;
    ASSERT_EQ(ints.list.GetItemCount(), expectedForward.size());
    ASSERT_EQ(ints.list.GetTotUsed(), slots.size());
    const auto firstLive = std::ranges::find_if(slots, [](int value) { return value != kNone; });
    // With no live item the search ends at slots.end(), and FirstElement must likewise answer with
    // the number of slots.
    ASSERT_EQ(ints.list.FirstElement(ints.buf), static_cast<uint32_t>(firstLive - slots.begin()));
    const auto lastLive =
        std::ranges::find_if(slots.rbegin(), slots.rend(), [](int v) { return v != kNone; });
    // The distance from rend is the index plus one: with slots {4, kNone, 6, kNone} it is 3, which
    // gives index 2. With no live item the subtraction wraps to the largest uint32_t.
    ASSERT_EQ(ints.list.LastElement(ints.buf), static_cast<uint32_t>(slots.rend() - lastLive) - 1);
  }
}

TEST(UListType, DeletesOnlyFromACompactList) {
  Ints ints(UListType(sizeof(int), 4), {10, 11, 12, 13});
  // Deleting closes the gap, unlike removing, so 13 moves from index 3 to 2.
  ints.list.DeleteItem(ints.buf, 1);
  EXPECT_EQ(Value(ints.list.GetItemPtr(ints.buf, 2)), 13);

  const Support::EventRecorder log;
  ints.list.RemoveItem(ints.buf, 0);
  // The slot removed just before leaves a hole, so this delete is refused with one logged event
  // and the three slots stay.
  ints.list.DeleteItem(ints.buf, 2);
  EXPECT_EQ(ints.list.GetTotUsed(), 3u);
  EXPECT_EQ(log.events.size(), 1u);
}

// The list must hold the live items 1 and 2.
template <typename Iterator>
void ExpectWalksBothWays(Iterator it, uint32_t end) {
  // Stepping past the end twice must not move the position any further, or the walk back would
  // miss an item.
  EXPECT_THAT((std::vector{Value(it.First()), Value(it.Next()), Value(it.Next()), Value(it.Next())}),
              ElementsAre(1, 2, kNone, kNone));
  EXPECT_EQ(it.GetCurItem(), end);
  // The walk back starts from the end position, so the first Prev gives the last item. Before the
  // first item the position is kNoItem, from which Next starts again.
  EXPECT_THAT((std::vector{Value(it.Prev()), Value(it.Prev()), Value(it.Prev()), Value(it.Prev())}),
              ElementsAre(2, 1, kNone, kNone));
  EXPECT_EQ(it.GetCurItem(), kNoItem);
  EXPECT_EQ(Value(it.Next()), 1);
  EXPECT_EQ(Value(it.Last()), 2);

  Iterator nothing(nullptr, nullptr);
  EXPECT_FALSE(nothing.First() || nothing.Next() || nothing.Last() || nothing.Prev());
}

TEST(ListIterators, SkipRemovedSlotsAndComeBackFromEitherEnd) {
  Ints ints(UListType(sizeof(int), 4), {0, 1, 0, 2, 0});
  for (const uint32_t index : {0, 2, 4}) ints.list.RemoveItem(ints.buf, index);
  // The end position is the number of slots, 5, not the number of live items.
  ExpectWalksBothWays(UListIteratorType(ints.buf, &ints.list), 5);

  for (const uint32_t index : {1, 3}) ints.list.RemoveItem(ints.buf, index);
  EXPECT_EQ(ints.list.FirstElement(ints.buf), 5u);
  EXPECT_EQ(ints.list.LastElement(ints.buf), kNoItem);

  Ints sorted(USortListType(CompareInts, sizeof(int), 4), {1, 2});
  ExpectWalksBothWays(USortListIteratorType(sorted.buf, &sorted.list), 2);
}

TEST(UList, DestroysEachLiveItemOnce) {
  const auto shared = std::make_shared<int>();
  {
    UList<std::shared_ptr<int>> list(2);
    for (int i = 0; i < 5; ++i) list.Add(shared);
    list.Remove(1);
    list.Remove(1);
    EXPECT_EQ(list.Get(1), nullptr);
    // The caller holds one reference and the list had five. The second Remove of the same index
    // must not destroy anything again.
    EXPECT_EQ(shared.use_count(), 5);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(USortListType, SortsOnceBeforeASearch) {
  Ints ints(USortListType(CompareInts, sizeof(int), 2), {3, 1, 2});
  const int two = 2;
  // The search sorts 3, 1, 2 first, so the index 1 refers to the sorted order and not to the order
  // of adding.
  EXPECT_EQ(ints.list.SearchID(ints.buf, &two), 1u);

  ints.list.RemoveItem(ints.buf, 1);
  g_comparisons = 0;
  EXPECT_EQ(ints.list.SearchID(ints.buf, &two), kNoItem);
  // Removing keeps the order intact, so only the comparisons of the search itself are counted.
  EXPECT_EQ(g_comparisons, 2);

  // An add may break the order, so it marks the list for sorting and leaves the work to the next
  // search.
  ints.Add(0);
  EXPECT_TRUE(ints.list.GetNeedsSort());
  EXPECT_EQ(ints.list.Search(nullptr, &two), nullptr);
  EXPECT_FALSE(ints.list.GetNeedsSort());
}

}  // namespace
