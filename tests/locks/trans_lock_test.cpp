#include <deque>
#include <random>

#include "locks/locked_books.h"
#include "support/child_process.h"
#include "support/recorders.h"
#include "vxhost/brackets.h"
#include "vxhost/lists.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/locks/trans_lock_lists.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/imports/storeentries.h"

namespace {

using namespace Books;

constexpr uint32_t kUnused = 9000;

LockPtr<TransLock> LockEdited(LockReturnInfoType& info, TransTag& trans, TEditType type = TTYPE_EDIT) {
  TEditTag edit{type, &trans};
  return LockPtr<TransLock>(TransLock::AcquireLock(&info, &edit));
}

class TransactionLocks : public SharedBooks {
 protected:
  bool IsHeld(const Saved& trans) { return rival.HolderOf(kHeaderName, trans.number) == 1; }
  std::string OnInvoice(const std::string& what) const {
    return what + " in TransLock::AcquireLock on record " + std::to_string(invoice.number);
  }
  void Link(const Saved& from, uint32_t to) {
    LinkRecord link;
    link.transaction2 = static_cast<int32_t>(to);
    ASSERT_TRUE(WriteTransactionLink(from.number, ++m_links, link));
  }

  Saved invoice = Post();
  Support::EventRecorder log;

 private:
  int32_t m_links = 0;
};

TEST_P(TransactionLocks, TakeOverTheHeaderAndEveryLine) {
  SetSwitch("PERFORMANCE", "LOCKOPTIMIZATION", false);
  LockPtr<TransLock> lock(
      TransLock::AcquireLock(&info, TransLock::kByLine, invoice.lines[1], kAnyWriteCount, 0, kNoView));
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->GetTransNum(), invoice.number);
  EXPECT_EQ(lock->GetView(), kInvoice);
  EXPECT_EQ(LockTrans(info, invoice.number), lock);
  EXPECT_TRUE(IsHeld(invoice));
  for (const uint32_t line : invoice.lines) EXPECT_EQ(rival.HolderOf(kLineName, line), 1);

  TransTag trans = Read(invoice.number);
  trans.AddTarg();
  const uint32_t added = Save(trans).lines[2];
  EXPECT_EQ(rival.HolderOf(kLineName, added), 0);
  EXPECT_TRUE(lock->AddTargToTargLock(&trans.Lines()[2]));
  EXPECT_EQ(rival.HolderOf(kLineName, added), 1);
  EXPECT_FALSE(lock->AddTargToTargLock(&Read(Post().number).Lines()[0]));
  EXPECT_TRUE(log.HasFailedCheck("m_masterRec == pTarg->GetMaster()"));

  // One line in another's hands refuses the whole, and nothing is kept.
  lock.reset();
  rival.Take(kLineName, added);
  EXPECT_FALSE(LockTrans(info, invoice.number));
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  EXPECT_FALSE(IsHeld(invoice) || TransLock::HasTransLock(invoice.number));
  EXPECT_EQ(rival.HolderOf(kLineName, invoice.lines[0]), 0);
}

TEST_P(TransactionLocks, WhatIsMissingIsGone) {
  for (const auto descriptor : {TransLock::kByTransaction, TransLock::kByLine}) {
    EXPECT_EQ(TransLock::AcquireLock(&info, descriptor, kUnused, kAnyWriteCount, 0, kInvoice), nullptr);
    EXPECT_EQ(info.lockStatus, RECORD_GONE);
  }
}

TEST_P(TransactionLocks, CheckTheCallersCopyOfOneLine) {
  const Saved latest = SaveAgain(invoice);
  const uint32_t line = invoice.lines[1];
  const auto statusFor = [&](int32_t writeCount, uint32_t targNum) {
    return LockTrans(info, invoice.number, writeCount, targNum), info.lockStatus;
  };
  EXPECT_EQ(statusFor(invoice.writeCount, line), CHANGED);
  EXPECT_EQ(statusFor(latest.writeCount, line), RECORD_LOCKED);
  EXPECT_EQ(statusFor(latest.writeCount, 0), LOCK_ERROR);
  EXPECT_EQ(statusFor(latest.writeCount, kUnused), LOCK_ERROR);
  {
    const Support::FailingAllocations failing(1);
    EXPECT_EQ(statusFor(invoice.writeCount, line), CHANGED);
  }
  EXPECT_THAT(
      log.Texts(),
      testing::ElementsAre(
          OnInvoice("Unexpected WriteCountTargNum param == 0 error"),
          OnInvoice("Unexpected target lookup error") + ", target 9000",
          OnInvoice(
              "Unexpected TargLock::AcquireLock ERROR (IN_USE or CHANGED was expected) causes failure")));

  rival.Take(kHeaderName, invoice.number);
  EXPECT_EQ(statusFor(invoice.writeCount, line), IN_USE);
  rival.Drop(kHeaderName, invoice.number);

  const auto held = LockTrans(info, invoice.number);
  EXPECT_EQ(statusFor(invoice.writeCount, line), CHANGED);
  EXPECT_EQ(statusFor(latest.writeCount, line), RECORD_LOCKED);
  EXPECT_EQ(held->ReferenceCount(), 1);
}

TEST_P(TransactionLocks, AProbeThatIsGrantedIsGivenBack) {
  const LockPtr<TargLock> line(
      TargLock::AcquireLock(&info, invoice.lines[0], invoice.writeCount, kInvoice, invoice.number));
  SaveAgain(invoice);
  EXPECT_FALSE(LockTrans(info, invoice.number, invoice.writeCount, invoice.lines[0]));
  EXPECT_EQ(info.lockStatus, CHANGED);
  EXPECT_EQ(line->ReferenceCount(), 1);
}

TEST_P(TransactionLocks, AFormLocksTheCopyThatItShows) {
  TransTag stale = Read(invoice.number);
  SaveAgain(invoice);
  EXPECT_FALSE(LockEdited(info, stale));
  EXPECT_EQ(info.lockStatus, CHANGED);
  EXPECT_EQ(stale.WriteTrans(&info), kTransactionRefused);
  EXPECT_FALSE(IsHeld(invoice));

  TransTag trans = Read(invoice.number);
  EXPECT_FALSE(LockEdited(info, trans, TTYPE_NEW));
  EXPECT_TRUE(log.HasFailedCheck("hTEdit->type != TTYPE_NEW"));
  auto lock = LockEdited(info, trans);
  EXPECT_TRUE(lock && IsHeld(invoice));
  EXPECT_FALSE(trans.IsWriteLocked());
  lock.reset();
  EXPECT_FALSE(IsHeld(invoice));

  ASSERT_TRUE(trans.AcquireTransLock(&info));
  lock = LockEdited(info, trans);
  EXPECT_TRUE(trans.IsWriteLocked());
  trans.ReleaseAllLocks();
  EXPECT_TRUE(IsHeld(invoice));
}

TEST_P(TransactionLocks, ATransactionThatHasLockedItselfGetsTheLockWhoeverOwnsIt) {
  TransTag trans = Read(invoice.number);
  EXPECT_EQ(TransLock::AcquireLock(&trans), nullptr);
  EXPECT_TRUE(log.HasFailedCheck("hTrans->IsWriteLocked()"));

  ASSERT_TRUE(trans.AcquireTransLock(&info));
  const LockPtr<TransLock> lock(TransLock::AcquireLock(&trans));
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->TargLocks()->GetLockCount(), 2);
  const Importer importer;
  EXPECT_EQ(LockPtr<TransLock>(TransLock::AcquireLock(&trans)), lock);
}

TEST_P(TransactionLocks, APaycheckHoldsPayrollAndItsEmployee) {
  CName employee = Host::AddElement<CName>("Ada");
  const Saved paycheck = Post(kPaycheck, 2, employee.GetRecNum());
  PrefGetPrefHandle()->SetPayrollIsIntegrated(true);
  auto lock = LockTrans(info, paycheck.number);
  ASSERT_TRUE(lock);

  const Importer importer;
  VXPLock payroll;
  EXPECT_FALSE(employee.AcquireWriteLock(&info) || payroll.LockFeature(&info, VXPLock::kPayrollTransactions));
  {
    const AnInternalUserActive person(&AnInternalUserID::Default());
    lock.reset();
  }
  EXPECT_TRUE(employee.AcquireWriteLock(&info) && payroll.LockFeature(&info, VXPLock::kPayrollTransactions));
  employee.ReleaseWriteLock();
}

TEST_P(TransactionLocks, ANewTransactionIsLockedFromItsSaveOnAndNotAfterAFailedOne) {
  const Support::MessageBoxRecorder screen;
  TransTag trans;
  trans.Header().view = kInvoice;
  trans.AddTarg();
  ASSERT_TRUE(trans.AcquireTransLock(&info));

  struct Saboteur : CNotify<Host::CNotifyFlush> {
    void OnNotify(const Host::CNotifyFlush*) override { Host::FailOpenTransaction(kDBFailed); }
  };
  {
    Saboteur saboteur;
    EXPECT_NE(trans.WriteTrans(&info), kTransactionOk);
  }
  EXPECT_EQ(trans.GetTransNum() + trans.Lines()[0].number, 0u);
  for (int32_t number = 1; number < 10; ++number) EXPECT_EQ(rival.HolderOf(kHeaderName, number), 0);

  const Saved saved = Save(trans);
  EXPECT_TRUE(IsHeld(saved));
  trans.ReleaseAllLocks();
  EXPECT_FALSE(IsHeld(saved));
}

TEST_P(TransactionLocks, LinkedOnesAreLockedAllOrNone) {
  const Saved payment = Post(), second = Post(), third = Post();
  for (const Saved& linked : {invoice, payment, second, third}) Link(payment, linked.number);

  rival.Take(kHeaderName, second.number);
  EXPECT_EQ(LinkedTransLock::AcquireLock(&info, payment.number), nullptr);
  EXPECT_THAT(info, IsResult(IN_USE, Rival::kId));
  EXPECT_FALSE(IsHeld(invoice) || TransLock::HasTransLock(invoice.number));
  rival.Drop(kHeaderName, second.number);

  const size_t blocks = LiveBlocks();
  for (int granted = 0, refused = 1; refused > 0; ++granted) {
    const Support::FailingAllocations failing(granted);
    LockPtr<LinkedTransLock> lock(LinkedTransLock::AcquireLock(&info, payment.number));
    refused = failing.refused;
    EXPECT_EQ(info.lockStatus, lock ? RECORD_LOCKED : LOCK_ERROR) << granted;
    lock.reset();
    EXPECT_FALSE(IsHeld(invoice) || IsHeld(second) || IsHeld(third)) << granted;
    EXPECT_EQ(LiveBlocks(), blocks) << granted;
  }
  for (const char* what :
       {"Alloc failure (new)", "Unexpected hTrans->AcquireTransLock (2) ERROR causes failure",
        "Unexpected TargLockList::AcquireLock (2) ERROR causes failure",
        "Unexpected AttributesLockList::AcquireLock (2) ERROR causes failure",
        "Failure to alloc TargLock list or Attributes Lock list (3) causes failure"}) {
    EXPECT_TRUE(log.Has(OnInvoice(what))) << what;
  }

  LockPtr<LinkedTransLock> lock(LinkedTransLock::AcquireLock(&info, payment.number));
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->LinkedTransCount(), 3);
  EXPECT_EQ(lock->GetTransLock(third.number)->GetView(), kInvoice);
  EXPECT_EQ(lock->GetTransLock(payment.number), nullptr);
  EXPECT_TRUE(IsHeld(invoice) && IsHeld(second) && IsHeld(third) && !IsHeld(payment));

  ASSERT_TRUE(
      lock->GetInternalList()->Add(&info, GetNameListPtr(), Host::AddElement<CName>("Acme").GetRecNum()));
  EXPECT_TRUE(TransactionManager::IsGlobalWriteLockOpen());
  lock.reset();
  EXPECT_FALSE(TransactionManager::IsGlobalWriteLockOpen());
}

TEST_P(TransactionLocks, AListHoldsOneLockForAllTheLinesOfATransaction) {
  const Saved other = Post();
  LockPtr<TransLockList> list(TransLockList::AcquireLock(&info));
  TransLock* first = list->Add(&info, invoice.lines[0], kInvoice);
  EXPECT_EQ(list->Add(&info, invoice.lines[1], kInvoice), first);
  EXPECT_EQ(list->Add(&info, kUnused, kInvoice), nullptr);
  EXPECT_EQ(info.lockStatus, RECORD_GONE);
  TransLock* second = list->Add(LockTrans(info, other.number).get());
  EXPECT_EQ(list->GetLockForTrans(other.number), second);
  EXPECT_EQ(list->GetLockCount(), 2);

  list.reset();
  EXPECT_FALSE(IsHeld(invoice) || IsHeld(other));
}

INSTANTIATE_TEST_SUITE_P(, TransactionLocks, BothKinds(), KindName);

TEST(OptimisticTransactionLock, BeginsWithTheHeaderAndLinesJoinItUnread) {
  const Support::OpenCompany company;
  const Support::EventRecorder log;
  LockReturnInfoType info;
  const size_t blocks = LiveBlocks();
  for (int granted = 1; granted <= 4; ++granted) {
    const Support::FailingAllocations failing(granted);
    EXPECT_FALSE(LockTrans(info, 7));
  }
  EXPECT_EQ(LiveBlocks(), blocks);
  for (const std::string part : {"MasterLock", "TargLockList", "AttributesLockList"}) {
    EXPECT_TRUE(log.Has("Unexpected " + part +
                        "::AcquireLock (1) failure causes failure in TransLock::AcquireLock on record 7"));
  }

  auto lock = LockTrans(info, 7);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->TargLocks()->GetLockCount(), 0);
  const LockPtr<TargLock> line(lock->GetTargLock(8, kInvoice)), again(lock->GetTargLock(8, kInvoice));
  EXPECT_EQ(line, again);
  lock.reset();
  EXPECT_EQ(line->ReferenceCount(), 2);
}

// ---- The company file is opened again under an editor.

class ReopenedFile : public testing::TestWithParam<DBMgr::FileKind> {};

TEST_P(ReopenedFile, AnEditorsCopyIsLockedAndComparedAgainBeforeItIsSaved) {
  Saved invoice;
  {
    const Support::OpenCompany company({.kind = GetParam()});
    invoice = Post();
  }
  enum Command : int64_t { kLetGo, kLock, kAddToFirstLine };
  Support::ChildProcess other([&](const Support::Channel& parent) {
    const Support::OpenCompany company(kOpenShared, Rival::kId);
    LockReturnInfoType info;
    LockPtr<TransLock> lock;
    while (const auto command = parent.Receive()) {
      if (*command == kLetGo) {
        lock.reset();
        parent.Send();
      } else if (*command == kLock) {
        lock = LockTrans(info, invoice.number);
        parent.Send(info.lockStatus);
      } else {
        TransTag trans = Read(invoice.number);
        ++trans.Lines()[0].account;
        parent.Send(trans.WriteTrans(&info));
      }
    }
  });
  const auto ask = [&](Command command) { return other.Send(command), *other.Receive(); };
  const Support::OpenCompany company(kOpenShared, 1);

  // The editor holds a lock on the whole transaction, or its copy has locked itself.
  for (const bool copyIsLocked : {false, true}) {
    SCOPED_TRACE(copyIsLocked);
    LockReturnInfoType info;
    TransTag mine = Read(invoice.number);
    LockPtr<TransLock> held;
    if (copyIsLocked) {
      ASSERT_TRUE(mine.AcquireTransLock(&info));
    } else {
      held = LockTrans(info, invoice.number);
      ASSERT_TRUE(held);
    }
    ASSERT_EQ(ask(kLock), IN_USE);
    OpenAgain(Reopening::kAfterRollback);

    ASSERT_EQ(ask(kLock), RECORD_LOCKED);
    ASSERT_EQ(ask(kAddToFirstLine), kTransactionOk);
    EXPECT_FALSE(mine.IsWriteLocked() || TransLock::HasTransLock(invoice.number));
    EXPECT_FALSE(LockEdited(info, mine));
    EXPECT_EQ(info.lockStatus, IN_USE);
    ++mine.Lines()[1].account;
    EXPECT_EQ(mine.WriteTrans(&info), kTransactionRefused);
    EXPECT_EQ(info.lockStatus, IN_USE);
    ask(kLetGo);
    EXPECT_EQ(mine.WriteTrans(&info), kTransactionRefused);
    EXPECT_EQ(info.lockStatus, CHANGED);

    held.reset();
    mine.ReleaseAllLocks();
    mine = Read(invoice.number);
    ++mine.Lines()[1].account;
    EXPECT_EQ(mine.WriteTrans(&info), kTransactionOk);
  }
  TransTag stored = Read(invoice.number);
  EXPECT_EQ(stored.Lines()[0].account, 2u);
  EXPECT_EQ(stored.Lines()[1].account, 2u);
  EXPECT_EQ(ask(kLock), RECORD_LOCKED);
}

INSTANTIATE_TEST_SUITE_P(, ReopenedFile, BothKinds(), KindName);

// ---- Several processes add to the same few transactions.

constexpr int kEditors = 3;
constexpr int kSavesEach = 40;

// Reads, locks, adds one to the account of a line and saves, until that has worked.
void AddOne(const Saved& target, std::mt19937& random) {
  for (;;) {
    TransTag trans = Read(target.number);
    TargType& line = trans.Lines()[random() % trans.Lines().size()];
    Sleep(random() % 3);  // Time for the copy to go stale.

    LockReturnInfoType info;
    const auto lock =
        random() % 2 ? LockEdited(info, trans) : LockTrans(info, target.number, line.writeCount, line.number);
    if (lock) {
      ++line.account;
      Save(trans);
      return;
    }
    ASSERT_THAT(info.lockStatus, testing::AnyOf(IN_USE, CHANGED));
  }
}

class ConcurrentEditors : public testing::TestWithParam<std::tuple<DBMgr::FileKind, bool>> {};

TEST_P(ConcurrentEditors, LoseNoUpdateAndLeaveNothingLocked) {
  const auto [kind, optimized] = GetParam();
  SetSwitch("PERFORMANCE", "LOCKOPTIMIZATION", optimized);
  _UtilWritePrivateProfileString("debugging", "INTERNAL_LOCK_DELAY_MS", "2", GetVXDebugIniFileName());
  std::vector<Saved> targets;
  {
    const Support::OpenCompany company({.kind = kind});
    targets = {Post(kInvoice, 3), Post(kInvoice, 1)};
  }

  std::deque<Support::ChildProcess> editors;
  for (int16_t user = 3; user < 3 + kEditors; ++user) {
    editors.emplace_back([&](const Support::Channel& parent) {
      const Support::OpenCompany company(kOpenShared, user);
      std::mt19937 random(user);
      parent.Receive();
      AddOne(targets[0], random);
      const size_t blocks = LiveBlocks();
      for (int save = 1; save < kSavesEach; ++save) AddOne(targets[random() % targets.size()], random);
      EXPECT_EQ(LiveBlocks(), blocks);
      parent.Send();
      parent.Receive();  // Semaphores that were left behind must not lapse yet.
    });
  }
  for (const auto& editor : editors) editor.Send();
  for (const auto& editor : editors) editor.Receive();

  const Support::OpenCompany company(kOpenShared, 1);
  uint32_t total = 0;
  for (const Saved& target : targets) {
    LockReturnInfoType info;
    EXPECT_TRUE(LockTrans(info, target.number));
    TransTag trans = Read(target.number);
    for (const TargType& line : trans.Lines()) total += line.account;
  }
  EXPECT_EQ(total, uint32_t{kEditors * kSavesEach});
  for (auto& editor : editors) {
    editor.Send();
    EXPECT_EQ(editor.Wait(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, ConcurrentEditors, testing::Combine(BothKinds(), testing::Bool()));

}  // namespace
