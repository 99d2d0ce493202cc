/*
 * Checks which internal user is current as scopes put users on a stack of fixed size and take them
 * off again. At the bottom is the default user, who stays current when no scope is open. Users are
 * also listed as they are made, and NewestOtherThan searches that list.
 */
#include "vxtools/locks/internal_user.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace {

AnInternalUserID* Current() { return AnInternalUserActive::CurrentUser(); }

TEST(InternalUser, ThePersonAtTheKeyboardIsCurrentFromTheStartAndNamedByLockInitMod) {
  ASSERT_EQ(Current(), &AnInternalUserID::Default());
  EXPECT_EQ(Current()->MyInternalUserID(), 0);
  EXPECT_TRUE(Current()->MyName().IsEmpty());
  LockInitMod();
  EXPECT_EQ(Current()->MyName(), "The person at this computer");
}

TEST(InternalUser, EachScopeRestoresTheUserThatWasCurrentBeforeIt) {
  AnInternalUserID a, b;
  {
    // The scopes open from left to right. The one for a null user changes nothing, so b is current
    // after the inner scope ends.
    const AnInternalUserActive outer(&a), middle(&b), nobody(nullptr);
    {
      const AnInternalUserActive inner(&a);
      EXPECT_EQ(Current(), &a);
    }
    EXPECT_EQ(Current(), &b);
  }
  EXPECT_EQ(Current(), &AnInternalUserID::Default());
}

TEST(InternalUser, AScopeThatFoundTheStackFullRemovesNothing) {
  AnInternalUserID filler, last;
  std::deque<AnInternalUserActive> scopes;
  // Starts at 2 to leave room for the default user and for last. With a size of 10, that makes 8
  // fillers.
  for (int i = 2; i < AnInternalUserActive::kStackSize; ++i) scopes.emplace_back(&filler);
  scopes.emplace_back(&last);

  // Trying last as well matters: a scope that only compared its user with the top entry would
  // remove one that is not its own.
  for (AnInternalUserID* dropped : {&filler, &last}) {
    std::optional<AnInternalUserActive> scope(dropped);
    EXPECT_EQ(Current(), &last);
    scope.reset();
    EXPECT_EQ(Current(), &last);
  }
}

TEST(InternalUser, ADestroyedUserLeavesNoEntryBehind) {
  auto doomed = std::make_unique<AnInternalUserID>(true);
  AnInternalUserID other;
  const AnInternalUserActive first(doomed.get()), second(&other), third(doomed.get());
  const AnInternalUserID* holder = nullptr;
  EXPECT_TRUE(AnInternalUserActive::SomeoneElseHasSUOLock(&other, &holder));
  EXPECT_EQ(holder, doomed.get());

  // Takes away both of its entries, under and above other, while their scopes are still open.
  doomed.reset();
  EXPECT_EQ(Current(), &other);
  EXPECT_FALSE(AnInternalUserActive::SomeoneElseHasSUOLock(&other, &holder));
  EXPECT_EQ(AnInternalUserID::NewestOtherThan(&other), &AnInternalUserID::Default());
}

TEST(InternalUser, ACopyHasTheSameStateButIsNotListed) {
  AnInternalUserID original(true);
  original.SetMyName("Bank import");
  {
    const AnInternalUserID copy(original);
    EXPECT_EQ(copy.MyInternalUserID(), original.MyInternalUserID());
    EXPECT_EQ(copy.MyName(), "Bank import");
    EXPECT_TRUE(copy.PreventSUWhenImRunning());
    EXPECT_EQ(AnInternalUserID::NewestOtherThan(nullptr), &original);
  }
  AnInternalUserID assigned;
  // The copy above used up no number, so this user gets the next one.
  EXPECT_EQ(assigned.MyInternalUserID(), original.MyInternalUserID() + 1);
  assigned = original;
  EXPECT_EQ(assigned.MyInternalUserID(), original.MyInternalUserID());
  EXPECT_EQ(AnInternalUserID::NewestOtherThan(&assigned), &original);
}

}  // namespace
