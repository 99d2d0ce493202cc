/*
 * Tests a list of callbacks with reusable ids and a cache that remembers received messages. Record
 * notes the argument that each callback was registered with, so the calls and their order can be
 * read from one shared vector. A null list stands for the module's own, which exists between
 * NotifyInitMod and NotifyTermMod.
 */
#include "vxtools/core/callback_list.h"

#include <gmock/gmock.h>

#include <vector>

#include "support/recorders.h"

namespace {

using testing::ElementsAre;

std::vector<intptr_t> called;

void Record(intptr_t refCon, uint16_t, intptr_t, intptr_t) { called.push_back(refCon); }

std::vector<intptr_t> CalledBy(NotifyListTag* list) {
  // Without this, calls from an earlier round would be counted again.
  called.clear();
  NotifyAll(list, 0, 0, 0);
  return called;
}

TEST(CallbackList, ReusesTheHighestFreeSlotAndCallsDownwards) {
  const size_t blocks = Util::GetMemoryManager().LiveBlockCount();
  ASSERT_TRUE(NotifyInitMod());
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(NotifyRegisterProc(nullptr, Record, id * 10), id);
  // The repeated 3, the 0 and the unused 5 must be ignored; ids 2 and 4 remain.
  for (int id : {1, 3, 3, 0, 5}) NotifyUnregisterProc(nullptr, id);
  EXPECT_THAT(CalledBy(nullptr), ElementsAre(40, 20));

  // The free ids 3 and 1 are handed out from the highest down, and only then a new one, 5.
  for (int id : {3, 1, 5}) EXPECT_EQ(NotifyRegisterProc(nullptr, Record, -id), id);
  EXPECT_THAT(CalledBy(nullptr), ElementsAre(-5, 40, -3, 20, -1));
  NotifyTermMod();
  EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount(), blocks);

  Support::EventRecorder log;
  EXPECT_EQ(NotifyRegisterProc(nullptr, Record, 0), 0);
  EXPECT_THAT(CalledBy(nullptr), ElementsAre());
  EXPECT_TRUE(log.HasFailedCheck("hList != NULL"));
}

TEST(CallbackList, ACallbackMayMakeTheListGrow) {
  NotifyListTag* list = NotifyCreateList();
  NotifyRegisterProc(&list, Record, 1);
  NotifyRegisterProc(&list, Record, 2);
  const NotifyProc growAndDropTwo = [](intptr_t address, uint16_t message, intptr_t count, intptr_t id) {
    // The callback gets the address of the list variable, because registering may replace the list
    // it points to.
    auto** own = reinterpret_cast<NotifyListTag**>(address);
    for (int i = 0; i < count; ++i) NotifyRegisterProc(own, Record, message);
    NotifyUnregisterProc(*own, id);
  };
  NotifyRegisterProc(&list, growAndDropTwo, reinterpret_cast<intptr_t>(&list));

  called.clear();
  // The third callback runs first, as calls go downwards. It adds 5,000 callbacks and drops id 2,
  // so only id 1 is left to call: the new ones must wait for the next round.
  NotifyAll(list, 7, 5000, 2);
  EXPECT_THAT(called, ElementsAre(1));
  NotifyDeleteList(list);
}

TEST(CallbackList, StopsGrowingWhenMemoryOrIdsRunOut) {
  // Creating fails with one allocation granted too, so it needs at least two.
  for (int granted : {0, 1}) {
    Support::FailingAllocations failing(granted);
    EXPECT_EQ(NotifyCreateList(), nullptr);
  }
  NotifyListTag* list = NotifyCreateList();
  {
    Support::FailingAllocations failing;
    for (int id = 1; id <= 24; ++id) EXPECT_EQ(NotifyRegisterProc(&list, Record, id), id);
    // The new list has room for 24 callbacks, and the next one needs memory. The refusal uses up
    // no id, as the loop below starts at 25 again.
    EXPECT_EQ(NotifyRegisterProc(&list, Record, 25), 0);
  }
  for (int id = 25; id <= 65524; ++id) ASSERT_EQ(NotifyRegisterProc(&list, Record, id), id);
  // Memory is available here, so it is the supply of ids that has run out after 65,524.
  EXPECT_EQ(NotifyRegisterProc(&list, Record, 0), 0);
  EXPECT_EQ(CalledBy(list).size(), 65524u);
  NotifyDeleteList(list);
}

TEST(NotifyCache, RemembersTheMessagesThatItKnows) {
  NotifyCacheTag* cache = OpenNotifyCache();
  // The cache knows the messages 0 to 49; -1 and 50 lie just outside and must be ignored both when
  // stored and when asked for.
  for (int message : {-1, 0, 49, 50}) CacheNotifyMsg(cache, message);
  for (int message = -1; message <= 50; ++message) {
    EXPECT_EQ(ReceivedNotifyMsg(cache, message), message == 0 || message == 49) << message;
  }
  CacheNotifyMsg(nullptr, 0);
  EXPECT_FALSE(ReceivedNotifyMsg(nullptr, 0));
  DestroyNotifyCache(cache);
}

}  // namespace
