// Watches the toolkit's use of the host's heap, and makes it run short on demand.
#pragma once

#include <gtest/gtest.h>

#include <functional>

// Fails a test in which the toolkit keeps a block, or gives one up without wiping it.
class WatchedHeap : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Requests for memory so far in this test.
  static int Allocations();

  // Refuses the request that comes after `successes` more, and no other.
  static void FailAllocation(int successes = 0);

  // Runs `work`, which answers a status, once with each of its requests for memory refused. Every such run
  // must answer one of `failures`, and an undisturbed run 0.
  static void ExpectSurvivesEveryShortage(std::initializer_list<int> failures,
                                          const std::function<int()>& work);
};
