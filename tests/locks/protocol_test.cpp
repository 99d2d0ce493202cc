// What every kind of lock promises, tried on each of them.
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "locks/locked_books.h"
#include "support/child_process.h"
#include "support/recorders.h"
#include "vxhost/choicebox.h"
#include "vxhost/lists.h"
#include "vxhost/runframe.h"
#include "vxhost/windows.h"
#include "vxtools/locks/feature_lock.h"
#include "vxtools/locks/imports/runframe_locks.h"
#include "vxtools/locks/lock_holders.h"
#include "vxtools/locks/record_lock.h"
#include "vxtools/locks/text_key_lock.h"
#include "vxtools/locks/time_card_lock.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/record_files.h"

namespace {

using namespace Books;

constexpr int32_t kAttributeKey = 0x0102, kAttribute = 77, kDate = 20240815;

struct Contents {
  Saved invoice;
  int32_t employee;
};

struct Semaphore {
  std::string name;
  int32_t value;
};

struct Kind {
  enum Trait { kUnregistered = 1, kNeverShutOut = 2, kNotCountedAsOtherClient = 4 };

  const char* name;
  LockBase* (*acquire)(LockReturnInfoType*, const Contents&);
  Semaphore (*semaphore)(const Contents&);
  int traits = 0;
};

Semaphore OfInvoice(const Contents& books) {
  return {kHeaderName, static_cast<int32_t>(books.invoice.number)};
}

const Kind kKinds[] = {
    {"Transaction",
     [](auto* info, auto& books) -> LockBase* { return LockTrans(*info, books.invoice.number).release(); },
     OfInvoice},
    {"Header",
     [](auto* info, auto& books) -> LockBase* {
       return MasterLock::AcquireLock(info, books.invoice.number, books.invoice.modTime, kInvoice);
     },
     OfInvoice},
    {"Line",
     [](auto* info, auto& books) -> LockBase* {
       const Saved& invoice = books.invoice;
       return TargLock::AcquireLock(info, invoice.lines[1], invoice.writeCount, kInvoice, invoice.number);
     },
     OfInvoice},
    {"Attribute",
     [](auto* info, auto&) -> LockBase* {
       return AttributeLock::AcquireLock(info, kAttributeKey, kAttribute);
     },
     [](auto&) {
       return Semaphore{"0AA21B00000002010000", kAttribute};
     },
     Kind::kNotCountedAsOtherClient},
    {"TextKey",
     [](auto* info, auto&) -> LockBase* { return CStringKeyRecordLock::AcquireLock(info, "SN-1"); },
     [](auto&) {
       return Semaphore{"0AA518000000534E2D31", 0};
     },
     Kind::kNeverShutOut},
    {"Feature",
     [](auto* info, auto&) -> LockBase* { return FeatureLock::AcquireLock(info, GetVXWinInstance(), 5, -9); },
     [](auto&) {
       return Semaphore{"06A105100000", -9};
     },
     Kind::kNotCountedAsOtherClient},
    {"TimeCard",
     [](auto* info, auto& books) -> LockBase* {
       return TimeCardLock::AcquireLock(info, CName(books.employee, kFeatureGeneral), kDate);
     },
     [](auto& books) {
       return Semaphore{fmt::format("06A3{:02X}000000", books.employee), kDate};
     }},
    {"Record",
     [](auto* info, auto&) -> LockBase* {
       return RecordLock::AcquireLock(info, 300, -2, 8, kLockAcrossProcesses);
     },
     [](auto&) {
       return Semaphore{"0AA22C010000FEFFFFFF", 8};
     },
     Kind::kUnregistered | Kind::kNotCountedAsOtherClient},
};

class EveryLock : public testing::TestWithParam<Kind> {
 protected:
  // Leaves the file closed, so that a test may fork.
  EveryLock() {
    Host::SetHelpOffset(GetVXWinInstance(), 0x1000);
    const Support::OpenCompany company;
    books = {Post(), Host::AddElement<CName>("Ada").GetRecNum()};
    char attribute[] = "blue";
    NoFlipRecordBuffer buffer(attribute, sizeof attribute);
    EXPECT_TRUE(DBRecord(kAttributesFile, kAttributeKey, kAttribute).Write(buffer));
  }

  LockPtr<LockBase> Acquire() { return LockPtr<LockBase>(GetParam().acquire(&info, books)); }
  bool Is(Kind::Trait trait) const { return (GetParam().traits & trait) != 0; }

  int32_t Holder(Rival& rival) const {
    const Semaphore semaphore = GetParam().semaphore(books);
    return rival.HolderOf(semaphore.name, semaphore.value);
  }

  std::string NameOfHolder() const {
    Util::TString name;
    WhoHasTheLock(info, name);
    return name.c_str();
  }

  Contents books;
  LockReturnInfoType info;

  friend class OtherUser;
};

// Another user, in a process of its own, who takes the lock when asked and lets it go again.
class OtherUser {
 public:
  OtherUser(EveryLock& test, int32_t user)
      : m_process([&test, user](const Support::Channel& parent) {
          const Support::OpenCompany company(kOpenShared, user);
          LockPtr<LockBase> lock;
          while (const auto take = parent.Receive()) {
            lock = *take ? test.Acquire() : nullptr;
            parent.Send(lock ? kNoOtherUser : test.info.lockValue);
          }
        }) {}

  // kNoOtherUser when the other user holds the lock after `take`, else the user who kept it from them.
  std::optional<int64_t> Takes(bool take) {
    m_process.Send(take);
    return m_process.Receive();
  }
  void Kill() { m_process.Kill(); }

 private:
  Support::ChildProcess m_process;
};

TEST_P(EveryLock, ExcludesAnotherProcessUntilItIsReleasedOrItsHolderDies) {
  OtherUser child(*this, 2);
  const auto childTakes = [&](bool take) { return child.Takes(take); };
  const Support::OpenCompany company(kOpenShared, 1);
  Host::AddUser(2, "Maria");

  // The holder is named as it logged in, "User 2", whatever this process calls that id.
  ASSERT_EQ(childTakes(true), kNoOtherUser);
  EXPECT_FALSE(Acquire());
  EXPECT_THAT(info, IsResult(IN_USE, 2));
  EXPECT_EQ(NameOfHolder(), "User 2");

  childTakes(false);
  LockPtr<LockBase> mine = Acquire();
  EXPECT_THAT(info, IsResult(RECORD_LOCKED, kNoOtherUser));
  EXPECT_EQ(childTakes(true), 1);

  mine.reset();
  ASSERT_EQ(childTakes(true), kNoOtherUser);
  child.Kill();
  EXPECT_TRUE(Acquire());
}

TEST_P(EveryLock, IsVoidOnceTheCompanyFileHasBeenClosed) {
  OtherUser child(*this, Rival::kId);
  const auto childTakes = [&](bool take) { return child.Takes(take); };
  const Support::OpenCompany company(kOpenShared, 1);

  for (const Reopening how : {Reopening::kAfterRollback, Reopening::kByTheApplication}) {
    SCOPED_TRACE(static_cast<int>(how));
    LockPtr<LockBase> before = Acquire();
    ASSERT_TRUE(before);
    ASSERT_EQ(childTakes(true), 1);
    OpenAgain(how);

    // The semaphore went with the file, so the lock keeps nobody out now; it says so, and is not handed back.
    EXPECT_TRUE(before->IsVoid());
    ASSERT_EQ(childTakes(true), kNoOtherUser);
    EXPECT_FALSE(Acquire());
    EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
    childTakes(false);

    // Taken anew, it is a lock of its own, and letting go of the void one leaves its semaphore alone.
    LockPtr<LockBase> after = Acquire();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->IsVoid());
    before.reset();
    EXPECT_EQ(childTakes(true), 1);
    after.reset();
    EXPECT_EQ(childTakes(true), kNoOtherUser);
    childTakes(false);
  }
}

TEST_P(EveryLock, HoldsItsSemaphoreUntilTheLastReferenceIsGivenBack) {
  const Support::OpenCompany company(kOpenShared, 1);
  Rival rival;
  LockBase* lock = Acquire().release();
  ASSERT_TRUE(lock);
  if (Is(Kind::kUnregistered)) {
    lock->AddRef();
  } else {
    EXPECT_EQ(Acquire().release(), lock);
    EXPECT_THAT(info, IsResult(RECORD_LOCKED, 0));
  }
  EXPECT_EQ(lock->ReleaseLock(), 1);
  EXPECT_EQ(Holder(rival), 1);
  EXPECT_EQ(lock->ReleaseLock(), 0);
  EXPECT_EQ(Holder(rival), 0);
}

TEST_P(EveryLock, ExcludesAnotherInternalUserInEitherMode) {
  for (const OpenMode mode : {kOpenExclusive, kOpenShared}) {
    const Support::OpenCompany company(mode, 1);
    const Support::EventRecorder log;
    std::optional<Importer> importer(std::in_place);
    LockPtr<LockBase> theirs = Acquire();
    ASSERT_TRUE(theirs);
    // The semaphore's answer, or 0 in single-user mode, where none is set.
    EXPECT_THAT(info, IsResult(RECORD_LOCKED, mode == kOpenShared ? kNoOtherUser : 0));

    const AnInternalUserActive person(&AnInternalUserID::Default());
    const AnInternalUserID* holder = nullptr;
    EXPECT_FALSE(AnyOtherClientsHaveALock(&importer->id, &holder));
    EXPECT_EQ(AnyOtherClientsHaveALock(&AnInternalUserID::Default(), &holder),
              !Is(Kind::kNotCountedAsOtherClient));
    EXPECT_EQ(holder, Is(Kind::kNotCountedAsOtherClient) ? nullptr : &importer->id);

    EXPECT_EQ(Acquire() != nullptr, Is(Kind::kUnregistered));
    if (!Is(Kind::kUnregistered)) {
      EXPECT_THAT(info, IsResult(IN_USE, kNoOtherUser, &importer->id));
      EXPECT_EQ(NameOfHolder(), "Bank import");
    }
    theirs.reset();
    EXPECT_TRUE(Acquire());
    EXPECT_THAT(log.Texts(), testing::IsEmpty());  // A semaphore in single-user mode would fail a check.
  }
}

TEST_P(EveryLock, IsRefusedWhileAnotherInternalUserRunsASingleUserFeature) {
  const Support::OpenCompany company;
  Importer importer;
  importer.id.SetPreventSUWhenImRunning(true);
  EXPECT_TRUE(Acquire());

  const AnInternalUserActive person(&AnInternalUserID::Default());
  EXPECT_EQ(Acquire() != nullptr, Is(Kind::kNeverShutOut));
  if (!Is(Kind::kNeverShutOut)) {
    EXPECT_THAT(info, IsResult(IN_USE, kNoOtherUser, &importer.id));
  }
}

TEST_P(EveryLock, LeavesNothingBehindWhereverMemoryRunsOut) {
  const Support::OpenCompany company(kOpenShared, 1);
  const Support::EventRecorder log;
  Rival rival;
  ASSERT_TRUE(Acquire());
  const size_t blocks = LiveBlocks();

  for (int granted = 0, refused = 1; refused > 0; ++granted) {
    SCOPED_TRACE(granted);
    LockPtr<LockBase> lock;
    {
      const Support::FailingAllocations failing(granted);
      lock = Acquire();
      refused = failing.refused;
    }
    EXPECT_EQ(info.lockStatus, lock ? RECORD_LOCKED : LOCK_ERROR);
    EXPECT_EQ(Holder(rival), lock ? 1 : 0);
    EXPECT_TRUE(granted > 0 || !lock);
    lock.reset();
    EXPECT_EQ(Holder(rival), 0);
    EXPECT_EQ(LiveBlocks(), blocks);
  }
}

// The kinds that a registry keeps, so that the other internal users of this process are told of them.
class EveryRegisteredLock : public EveryLock {};

std::vector<Kind> RegisteredKinds() {
  std::vector<Kind> kinds;
  std::copy_if(std::begin(kKinds), std::end(kKinds), std::back_inserter(kinds),
               [](const Kind& kind) { return (kind.traits & Kind::kUnregistered) == 0; });
  return kinds;
}

TEST_P(EveryRegisteredLock, IsKnownToBeHeldWhereverMemoryRunsOut) {
  const Support::OpenCompany company(kOpenShared, 1);
  for (int granted = 0, refused = 1; refused > 0; ++granted) {
    SCOPED_TRACE(granted);
    const Importer importer;
    LockPtr<LockBase> theirs;
    {
      const Support::FailingAllocations failing(granted);
      theirs = Acquire();
      refused = failing.refused;
    }
    const AnInternalUserActive person(&AnInternalUserID::Default());
    EXPECT_NE(Acquire() != nullptr, theirs != nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(, EveryLock, testing::ValuesIn(kKinds),
                         [](const auto& kind) { return kind.param.name; });
INSTANTIATE_TEST_SUITE_P(, EveryRegisteredLock, testing::ValuesIn(RegisteredKinds()),
                         [](const auto& kind) { return kind.param.name; });

TEST(LockBase, TheApplicationHearsOfEveryChangeOfACountInMultiUserModeOnly) {
  struct Listener : CNotify<CNotifyLocksChanged> {
    void OnNotify(const CNotifyLocksChanged*) override { ++heard; }
    int heard = 0;
  };
  for (const OpenMode mode : {kOpenExclusive, kOpenShared}) {
    const Support::OpenCompany company(mode, 1);
    Listener listener;
    LockReturnInfoType info;
    LockBase* lock = RecordLock::AcquireLock(&info, 1, 1, 1, kLockInProcessOnly);
    Host::ProcessPostedMessages();
    for (const auto change : {&LockBase::AddRef, &LockBase::ReleaseLock, &LockBase::ReleaseLock}) {
      (lock->*change)();
      Host::ProcessPostedMessages();
    }
    EXPECT_EQ(listener.heard, mode == kOpenShared ? 4 : 0);
  }
}

TEST(LockBase, ACountNeverGoesBelowZero) {
  const Support::EventRecorder log;
  LockReturnInfoType info;
  LockBase* lock = RecordLock::AcquireLock(&info, 1, 1, 1, kLockInProcessOnly);
  EXPECT_EQ(lock->DecLockCount(), 0);
  EXPECT_EQ(lock->ReleaseLock(), 0);
  EXPECT_TRUE(log.HasFailedCheck("m_lockCount > 0"));
}

TEST(LockBase, WithNoInternalUserActiveALockBelongsToNobodyInParticular) {
  AnInternalUserActive::RemoveDeadUser(&AnInternalUserID::Default());
  LockReturnInfoType info;
  CFeatureLock first, second, refused;
  EXPECT_TRUE(first.AcquireLock(&info, GetVXWinInstance(), 1, 1));
  EXPECT_TRUE(second.AcquireLock(&info, GetVXWinInstance(), 1, 1));

  const Importer importer;
  EXPECT_FALSE(refused.AcquireLock(&info, GetVXWinInstance(), 1, 1));
  Util::TString name;
  WhoHasTheLock(info, name);
  EXPECT_EQ(name, "Another user");
}

}  // namespace
