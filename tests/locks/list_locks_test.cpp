/*
 * Locks whole lists and single elements of the name list, and checks who is kept out: another
 * user, played by rival or by a child process, or another internal user of the same process,
 * played by Importer. LockName and LockWholeList return owning pointers, and info receives the
 * outcome. Write locks rest on a semaphore for each element, internal locks on the global write
 * lock of the file. The ListLocks fixture verifies after each of its tests that nothing stayed
 * locked or allocated, so those tests often end without checking it themselves.
 */
#include <chrono>
#include <thread>

#include "locks/locked_books.h"
#include "support/amounts.h"
#include "support/child_process.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/list_lock.h"
#include "vxtools/locks/lock_holders.h"
#include "vxtools/locks/lock_list.h"
#include "vxtools/records/imports/custom_styles.h"
#include "vxtools/records/imports/names.h"

namespace {

using namespace Books;
using namespace Support;
using Host::AddElement;

// The names under which rival takes and looks up semaphores: the first for a whole list, together
// with the number of the list, the second for an element of the name list, together with its
// record number.
const std::string kListName = "0204";
const std::string kNameElementName = "0AA20100000001000200";
constexpr int32_t kNames = VxEnumerations::kNameList;

template <class Lock>
LockPtr<Lock> LockName(LockReturnInfoType& info, int32_t recNum) {
  return LockPtr<Lock>(Lock::AcquireLock(&info, GetNameListPtr(), recNum));
}

LockPtr<EdListLock> LockWholeList(LockReturnInfoType& info, EdListTag* list = GetNameListPtr()) {
  return LockPtr<EdListLock>(EdListLock::AcquireLock(&info, list));
}

// A shared file with names 1 and 2. Whatever a test does, it leaves no lock behind.
class ListLocks : public testing::Test {
 protected:
  ListLocks() {
    AddElement<CName>("Ash");
    AddElement<CName>("Gil");
    // Taken after the names were added, so that their memory belongs to the baseline.
    blocks = LiveBlocks();
  }

  // Runs when the locals of the test are gone but the company is still open. The semaphores are
  // compared with user 1 and not with 0, because a test may leave the rival holding some.
  ~ListLocks() override {
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
    EXPECT_EQ(GetNameListRef().listLock, nullptr);
    EXPECT_NE(rival.HolderOf(kListName, kNames), 1);
    for (const int32_t recNum : {1, 2}) {
      EXPECT_NE(rival.HolderOf(kNameElementName, recNum), 1);
      EXPECT_EQ(EdListGetHeaderElementData(GetNameListPtr(), recNum)->writeLock, nullptr);
      EXPECT_EQ(EdListGetHeaderElementData(GetNameListPtr(), recNum)->internalLock, nullptr);
    }
  }

  OpenCompany company{kOpenShared, 1};
  Rival rival;
  LockReturnInfoType info;
  size_t blocks;
};

TEST_F(ListLocks, OneInternalUserOwnsAllListLocks) {
  auto names = LockWholeList(info);
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, -1));
  EXPECT_TRUE(names->ListRefreshed());
  EXPECT_EQ(rival.HolderOf(kListName, kNames), 1);

  EXPECT_EQ(LockWholeList(info), names);
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));
  // The ownership covers all lists at once. After names is released, the lock on the styles is
  // enough to refuse the importer the name list, which nobody has locked any more.
  auto styles = LockWholeList(info, GetCustomStyleListPtr());
  names.reset();
  {
    const Importer importer;
    EXPECT_FALSE(LockWholeList(info));
    EXPECT_THAT(info, IsResult(IN_USE, -1, &AnInternalUserID::Default()));
  }
  styles.reset();
  const Importer importer;
  EXPECT_TRUE(LockWholeList(info));
}

TEST_F(ListLocks, AReleaseByAnotherInternalUserEndsTheOwnership) {
  const auto names = LockWholeList(info);
  auto styles = LockWholeList(info, GetCustomStyleListPtr());
  const Importer importer;
  // The importer releases a lock that the default user took, and that ends the default user's
  // ownership although names is still locked. The importer is then handed that same lock.
  styles.reset();
  EXPECT_EQ(LockWholeList(info), names);
}

TEST_F(ListLocks, AListLockWaitsHalfAMinute) {
  FakeClock clock;
  rival.Take(kListName, kNames);
  EXPECT_FALSE(LockWholeList(info));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  // There are 120 tries with a pause of 250 ms between them, hence 119 pauses or 29.75 seconds.
  // The fake clock adds them up without waiting.
  EXPECT_EQ(clock.sleptMilliseconds, 119 * 250);

  // The semaphore goes free during the first pause, so the second try succeeds and the total grows
  // by one pause to 120.
  clock.afterSleep = [&] { rival.Drop(kListName, kNames); };
  EXPECT_TRUE(LockWholeList(info));
  EXPECT_EQ(clock.sleptMilliseconds, 120 * 250);
}

TEST_F(ListLocks, AListLockIsGrantedEvenIfTheListCannotBeRead) {
  TamperWithCompanyFile("INSERT INTO list_elements VALUES(2, -5, 99)");
  const EventRecorder log;
  const auto names = LockWholeList(info);
  ASSERT_TRUE(names);
  // The list lock is granted all the same, and the caller has to ask whether the list was
  // refreshed. A lock on an element is stricter and fails with LOCK_ERROR.
  EXPECT_FALSE(names->ListRefreshed());

  EXPECT_FALSE(LockName<EdListWriteLock>(info, 1));
  EXPECT_EQ(info.lockStatus, LOCK_ERROR);
}

TEST_F(ListLocks, AWriteLockLivesInTheHeaderUntilItsLastRelease) {
  // Held as a plain pointer so that the result of the last release can be checked. The header
  // points to the lock without counting as a reference, which is why the count is 1.
  EdListWriteLock* lock = LockName<EdListWriteLock>(info, 1).release();
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, -1));
  EXPECT_EQ(lock->ReferenceCount(), 1);
  EXPECT_EQ(EdListGetHeaderElementData(GetNameListPtr(), 1)->writeLock, lock);
  EXPECT_EQ(LockName<EdListWriteLock>(info, 1).get(), lock);
  EXPECT_EQ(rival.HolderOf(kNameElementName, 1), 1);
  {
    const Importer importer;
    EXPECT_FALSE(LockName<EdListWriteLock>(info, 1));
    EXPECT_THAT(info, IsResult(IN_USE, -1, &AnInternalUserID::Default()));
    // Changing the element needs its write lock, so the importer cannot do that either, while the
    // other name is open to it.
    EXPECT_FALSE(Host::ChangeElement(CName(1), [](NameType&) {}));
    EXPECT_TRUE(LockName<EdListWriteLock>(info, 2));

    const AnInternalUserID* holder = nullptr;
    EXPECT_TRUE(AnyOtherClientsHaveALock(&importer.id, &holder));
    EXPECT_EQ(holder, &AnInternalUserID::Default());
  }
  // This was the last reference, so the 1 reports success and is not the number of references
  // left.
  EXPECT_EQ(lock->ReleaseLock(), 1);
}

TEST_F(ListLocks, AWriteLockIsRefusedForWhatIsTakenGoneOrStale) {
  rival.Take(kNameElementName, 1);
  EXPECT_FALSE(LockName<EdListWriteLock>(info, 1));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));

  CName stale(2);
  // Written through another object, which leaves stale with an older state than the stored one.
  ASSERT_TRUE(CName(2).WriteToDisk());
  EXPECT_FALSE(stale.AcquireWriteLock(&info));
  EXPECT_EQ(info.lockStatus, CHANGED);

  // The lock outlives its element.
  auto lock = LockName<EdListWriteLock>(info, 2);
  ASSERT_TRUE(CName(2).DeleteFromDisk());
  lock.reset();
  // The first was deleted just now and the second never existed. Both give the same answer.
  for (const int32_t gone : {2, 3}) {
    EXPECT_FALSE(LockName<EdListWriteLock>(info, gone));
    EXPECT_EQ(info.lockStatus, RECORD_GONE);
  }
}

TEST_F(ListLocks, ElementsThatAreNotStoredTakeNoSemaphore) {
  for (const int32_t recNum : {0, kTemporaryRecNum}) {
    // The rival takes the semaphore that these numbers would lead to. The locks are granted
    // nevertheless, so they do not look at it.
    rival.Take(kNameElementName, recNum);
    EXPECT_TRUE(LockName<EdListWriteLock>(info, recNum));
    EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));
    EXPECT_TRUE(LockName<EdListInternalLock>(info, recNum));
  }
  EXPECT_EQ(EdListGetHeaderElementData(GetNameListPtr(), 0)->writeLock, nullptr);
}

TEST_F(ListLocks, AnInternalLockHoldsTheGlobalWriteLock) {
  CName stale(1);
  ASSERT_TRUE(CName(1).WriteToDisk());
  // The rival's hold on the element would stop a write lock. The internal lock below is granted in
  // spite of it.
  rival.Take(kNameElementName, 1);

  const auto lock = LockName<EdListInternalLock>(info, 1);
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->IsFirstToLock());
  EXPECT_FALSE(lock->GetNeedToMergeFields());
  EXPECT_TRUE(TransactionManager::IsGlobalWriteLockOpen());

  // A second request joins the lock that exists, which is then no longer held by its first taker
  // alone. As this copy is older than the stored element, the lock also notes that fields must be
  // merged.
  ASSERT_TRUE(stale.AcquireInternalLock(&info));
  EXPECT_FALSE(lock->IsFirstToLock());
  EXPECT_TRUE(lock->GetNeedToMergeFields());
  stale.SetRecNum(1);
  EXPECT_TRUE(stale.WriteToDisk());

  const Importer importer;
  EXPECT_FALSE(LockName<EdListInternalLock>(info, 1));
  EXPECT_THAT(info, IsResult(IN_USE, -1, &AnInternalUserID::Default()));
}

TEST_F(ListLocks, LocksEndEvenWhenNoElementCanBeMade) {
  auto write = LockName<EdListWriteLock>(info, 1);
  auto internal = LockName<EdListInternalLock>(info, 1);

  const FailingAllocations noMemory;
  // Marks info with values that no request here would give. They are still there afterwards, so
  // without memory the caller gets null and no reason.
  info = {CHANGED, 7};
  EXPECT_FALSE(LockName<EdListWriteLock>(info, 2));
  EXPECT_FALSE(LockName<EdListInternalLock>(info, 2));
  EXPECT_THAT(info, IsResult(CHANGED, 7));
  // Reports 0 for lack of memory, but the lock must end regardless. The destructor of the fixture
  // finds out if it did not.
  EXPECT_EQ(write.release()->ReleaseLock(), 0);
  EXPECT_EQ(internal.release()->ReleaseLock(), 0);
}

TEST_F(ListLocks, ASingleUserOnlyFeatureKeepsEveryKindOut) {
  Importer importer;
  importer.id.SetPreventSUWhenImRunning(true);
  // Importer made itself the current user, so the default user has to be put back on top to be the
  // one who asks. The importer holds no lock at all; its flag alone causes the refusals.
  const AnInternalUserActive keyboard(&AnInternalUserID::Default());
  const auto expectRefused = [&](bool granted) {
    EXPECT_FALSE(granted);
    // Resets info after each look, so that a call which fails without filling it in cannot pass on
    // the result of the call before.
    EXPECT_THAT(std::exchange(info, {}), IsResult(IN_USE, -1, &importer.id));
  };
  expectRefused(bool(LockWholeList(info)));
  expectRefused(bool(LockName<EdListWriteLock>(info, 1)));
  expectRefused(bool(LockName<EdListInternalLock>(info, 1)));
  expectRefused(bool(LockName<EdListUseLock>(info, 1)));
  expectRefused(CName(1).AcquireWriteLock(&info));
  expectRefused(EdListWriteLockList::AcquireLock(&info));
  expectRefused(LockList::AcquireLock(&info));
}

TEST_F(ListLocks, ListsHoldEachElementOnce) {
  const LockPtr<EdListWriteLockList> locks(EdListWriteLockList::AcquireLock(&info));
  EdListWriteLock* ash = locks->Add(&info, GetNameListPtr(), 1);
  EXPECT_EQ(locks->Add(&info, GetNameListPtr(), 1), ash);
  EXPECT_EQ(locks->Add(ash), ash);
  // The list has the one reference, and asking for the same element twice more has added none.
  EXPECT_EQ(ash->ReferenceCount(), 1);

  // The pointer from LockName ends with this statement, so gil stays valid only because the list
  // has taken a reference of its own.
  EdListWriteLock* gil = locks->Add(LockName<EdListWriteLock>(info, 2).get());
  EXPECT_EQ(locks->GetLockForItem(CName(2)), gil);
  // Record numbers repeat from list to list, so a match needs the list as well as the number.
  EXPECT_EQ(locks->GetLockForItem(GetCustomStyleListPtr(), 2), nullptr);
  EXPECT_EQ(locks->GetLockCount(), 2);

  const LockPtr<LockList> mixed(LockList::AcquireLock(&info));
  info = {CHANGED, 7};
  // In contrast to the list above, this one takes over the reference it is given, hence release()
  // instead of get().
  EXPECT_TRUE(mixed->Add(LockName<EdListUseLock>(info, 1).release()));
  // A use lock sets the status and leaves the other value, here the 7, as it was.
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, 7));
  EXPECT_TRUE(mixed->Add(LockWholeList(info).release()));
  EXPECT_EQ(*mixed->GetLockItemPtr(1), GetNameListRef().listLock);
  EXPECT_EQ(mixed->GetLockItemPtr(2), nullptr);
}

TEST_F(ListLocks, AListThatCannotGrowSaysSo) {
  const LockPtr<EdListInternalLockList> locks(EdListInternalLockList::AcquireLock(&info));
  const FailingAllocations noMemory(2);  // The element and the lock.
  EXPECT_EQ(locks->Add(&info, GetNameListPtr(), 1), nullptr);
  EXPECT_EQ(info.lockStatus, LOCK_ERROR);
  // The lock was made before the list failed to grow. It has to be given back, or the global write
  // lock would stay open with nobody to close it.
  EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
}

TEST_F(ListLocks, TheStylesAreLockedAllOrNone) {
  const std::string styleName = "0AA20100000001001100";
  AddElement<CCustomStyle>("Plain");
  AddElement<CCustomStyle>("Fancy");
  rival.Take(styleName, 2);
  EXPECT_EQ(LockEntireCustomStyleList(), nullptr);
  // The first style was free, but it must not stay locked when the second is refused.
  EXPECT_EQ(rival.HolderOf(styleName, 1), 0);

  rival.Drop(styleName, 2);
  EdListWriteLockList* locks = LockEntireCustomStyleList();
  ASSERT_TRUE(locks);
  EXPECT_EQ(locks->GetLockCount(), 2);
  ReleaseEntireCustomStyleList(locks);
}

TEST(ListLocksAlone, NeedNeitherSemaphoresNorTheGlobalWriteLock) {
  const OpenCompany company;
  AddElement<CName>("Ash");
  const EventRecorder log;
  LockReturnInfoType info;
  // A single user has nobody to catch up with, so the list is not read again.
  EXPECT_FALSE(LockWholeList(info)->ListRefreshed());
  EXPECT_TRUE(LockName<EdListWriteLock>(info, 1));
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));
  const auto internal = LockName<EdListInternalLock>(info, 1);
  EXPECT_TRUE(internal);
  EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

class ListLocksOfTwoProcesses : public testing::TestWithParam<DBMgr::FileKind> {
 protected:
  ListLocksOfTwoProcesses() {
    // Closed at the end of the constructor, so that the child and the parent each open the file on
    // their own.
    const OpenCompany company({.kind = GetParam()});
    AddElement<CName>("Ash");
    AddElement<CName>("Gil");
  }

  LockReturnInfoType info;
};

TEST_P(ListLocksOfTwoProcesses, ExcludeEachOtherUntilTheHolderIsKilled) {
  ChildProcess holder([&](const Channel& parent) {
    const OpenCompany company(kOpenShared, 2);
    // Waits until the parent has read its copy. If the change came first, the copy would be up to
    // date and the check for CHANGED would fail.
    parent.Receive();
    Host::ChangeElement(CName(1), [](NameType& name) { name.name = "Birch"; });
    const auto list = LockWholeList(info);
    const auto write = LockName<EdListWriteLock>(info, 1);
    const auto internal = LockName<EdListInternalLock>(info, 2);
    parent.Send(list && write && internal);
    parent.Receive();
  });
  const OpenCompany company(kOpenShared, 1);
  CName copy(1);
  holder.Send();
  ASSERT_EQ(holder.Receive(), 1);

  const FakeClock clock;
  EXPECT_FALSE(LockWholeList(info));
  EXPECT_THAT(info, IsResult(IN_USE, 2));
  EXPECT_FALSE(LockName<EdListWriteLock>(info, 1));
  EXPECT_THAT(info, IsResult(IN_USE, 2));
  // The child has its internal lock on the other name. This one is refused too, because the global
  // write lock covers the whole file.
  EXPECT_FALSE(LockName<EdListInternalLock>(info, 1));
  EXPECT_THAT(info, IsResult(IN_USE, 2));

  // The child gets no chance to release anything, so its semaphores have to end with its process.
  holder.Kill();
  // CHANGED instead of IN_USE shows that the element is free again and that just the copy is out
  // of date.
  EXPECT_FALSE(copy.AcquireWriteLock(&info));
  EXPECT_EQ(info.lockStatus, CHANGED);
  copy.SetRecNum(1);
  EXPECT_STREQ(copy.GetName(), "Birch");
  EXPECT_TRUE(copy.AcquireWriteLock(&info));
  EXPECT_TRUE(LockWholeList(info));
  EXPECT_TRUE(LockName<EdListInternalLock>(info, 2));
}

TEST_P(ListLocksOfTwoProcesses, LoseNoUpdate) {
  constexpr int kRounds = 20;
  _UtilWritePrivateProfileString("debugging", "INTERNAL_LOCK_DELAY_MS", "2", GetVXDebugIniFileName());
  const auto work = [](int16_t user) {
    const OpenCompany company(kOpenShared, user);
    const auto addOne = [](NameType& name) { name.balance = BalAdd(name.balance, Money("1")); };
    // Each user alternates between the two names, 10 rounds for each. User 2 begins with 1 + (0 +
    // 2) % 2 = 1 and goes on with 2. A change is repeated until it gets through, while an addition
    // must succeed the first time.
    for (int round = 0; round < kRounds; ++round) {
      while (!Host::ChangeElement(CName(1 + (round + user) % 2), addOne)) std::this_thread::yield();
      EXPECT_TRUE(AddElement<CName>("New").IsValid());
    }
  };
  // Both children are started before the parent does its own share, so that the three can overlap.
  ChildProcess second([&](const Channel&) { work(2); });
  ChildProcess third([&](const Channel&) { work(3); });
  work(1);
  ASSERT_EQ(second.Wait(), 0);
  ASSERT_EQ(third.Wait(), 0);

  const OpenCompany company;
  // Three users times 10 rounds of 1 make 30. One update written over another would leave less.
  EXPECT_EQ(CName(1).Record().balance, Money("30"));
  EXPECT_EQ(CName(2).Record().balance, Money("30"));
  EXPECT_EQ(GetNameListRef().GetTotUsed(), 2 + 3 * kRounds);
}

TEST_P(ListLocksOfTwoProcesses, AreVoidOnceTheCompanyFileHasBeenClosed) {
  // One bit for each lock, so that a single number tells the parent which of them the child got: 0
  // for none, 7 for all three.
  enum Taken { kList = 1, kElement = 2, kInternal = 4, kAll = 7 };
  ChildProcess other([&](const Channel& parent) {
    const OpenCompany company(kOpenShared, 2);
    const FakeClock clock;
    LockPtr<EdListLock> list;
    LockPtr<EdListWriteLock> write;
    LockPtr<EdListInternalLock> internal;
    // Serves one request after another until the channel has no more. A request for true tries all
    // three locks, and false gives them back.
    while (const auto take = parent.Receive()) {
      if (*take) {
        list = LockWholeList(info);
        write = LockName<EdListWriteLock>(info, 1);
        internal = LockName<EdListInternalLock>(info, 2);
        // Makes the parent's copy out of date, but just in the rounds in which the child got in.
        if (list && write) Host::ChangeElement(CName(1), [](NameType& name) { name.name += "+"; });
      } else {
        list.reset();
        write.reset();
        internal.reset();
      }
      parent.Send((list ? kList : 0) | (write ? kElement : 0) | (internal ? kInternal : 0));
    }
  });
  // The comma makes the sending come first. The reply then waits until the child is done, so the
  // two never run at the same time.
  const auto otherTakes = [&](bool take) { return other.Send(take), *other.Receive(); };
  const OpenCompany company(kOpenShared, 1);
  const FakeClock clock;

  for (const Reopening how : {Reopening::kAfterRollback, Reopening::kByTheApplication}) {
    SCOPED_TRACE(static_cast<int>(how));
    CName copy(1);
    auto list = LockWholeList(info);
    auto internal = LockName<EdListInternalLock>(info, 2);
    ASSERT_TRUE(list && internal && copy.AcquireWriteLock(&info));
    // While the parent's locks are good, the child gets none of the three.
    ASSERT_EQ(otherTakes(true), 0);
    OpenAgain(how);

    // The other user gets in, and no lock is handed back as if it were held still.
    EXPECT_TRUE(list->IsVoid() && internal->IsVoid());
    EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
    ASSERT_EQ(otherTakes(true), kAll);
    EXPECT_FALSE(LockWholeList(info));
    EXPECT_THAT(info, IsResult(IN_USE, 2));
    EXPECT_FALSE(copy.AcquireWriteLock(&info));
    EXPECT_THAT(info, IsResult(IN_USE, 2));
    EXPECT_FALSE(LockName<EdListInternalLock>(info, 2));
    EXPECT_THAT(info, IsResult(IN_USE, 2));
    otherTakes(false);
    // The child has let go, so what stands in the way now is its change to the name.
    EXPECT_FALSE(copy.AcquireWriteLock(&info));
    EXPECT_EQ(info.lockStatus, CHANGED);

    // Locked anew, after the copy has been read again; giving back the void locks leaves the new ones alone.
    copy.SetRecNum(1);
    const auto again = LockWholeList(info);
    const auto internalAgain = LockName<EdListInternalLock>(info, 2);
    ASSERT_TRUE(again && internalAgain);
    // The void locks still exist at this point, and a request must make new ones instead of
    // finding them.
    EXPECT_NE(again, list);
    EXPECT_NE(internalAgain, internal);
    ASSERT_TRUE(copy.AcquireWriteLock(&info));
    list.reset();
    internal.reset();
    copy.ReleaseWriteLock();
    // The copy has asked for its lock twice, before and after the reopening, and so gives back
    // twice. After the first time the element is still locked, as are the list and the internal
    // lock, so the child gets nothing.
    EXPECT_EQ(otherTakes(true), 0);
    copy.ReleaseWriteLock();
  }
  EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
  EXPECT_EQ(otherTakes(true), kAll);
}

INSTANTIATE_TEST_SUITE_P(On, ListLocksOfTwoProcesses, BothKinds(), KindName);

// The batch holds the list for 20 ms at a time and asks again at once. A waiter who just tries
// every 250 ms would nearly always find it taken, so the batch has to make way. This needs real
// time, hence no fake clock.
TEST(ListLocksInTurn, OneWhoKeepsTakingTheListAgainLetsAWaiterIn) {
  using namespace std::chrono_literals;
  using SteadyClock = std::chrono::steady_clock;
  constexpr auto kBatch = 4s;
  CreateCompanyFile();
  ChildProcess batch([&](const Channel& parent) {
    const OpenCompany company(kOpenShared, 2);
    parent.Send();
    LockReturnInfoType info;
    for (const auto end = SteadyClock::now() + kBatch; SteadyClock::now() < end;) {
      const auto list = LockWholeList(info);
      ASSERT_TRUE(list);
      Sleep(20);
    }
  });
  batch.Receive();
  const OpenCompany company(kOpenShared, 1);
  // Gives the batch time to get into its loop, since its message came before its first lock.
  Sleep(100);

  LockReturnInfoType info;
  const auto asked = SteadyClock::now();
  EXPECT_TRUE(LockWholeList(info));
  // Getting in within 2 of the 4 seconds proves that the waiter did not simply outlast the batch.
  EXPECT_LT(SteadyClock::now() - asked, kBatch / 2);
  EXPECT_EQ(batch.Wait(), 0);
}

}  // namespace
