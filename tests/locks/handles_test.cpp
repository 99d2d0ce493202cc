// Handles, and what is particular to text keys, time cards, plain records and attributes.
#include <optional>
#include <vector>

#include "locks/locked_books.h"
#include "support/recorders.h"
#include "vxhost/lists.h"
#include "vxhost/panelkit.h"
#include "vxtools/core/module_state.h"
#include "vxtools/locks/blocking_lock.h"
#include "vxtools/locks/feature_lock.h"
#include "vxtools/locks/text_key_lock.h"
#include "vxtools/locks/time_card_lock.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/transactions/contention_simulator.h"

namespace {

using namespace Books;
using testing::ElementsAre;

// Takes feature 1 in the given area for the internal user who is active. When the lock is refused,
// the handle comes back unlocked, and IsAreaHeld relies on that.
CFeatureLock LockArea(int32_t area) {
  LockReturnInfoType info;
  CFeatureLock lock;
  lock.AcquireLock(&info, GetVXWinInstance(), 1, area);
  return lock;
}

// Asks as another internal user, since the same one would just get a further reference to the
// lock. If the lock is granted, the temporary handle gives it up again at once, so asking changes
// nothing.
bool IsAreaHeld(int32_t area) {
  const Importer importer;
  return !LockArea(area);
}

TEST(LockHandle, EachCopyOwnsAReference) {
  CFeatureLock first = LockArea(1), second = LockArea(2);
  const CFeatureLock& alias = first;
  // Assigning a handle to itself must not drop the only reference before taking it again.
  first = alias;
  EXPECT_TRUE(IsAreaHeld(1));

  // The assignment first has to let go of area 2, which had no other handle. Area 1 now has two,
  // so it stays held when one of them unlocks.
  second = first;
  EXPECT_FALSE(IsAreaHeld(2));
  first.Unlock();
  EXPECT_TRUE(first.IsNotLocked());
  EXPECT_EQ(second.GetAreaID(), 1);
  EXPECT_TRUE(IsAreaHeld(1));

  second = CFeatureLock();
  EXPECT_FALSE(IsAreaHeld(1));
}

TEST(LockHandle, AListKeepsLocksUntilItReleasesThem) {
  const Support::EventRecorder log;
  CLockList list;
  for (int32_t area = 1; area <= 30; ++area) list.AddLock(LockArea(area));
  // An unlocked handle is reported and not added, so the count below stays at 30.
  list.AddLock(CFeatureLock());
  EXPECT_TRUE(log.HasFailedCheck("lock.IsLocked ()"));
  EXPECT_EQ(list.GetItemCount(), 30);
  EXPECT_TRUE(list[29].IsLocked());
  // The last index is 29. One past it gives an unlocked handle and a failed check.
  EXPECT_FALSE(list.GetElement(30).IsLocked());
  EXPECT_TRUE(log.HasFailedCheck("pLock"));

  // Element 4 is the lock on area 5, as the areas start at 1. The copy owns a reference, so this
  // one area outlasts the release of the list.
  const CLockBase kept = list.GetElement(4);
  list.ReleaseLocks();
  EXPECT_EQ(list.GetItemCount(), 0);
  for (int32_t area = 1; area <= 30; ++area) EXPECT_EQ(IsAreaHeld(area), area == 5) << area;
}

// Answers the boxes that were shown.
std::vector<Platform::MessageBoxRequest> EndHandleOutsideAppCode() {
  // Lets a handle go out of scope while the flag says that no application code is running. The
  // handle then reports this and leaves its lock in place.
  const Support::EventRecorder log;
  const Support::MessageBoxRecorder screen;
  {
    const CFeatureLock lock = LockArea(1);
    // Cleared inside the block, so that it is already off when the destructor of the handle runs
    // at the closing brace.
    SetInAppCode(false);
  }
  SetInAppCode(true);
  EXPECT_TRUE(log.HasFailedCheck("InAppCode ()"));
  EXPECT_TRUE(IsAreaHeld(1));

  LockReturnInfoType info;
  // Clears away the lock left behind. Acquiring it again brings the count to 2, ReleaseLock takes
  // off the reference that the handle abandoned and returns 1, and the pointer drops the last one
  // on return. Otherwise area 1 would stay held for the next test.
  const LockPtr<FeatureLock> abandoned(FeatureLock::AcquireLock(&info, GetVXWinInstance(), 1, 1));
  EXPECT_EQ(abandoned->ReleaseLock(), 1);
  return screen.boxes;
}

TEST(LockHandle, OneThatEndsOutsideAppCodeKeepsItsLockAndSaysSo) {
  const auto boxes = EndHandleOutsideAppCode();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "LockBase Clean-up Error");
}

TEST(LockHandle, TheCleanUpBoxCanBeSwitchedOff) {
  // Only the box goes away: the helper still checks that the failure is logged and that the lock
  // is kept.
  _UtilWritePrivateProfileString("debugging", "DisableLockBaseErrorDialog", "1", GetVXDebugIniFileName());
  EXPECT_TRUE(EndHandleOutsideAppCode().empty());
}

class SharedFile : public testing::Test {
 protected:
  // Gives up the previous key first, so a test that locks one key after another holds only the
  // latest, and after a refusal none.
  bool LockKey(const std::string& key, LockType type = kLockAcrossProcesses) {
    text.Unlock();
    return text.AcquireLock(&info, 7, key, 3, kIgnoreMissingRecord, type);
  }

  // Declared first and so destroyed last: the handle below releases its lock while the company
  // file is still open.
  Support::OpenCompany company{kOpenShared, 1};
  Support::EventRecorder log;
  Rival rival;
  LockReturnInfoType info;
  CStringKeyRecordLock text;
};

TEST_F(SharedFile, ATextKeyIsInItsSemaphoreWholeOrNotAtAll) {
  std::string longestName = "55A507000000";
  // Each x of the key adds 78 to the name of the semaphore, and 79 of them are the most that fit.
  for (int i = 0; i < 79; ++i) longestName += "78";

  ASSERT_TRUE(LockKey(""));
  EXPECT_EQ(rival.HolderOf("06A507000000", 3), 1);
  ASSERT_TRUE(LockKey(std::string(79, 'x')));
  EXPECT_EQ(rival.HolderOf(longestName, 3), 1);

  // One letter more is refused rather than cut short, because a shortened key would share its
  // semaphore with the key of 79. The old lock is gone all the same, as LockKey released it before
  // trying.
  EXPECT_FALSE(LockKey(std::string(80, 'x')));
  EXPECT_THAT(info, IsResult(LOCK_ERROR, 0));
  EXPECT_EQ(rival.HolderOf(longestName, 3), 0);
  EXPECT_TRUE(log.events.empty());

  // Without a semaphore the length does not stop the lock; it only logs a failed check. This has
  // to come after the test that the log is empty.
  EXPECT_TRUE(LockKey(std::string(81, 'x'), kLockInProcessOnly));
  EXPECT_TRUE(log.HasFailedCheck("key.GetLength() <= MAX_CI_STRING_KEY_LEN"));
}

TEST_F(SharedFile, InProcessATextKeyIsKnownByItsLettersAlone) {
  ASSERT_TRUE(LockKey("ab"));
  // Neither the case of the letters nor the kind of lock makes this a different key, so the user's
  // own lock on ab refuses it.
  EXPECT_EQ(SNLock::AcquireLock("AB", &info), nullptr);
  EXPECT_THAT(info, IsResult(IN_USE, kNoOtherUser, &AnInternalUserID::Default()));

  // The same kind of lock for the same user is not refused but shared: the handle has one
  // reference and this pointer the second.
  const LockPtr<StringKeyRecordLock> same(CStringKeyRecordLock::AcquireLock(&info, "AB"));
  EXPECT_EQ(same->ReferenceCount(), 2);

  StringKeyRecordLock* serial = SNLock::AcquireLock("c", &info);
  EXPECT_EQ(rival.HolderOf("07A51800000063", 0), 1);
  SNLock::ReleaseLock(serial);
  EXPECT_EQ(rival.HolderOf("07A51800000063", 0), 0);
}

// The keys are all pairs of the parts, 100 in all, some of them spelled alike. A registry sorted
// by a collation that is not consistent might fail to find a key again when its lock ends, and
// that entry would then still count as a live block.
TEST_F(SharedFile, KeysOnWhichTheCollationContradictsItselfAllLeaveTheRegistry) {
  const size_t blocks = LiveBlocks();
  {
    CLockList held;
    const char* const parts[] = {"", "s", "ss", "\xDF", "\xE6", "ae", "\xE1", "a", "\xE9", "sS"};
    for (const std::string first : parts) {
      for (const char* second : parts) {
        ASSERT_TRUE(LockKey(first + second, kLockInProcessOnly));
        held.AddLock(text);
      }
    }
    // The handle still shares the last key with the list; with it released, the end of the block
    // drops the last references.
    text.Unlock();
  }
  EXPECT_EQ(LiveBlocks(), blocks);
}

TEST_F(SharedFile, AKeyHeldByAnotherInternalUserIsRefusedHoweverTheCollationOrdersIt) {
  const char* const parts[] = {"",   "s",  "ss", "sS",   "\xDF", "\xE6", "\xC6",
                               "ae", "Ae", "e",  "\xE9", "\xAD", "-"};
  std::vector<std::string> keys;
  for (const std::string first : parts) {
    for (const char* second : parts) {
      // This makes 13 * 13 * 4 = 676 keys. Some come up twice, such as ss from one part or from
      // two, and the importer then simply gets a second reference.
      for (const char* third : {"", "s", "\xDF", "e"}) keys.push_back(first + second + third);
    }
  }
  std::vector<LockPtr<StringKeyRecordLock>> held;
  {
    // The importer is active only while the locks are taken. They outlive this block, so the
    // default user asks next and has to be refused for each key.
    const Importer importer;
    for (const std::string& key : keys)
      held.emplace_back(CStringKeyRecordLock::AcquireLock(&info, key.c_str()));
  }
  for (const std::string& key : keys) {
    EXPECT_FALSE(LockPtr<StringKeyRecordLock>(CStringKeyRecordLock::AcquireLock(&info, key.c_str())))
        << testing::PrintToString(key);
  }
}

TEST_F(SharedFile, InProcessLocksNeitherSetNorClearASemaphore) {
  const std::string name = "0AA20500000006000000";
  CRecordLock shared, local;
  ASSERT_TRUE(local.AcquireLock(&info, 5, 6, 7, kLockInProcessOnly));
  EXPECT_EQ(rival.HolderOf(name, 7), 0);
  // A type with no name of its own acts like a lock across processes here and sets the semaphore,
  // which must survive the end of the local lock on the same record.
  ASSERT_TRUE(shared.AcquireLock(&info, 5, 6, 7, LockType{9}));
  local.Unlock();
  EXPECT_EQ(rival.HolderOf(name, 7), 1);

  // With the semaphore in other hands, a lock within the process is still granted, as it never
  // asks for it, while one across processes is refused.
  rival.Take("07A50700000061", 3);
  EXPECT_TRUE(LockKey("a", kLockInProcessOnly));
  EXPECT_FALSE(LockKey("a"));
}

TEST_F(SharedFile, ARecordStaysLockedUntilTheLastOfItsLocksHereEnds) {
  const std::string name = "0AA20500000006000000";
  const auto lock = [&](int32_t value, LockType type = kLockAcrossProcesses) {
    return LockPtr<RecordLock>(RecordLock::AcquireLock(&info, 5, 6, value, type));
  };
  // The optionals let a test end one lock at a time. Two locks across processes and one within
  // share record 7, and record 8 has the same semaphore name with another value.
  std::optional<LockPtr<RecordLock>> first(lock(7)), inProcess(lock(7, kLockInProcessOnly)), other(lock(8));
  LockPtr<RecordLock> second = lock(7);
  ASSERT_TRUE(*first && *inProcess && *other && second);

  first.reset();
  inProcess.reset();
  EXPECT_EQ(rival.HolderOf(name, 7), 1);
  other.reset();
  EXPECT_EQ(rival.HolderOf(name, 7), 1);
  EXPECT_EQ(rival.HolderOf(name, 8), 0);
  second.reset();
  EXPECT_EQ(rival.HolderOf(name, 7), 0);

  // One taken before the file was closed is void, and neither keeps nor ends the semaphore of a new one.
  for (const bool voidEndsFirst : {true, false}) {
    LockPtr<RecordLock> before = lock(7);
    OpenAgain(Reopening::kByTheApplication);
    LockPtr<RecordLock> after = lock(7);
    ASSERT_TRUE(after);
    (voidEndsFirst ? before : after).reset();
    // When the void lock ends first, the new one keeps the semaphore, 1. When the new one ends
    // first, it is freed, 0, although the void lock still exists.
    EXPECT_EQ(rival.HolderOf(name, 7), voidEndsFirst ? 1 : 0);
    (voidEndsFirst ? after : before).reset();
    EXPECT_EQ(rival.HolderOf(name, 7), 0);
  }
}

TEST_F(SharedFile, ATimeCardNeedsAnEmployeeAndADate) {
  CTimeCardLock card;
  EXPECT_FALSE(card.AcquireLock(&info, CName(kFeatureGeneral), 5));
  EXPECT_TRUE(log.HasFailedCheck("name.IsValid ()"));
  // The employee is valid this time, so only the missing date can cause the refusal.
  EXPECT_FALSE(card.AcquireLock(&info, Host::AddElement<CName>("Ada"), 0));
  EXPECT_TRUE(log.HasFailedCheck("0 != date"));
  EXPECT_THAT(info, IsResult(LOCK_ERROR, 0));
}

TEST_F(SharedFile, AMissingAttributeIsGoneAndLeavesNoSemaphore) {
  CAttributeLock attribute;
  // No such attribute was added, so the lock is refused as gone, with no other user to name, and
  // nobody may be left holding the semaphore.
  EXPECT_FALSE(attribute.AcquireLock(&info, 1, 2));
  EXPECT_THAT(info, IsResult(RECORD_GONE, kNoOtherUser));
  EXPECT_EQ(rival.HolderOf("0AA21B00000001000000", 2), 0);
}

TEST_F(SharedFile, FeatureThreeIsAChokePointOfTheSimulatorWhileItIsHeld) {
  // With this choke point suppressed, the simulator stays quiet exactly as long as feature 3 is
  // held; unlocking it brings the simulated contention back.
  ContentionSimulator::Suppress(ContentionSimulator::kFeatureChokePoint);
  CFeatureLock feature;
  ASSERT_TRUE(feature.AcquireLock(&info, GetVXWinInstance(), 3, 0));
  EXPECT_FALSE(ContentionSimulator::ShouldSimulateContention("00", 1, 1));
  feature.Unlock();
  EXPECT_TRUE(ContentionSimulator::ShouldSimulateContention("00", 1, 1));
}

TEST(AttributeHandle, MovesOnlyItsOwnReferencesToTheNewRecord) {
  LockReturnInfoType info;
  const LockPtr<AttributesLockList> list(AttributesLockList::AcquireLock(&info));
  CAttributeLock handle;
  // On a handle without a lock there is nothing to move: the call succeeds and the handle stays
  // unlocked.
  EXPECT_TRUE(handle.SetKeyAndRecNum(1, 9));
  EXPECT_FALSE(handle.IsLocked());

  for (int attempt = 0; attempt < 3; ++attempt) ASSERT_TRUE(handle.AcquireLock(&info, 1, 0));
  CAttributeLock copy = handle;
  const LockPtr<AttributeLock> unsaved(copy.ExtractLock());
  list->Add(unsaved.get());
  // Three references belong to the handle, one for each attempt, one came from the copy and is now
  // in the pointer, and one is held by the list.
  ASSERT_EQ(unsaved->ReferenceCount(), 5);

  {
    const Importer importer;
    const LockPtr<AttributeLock> taken(AttributeLock::AcquireLock(&info, 1, 9));
    // Switches back to the default user while the importer still has the lock on record 9. The
    // move is refused, and no reference may be lost by trying.
    const AnInternalUserActive person(&AnInternalUserID::Default());
    EXPECT_FALSE(handle.SetKeyAndRecNum(1, 9));
    EXPECT_EQ(unsaved->ReferenceCount(), 5);
  }
  ASSERT_TRUE(handle.SetKeyAndRecNum(1, 9));
  // The three references of the handle moved to record 9, which leaves those of the pointer and
  // the list.
  EXPECT_EQ(unsaved->ReferenceCount(), 2);

  AttributeLock* saved = handle.ExtractLock();
  EXPECT_EQ(saved->GetRecNum(), 9);
  // An extracted lock is no longer released by the handle, so its three references are given back
  // by hand.
  for (const int32_t left : {2, 1, 0}) EXPECT_EQ(saved->ReleaseLock(), left);
}

TEST(AttributeList, KnowsMembersByKeyAndNumberAndUnsavedOnesByIdentity) {
  LockReturnInfoType info;
  const LockPtr<AttributesLockList> list(AttributesLockList::AcquireLock(&info));
  // A member is known by key and record number together: {2, 5} is a new one, while {1, 5} gives
  // the first again without adding a reference.
  AttributeLock* first = list->Add(&info, 1, 5);
  EXPECT_NE(list->Add(&info, 2, 5), first);
  EXPECT_EQ(list->Add(&info, 1, 5), first);
  EXPECT_EQ(list->Add(first), first);
  EXPECT_EQ(first->ReferenceCount(), 1);

  // Record number 0 marks an unsaved attribute, so the same key twice gives two members, and only
  // the pointer finds one again. With the two saved ones that makes 4.
  AttributeLock* unsaved = list->Add(&info, 1, 0);
  EXPECT_NE(list->Add(&info, 1, 0), unsaved);
  EXPECT_EQ(list->Add(unsaved), unsaved);
  EXPECT_EQ(list->GetLockCount(), 4);
}

TEST_F(SharedFile, ABlockingLockTellsOfEveryThirdRefusalAndWaitsUntilItIsGranted) {
  struct Waiter : BlockingLockIF {
    bool TryLock(LockReturnInfoType* result) override {
      ++tries;
      // Collected over all tries, so a single one made with the assertion still on would show at
      // the end.
      assertedOnLocks |= TransactionManager::AssertOnLocks();
      return lock.AcquireLock(result, 5, 6, 7, kLockAcrossProcesses);
    }
    void TellUser(LockReturnInfoType* result) override {
      EXPECT_EQ(result->lockValue, Rival::kId);
      EXPECT_TRUE(Host::IsWaitCursorShown());
      toldAfter.push_back(tries);
    }

    CRecordLock lock;
    int tries = 0;
    bool assertedOnLocks = false;
    std::vector<int> toldAfter;
  } waiter;

  const std::string name = "0AA20500000006000000";
  rival.Take(name, 7);
  Support::FakeClock clock;
  // The rival lets go only after the eighth refusal, during the wait that follows it, so the ninth
  // try is the one that succeeds.
  clock.afterSleep = [&] {
    if (waiter.tries == 8) rival.Drop(name, 7);
  };
  BlockingLock(&waiter, true);

  EXPECT_TRUE(waiter.lock.IsLocked());
  // The user is told after tries 3 and 6. The ninth would be next, but it is granted. The eight
  // refusals before it add up to 8000 milliseconds of waiting.
  EXPECT_THAT(waiter.toldAfter, ElementsAre(3, 6));
  EXPECT_EQ(clock.sleptMilliseconds, 8000);
  EXPECT_FALSE(waiter.assertedOnLocks);
  // The assertion is off only during the wait and has to be on again afterwards, just as the wait
  // cursor has to be gone.
  EXPECT_TRUE(TransactionManager::AssertOnLocks());
  EXPECT_FALSE(Host::IsWaitCursorShown());
}

}  // namespace
