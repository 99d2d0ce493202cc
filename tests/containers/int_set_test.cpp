/*
 * Checks an insertion-ordered set of integers against a plain vector, then its capacity, its
 * algebra and its behaviour when memory runs out. The Set alias destroys what the C-style
 * functions return, which lets temporaries be used inside an expectation without leaking.
 */
#include "vxtools/containers/int_set.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "support/recorders.h"

namespace {

using testing::ElementsAre;

using Set = std::unique_ptr<SetTag, decltype([](SetTag* s) { SetDestroy(s); })>;

// The first SetAddElem creates the set through the null pointer, so an empty list of values gives
// a null Set.
Set SetOf(std::initializer_list<int32_t> values) {
  SetTag* s = nullptr;
  for (const int32_t value : values) SetAddElem(&s, value);
  return Set(s);
}

std::vector<int32_t> Elements(const Set& s) {
  std::vector<int32_t> values;
  for (int i = 0; i < SetCount(s.get()); ++i) values.push_back(SetGetElem(s.get(), i));
  return values;
}

TEST(IntSet, BehavesLikeAListWithoutDuplicates) {
  const Set set(SetCreate(0, 0));
  // SetAddElem gets the address of this second pointer, not of the owner. That works only while an
  // existing set stays where it is when it grows.
  SetTag* s = set.get();
  std::vector<int32_t> model;
  std::mt19937 random(6);
  for (int step = 1; step <= 20'000; ++step) {
    // The odd factor keeps the 400 values distinct after wrapping to 32 bits and spreads them over
    // both signs: 113 * 0x01234567 becomes -2137939337.
    const auto value = static_cast<int32_t>(random() % 400 * 0x01234567);
    const bool present = std::ranges::count(model, value) > 0;
    ASSERT_EQ(SetContains(s, value), present);
    if (random() % 2) {
      ASSERT_EQ(SetAddElem(&s, value), !present);
      if (!present) model.push_back(value);
    } else {
      ASSERT_EQ(SetRemoveElem(s, value), present);
      std::erase(model, value);
    }
    if (step % 5'000 == 0) {
      ASSERT_EQ(Elements(set), model);
      // Slots between the count and the capacity must be zero, also after removals have shortened
      // the list.
      ASSERT_THAT(std::vector(s->elements + s->count, s->elements + s->capacity), testing::Each(0));
      SetClear(s);
      model.clear();
    }
  }
}

TEST(IntSet, CapacityRisesByTheGrowth) {
  const Set set = SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
  EXPECT_EQ(set->capacity, 32);
  EXPECT_EQ(Set(SetCopy(set.get()))->capacity, 32);
  // Index 17 is one past the last of 17 elements. A set may also hold -1 as a value, so the result
  // alone does not tell a bad index from an element.
  EXPECT_EQ(SetGetElem(set.get(), 17), -1);
  EXPECT_EQ(SetGetElem(set.get(), -1), -1);
}

TEST(IntSet, AlgebraKeepsTheOrder) {
  const Set a = SetOf({5, 0, 3, 1}), b = SetOf({1, 9, 5, 7});
  // The order comes from the first operand; a union then appends what only the second one has,
  // here 9 and 7.
  EXPECT_THAT(Elements(Set(SetAND(a.get(), b.get()))), ElementsAre(5, 1));
  EXPECT_THAT(Elements(Set(SetSubtract(a.get(), b.get()))), ElementsAre(0, 3));
  EXPECT_THAT(Elements(Set(SetAdd(a.get(), b.get()))), ElementsAre(5, 0, 3, 1, 9, 7));
  EXPECT_EQ(Elements(Set(SetAdd(nullptr, b.get()))), Elements(b));
  // A null second operand gives null even for the subtraction, not a copy of the first set.
  EXPECT_FALSE(SetAND(a.get(), nullptr) || SetSubtract(a.get(), nullptr) || SetAdd(nullptr, nullptr));
  EXPECT_TRUE(SetIsEmpty(nullptr));
}

TEST(IntSet, RunningOutOfMemoryAtAnyPointLosesAndLeaksNothing) {
  const Set full = SetOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), other = SetOf({17});
  const size_t blocks = Util::GetMemoryManager().LiveBlockCount();
  // Grants one more allocation in each round until a round passes with none refused, so every
  // allocation of the union fails once. The full set of 16 makes the seventeenth element force a
  // growth.
  for (int granted = 0, refused = 1; refused > 0; ++granted) {
    const Support::FailingAllocations failing(granted);
    const int32_t count = SetCount(Set(SetAdd(full.get(), other.get())).get());
    refused = failing.refused;
    EXPECT_EQ(count, refused > 0 ? 0 : 17);
    EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount(), blocks);
  }
  // The add fails with one allocation granted too, so growing needs a second one, and the set must
  // keep its old elements in both cases.
  for (const int granted : {0, 1}) {
    const Support::FailingAllocations failing(granted);
    SetTag* s = full.get();
    EXPECT_FALSE(SetAddElem(&s, 17) || SetContains(s, 17));
    EXPECT_TRUE(s->count == 16 && s->capacity == 16 && SetContains(s, 16));
  }
}

}  // namespace
