/*
 * Checks how nested transaction brackets behave on a shared company file. The fixture works as
 * user 2, while a second connection as user 3 shows what has really been committed and whether the
 * write lock is free. Notifications count the ends and record the flush steps, and a hook lets a
 * test write, abort or throw in the middle of a flush. Failures are followed through to the posted
 * restart and to the next begin.
 */
#include "vxhost/brackets.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxbasekit/profile.h"
#include "vxhost/runframe.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/transactions/end_of_transaction.h"
#include "vxtools/transactions/lock_callback.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Manager = TransactionManager;
using Support::GetText;
using Support::PutText;
using testing::ElementsAre;
using testing::HasSubstr;

// What GetText gives for a text that was never committed.
constexpr char kAbsent[] = "[21]";

// User 2 in a shared file, with user 3 looking on.
class BracketsTest : public testing::Test, CNotify<CNotifyEndTransaction>, CNotify<Host::CNotifyFlush> {
 protected:
  void OnNotify(const CNotifyEndTransaction*) override { ++ends; }
  // The hook runs at each step, so one complete flush calls it four times.
  void OnNotify(const Host::CNotifyFlush* flush) override {
    flushes.push_back(flush->step);
    if (whileFlushing) whileFlushing();
  }

  std::string Committed(int32_t number) { return GetText(number, other.get()); }
  // Gives the lock straight back, so a successful probe leaves nothing held.
  bool OtherUserCanLock() {
    uint32_t id = 3;
    return other->GetSource()->LockForWriting(&id).Succeeded() &&
           other->GetSource()->UnlockForWriting(id).Succeeded();
  }

  // The recorders are declared ahead of `company`, so they exist before it opens and outlive it;
  // `other` is destroyed before it.
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  Support::OpenCompany company{kOpenShared, 2};
  std::unique_ptr<IDBManager> other = Support::ConnectAs(3);
  int ends = 0;
  std::vector<int> flushes;
  std::function<void()> whileFlushing;
};

TEST_F(BracketsTest, OnlyTheOutermostEndFlushesCommitsAndLetsGo) {
  whileFlushing = [] { PutText(2, "flushed"); };
  ASSERT_EQ(Manager::BeginTransaction(), 0);
  ASSERT_EQ(Manager::BeginTransaction(), 0);
  PutText(1, "saved");
  EXPECT_EQ(Manager::EndTransaction(), 0);
  EXPECT_EQ(Committed(1), kAbsent);
  EXPECT_FALSE(OtherUserCanLock());

  EXPECT_EQ(Manager::EndTransaction(), 0);
  EXPECT_EQ(Committed(1) + Committed(2), "savedflushed");
  EXPECT_TRUE(OtherUserCanLock());
  EXPECT_THAT(flushes, ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(ends, 1);
  // Two begins made one transaction.
  EXPECT_EQ(Manager::GetTransactionCount(), 1);
}

TEST_F(BracketsTest, AnInnerAbortRollsEverythingBackAndReopensTheFile) {
  Manager::BeginTransaction();
  PutText(1, "lost");
  Manager::BeginTransaction();
  EXPECT_EQ(Manager::AbortTransaction(), kTransactionAborted);
  // A refused begin opens nothing and needs no end; the End below closes the outer bracket.
  EXPECT_EQ(Manager::BeginTransaction(), kTransactionAborted);
  EXPECT_EQ(Manager::EndTransaction(), kTransactionAborted);
  EXPECT_EQ(Committed(1), kAbsent);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(flushes.empty());

  // Reopening waits as a posted message, so mode and user are checked after it has run.
  EXPECT_EQ(Host::ProcessPostedMessages(), 1u);
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("could not be saved"), HasSubstr("open again")));
  EXPECT_TRUE(MultiUserMode());
  EXPECT_EQ(GetCurrentUserID(), 2);
  EXPECT_EQ(Manager::BeginTransaction(), 0);
  EXPECT_EQ(Manager::EndTransaction(), 0);
}

TEST_F(BracketsTest, AFlushThatAbortsIsNotCommitted) {
  whileFlushing = [] {
    // After the first step's abort the later steps are refused a begin, and must not abort a
    // bracket they never opened.
    if (Manager::BeginTransaction() == 0) Manager::AbortTransaction();
  };
  Manager::BeginTransaction();
  PutText(1, "half");
  EXPECT_EQ(Manager::EndTransaction(), kTransactionAborted);
  EXPECT_EQ(Committed(1), kAbsent);
}

TEST_F(BracketsTest, AFlushThatThrowsRollsBackAndLetsGo) {
  whileFlushing = [] { throw std::runtime_error("no memory"); };
  Manager::BeginTransaction();
  Manager::BeginTransaction();
  PutText(1, "half");
  // The inner end does not flush, so the hook throws only in the outer one.
  EXPECT_EQ(Manager::EndTransaction(), 0);
  EXPECT_THROW(Manager::EndTransaction(), std::runtime_error);
  EXPECT_FALSE(Manager::IsTransactionOpen());
  EXPECT_TRUE(OtherUserCanLock());
  EXPECT_EQ(ends, 0);

  whileFlushing = nullptr;
  ASSERT_EQ(Manager::BeginTransaction(), 0);
  PutText(2, "whole");
  EXPECT_EQ(Manager::EndTransaction(), 0);
  // The rolled-back "half" must not slip in with the next commit.
  EXPECT_EQ(Committed(1) + Committed(2), std::string(kAbsent) + "whole");
}

TEST_F(BracketsTest, OnlyACommitThatFailedForGoodRestartsAndAFailedRestartIsFatal) {
  for (const VXDBRetCode failure : {kDBRetry, kDBDiskFull}) {
    Manager::BeginTransaction();
    Host::FailOpenTransaction(failure);
    EXPECT_EQ(Manager::EndTransaction(), failure);
    EXPECT_TRUE(OtherUserCanLock());
    // `ends` carries over between the rounds: the retry raises it to 1 and the full disk leaves it
    // there.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Host::PostedMessageCount(), failure < 0 ? 1u : 0u);
  }
  // With the file gone the posted restart cannot reopen it, and the process exits.
  std::remove(Support::CompanyFilePath().c_str());
  EXPECT_NE(Support::ExitCodeOf(Host::ProcessPostedMessages), Support::kDidNotExit);
  EXPECT_TRUE(log.Has("*** FATAL ERROR *** (M=2188"));
}

TEST_F(BracketsTest, AReadThatOutlivesItsWriteCommitsAndReleasesTheLock) {
  Manager::BeginTransaction();
  PutText(1, "saved");
  Manager::BeginReadTransaction();
  // The write's end runs the whole flush, but the open read holds back the commit and the lock's
  // release until its own end.
  EXPECT_EQ(Manager::EndTransaction(), 0);
  EXPECT_EQ(flushes.size(), 4u);
  EXPECT_FALSE(OtherUserCanLock());
  EXPECT_EQ(Manager::EndReadTransaction(), 0);
  EXPECT_EQ(Committed(1), "saved");
  EXPECT_TRUE(OtherUserCanLock());
}

TEST_F(BracketsTest, AWriteInsideAReadTakesNoLockAndItsAbortIsHonoured) {
  Manager::BeginReadTransaction();
  EXPECT_EQ(Manager::BeginTransaction(), 0);
  EXPECT_TRUE(log.Has(
      "TM: Write transaction initiated within read. GlobalLockStatus: OpenWriteTxns=0, OpenReadTxns=1"));
  EXPECT_FALSE(Manager::IsGlobalWriteLockOpen());
  PutText(1, "lost");
  EXPECT_EQ(Manager::AbortTransaction(), kTransactionAborted);
  // The outer read reports the inner abort too, so its caller learns that the data is lost.
  EXPECT_EQ(Manager::EndReadTransaction(), kTransactionAborted);
  EXPECT_EQ(Committed(1), kAbsent);
  EXPECT_EQ(Host::PostedMessageCount(), 1u);
  EXPECT_EQ(Manager::BeginTransaction(), 0);
  Manager::EndTransaction();
}

TEST_F(BracketsTest, AWriteOnAStaleSnapshotIsReportedByTheReadsEnd) {
  Manager::BeginReadTransaction();
  PutText(1, "theirs", other.get());
  // Written on a snapshot older than user 3's commit, so the read's end answers with a retry and
  // "theirs" stays.
  PutText(1, "mine");
  EXPECT_EQ(Manager::EndReadTransaction(), kTransactionRetry);
  EXPECT_EQ(Committed(1), "theirs");
}

TEST_F(BracketsTest, AScrollDragKeepsOneSnapshotUntilSomebodyWrites) {
  // The temporary ReadBracket lives until the whole return expression is done, so GetText runs
  // inside it.
  const auto read = [] { return ReadBracket(), GetText(1); };
  PutText(1, "old");
  Host::ScrollDrag drag;
  EXPECT_EQ(read(), "old");
  PutText(1, "new", other.get());
  EXPECT_EQ(read(), "old");
  EXPECT_TRUE(Host::IsElementDataPinned());
  Manager::DeferredBeginReadTransaction();
  // The same answer as for an end without a begin: during the drag no deferred read was opened.
  EXPECT_EQ(Manager::DeferredEndReadTransaction(), kTransactionRefused);

  ASSERT_EQ(Manager::BeginTransaction(), 0);
  // A write cannot start from the pinned snapshot, so the begin ends the drag, drops the pin and
  // takes the lock.
  EXPECT_FALSE(drag.IsActive() || Host::IsElementDataPinned() || OtherUserCanLock());
  EXPECT_EQ(read(), "new");
  Manager::EndTransaction();
  EXPECT_FALSE(log.Has("Unexpected"));
}

TEST_F(BracketsTest, EndsWithoutABeginChangeNothing) {
  const Util::TString before = Manager::GetTransactionStatusMsg();
  for (const auto end : {Manager::EndTransaction, Manager::AbortTransaction, Manager::EndReadTransaction,
                         Manager::DeferredEndReadTransaction}) {
    EXPECT_EQ(end(), kTransactionRefused);
  }
  Manager::ReleaseGlobalWriteLock();
  EXPECT_EQ(Manager::GetTransactionStatusMsg(), before);
}

TEST_F(BracketsTest, ABeginThatFailsKeepsNothing) {
  // Opens a transaction underneath Manager, so that its own begin fails after the call has
  // started.
  DBMgr::DMTransactionHelper::beginGlobalTransaction(DBMgr::DMTransactionHelper::kReadTransaction);
  EXPECT_EQ(Manager::BeginTransaction(), kTransactionRefused);
  EXPECT_TRUE(OtherUserCanLock());
  {
    VXLockCallBack refused;
    EXPECT_EQ(refused.AcquireReadLock(0).GetCode(), kTransactionRefused);
  }
  // Looked at after `refused` is destroyed, which must not end a read it never got.
  EXPECT_FALSE(log.Has("No open read transactions"));

  DBMgr::DMTransactionHelper::endGlobalTransaction();
  {
    VXLockCallBack granted;
    granted.AcquireReadLock(0);
    granted.AcquireReadLock(0);
    // One destructor has to undo both acquisitions.
    EXPECT_TRUE(Manager::IsReadTransactionOpen());
  }
  EXPECT_FALSE(Manager::IsTransactionOpen());
}

TEST_F(BracketsTest, AFailedRecordNumberCheckIsShownAndTheSaveStands) {
  InstallRecNumCheck([] { return false; });
  _UtilWritePrivateProfileString("debugging", "CheckRecNums", "1", GetVXDebugIniFileName());
  // Comes after the setting is written, so that Init runs with the check switched on.
  Manager::Init();
  Manager::BeginTransaction();
  EXPECT_EQ(Manager::EndTransaction(), 0);
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("Recnums have been corrupted.")));
}

}  // namespace
