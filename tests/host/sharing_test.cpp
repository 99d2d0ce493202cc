// Several users of one company file.
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <chrono>
#include <list>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxbasekit/status.h"
#include "vxhost/notices.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/records/imports/btreekit.h"

namespace {

using namespace Support;
using Host::Notice;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t kLocked = -1;

// kLocked, or who holds it.
int64_t TryWriteLock(uint32_t userId) {
  // A refused call writes the holder's id over its argument, so userId is the caller's going in
  // and the holder's coming out.
  return DBMgr::DBManager::GetActiveFileMgr()->LockForWriting(&userId).Succeeded() ? kLocked : userId;
}

TEST(Sharing, LocksNameTheirHolderSurviveARollbackAndLapseWithTheProcess) {
  CreateCompanyFile();
  ChildProcess holder([](const Channel& parent) {
    OpenCompany company(kOpenShared, 7);
    {
      // Ends without a commit. The lock and the semaphore taken inside it must outlast the
      // rollback, as the parent checks further down.
      GlobalTransaction rolledBack(GlobalTransaction::kWrite);
      TryWriteLock(7);
      BorrowedSession()->SetSemaphore("0AA2", 5, 7);
    }
    // Left open until the process is killed: its text has to vanish, while semaphore 6, set inside
    // it, is already seen by others.
    GlobalTransaction open(GlobalTransaction::kWrite);
    PutText(1, "never committed");
    BorrowedSession()->SetSemaphore("0AA2", 6, 7);
    parent.Send();
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());

  OpenCompany company(kOpenShared, 2);
  const BorrowedSession session;
  // User 2 names user 7 here, which must free nothing: value 5 is still held by 7 below. What
  // counts is the connection that took a lock, not the id passed, so asking as 7 is refused too.
  session->ClearSemaphore("0AA2", 5, 7);
  EXPECT_TRUE(DBMgr::DBManager::GetActiveFileMgr()->UnlockForWriting(7).Failed());
  EXPECT_EQ(TryWriteLock(2), 7);
  EXPECT_EQ(TryWriteLock(7), 7);
  EXPECT_EQ(session->SetSemaphore("0AA2", 5, 2), 7);
  EXPECT_EQ(session->SetSemaphore("0AA2", 6, 7), 7);
  EXPECT_EQ(session->TestSemaphore("0AA2", 6, 2), 7);
  EXPECT_EQ(session->SetSemaphore("0AA2", 4, 2), kSemaphoreSet);
  EXPECT_TRUE(session->UserStillAttached(7, nullptr));

  // Nothing is closed first. The write lock and the semaphores must go with the process, and the
  // uncommitted text reads as [21], the answer for a record that is not there.
  holder.Kill();
  EXPECT_EQ(TryWriteLock(2), kLocked);
  EXPECT_EQ(session->TestSemaphore("0AA2", 6, 2), 0);
  EXPECT_EQ(session->SetSemaphore("0AA2", 5, 2), kSemaphoreSet);
  EXPECT_FALSE(session->UserStillAttached(7, nullptr));
  EXPECT_EQ(GetText(1), "[21]");
  EXPECT_EQ(PutText(1, "ours"), kDBOk);
}

TEST(Sharing, TheWriteLockGoesToWhoWaitedFirstAndPastWhoNoLongerWaits) {
  OpenCompany company(kOpenShared, 1);
  const auto holder = ConnectAs(2), other = ConnectAs(3);
  const auto ask = [](const std::unique_ptr<IDBManager>& user, uint32_t id) {
    return user->GetSource()->LockForWriting(&id).Succeeded() ? kLocked : id;
  };
  const auto release = [](IDBManager* user, uint32_t id) {
    EXPECT_TRUE(
        (user ? user->GetSource() : DBMgr::DBManager::GetActiveFileMgr())->UnlockForWriting(id).Succeeded());
  };

  // Users 3 and then 1 wait for it, asking again and again.
  ASSERT_EQ(ask(holder, 2), kLocked);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ask(other, 3), 2);
    EXPECT_EQ(TryWriteLock(1), 2);
  }
  release(holder.get(), 2);
  // The lock is free now, yet the answer names user 3, whose turn it is: the former holder cannot
  // take it again ahead of those in line.
  EXPECT_EQ(ask(holder, 2), 3);
  EXPECT_EQ(TryWriteLock(1), 3);
  EXPECT_EQ(ask(other, 3), kLocked);
  release(other.get(), 3);
  EXPECT_EQ(TryWriteLock(1), kLocked);
  release(nullptr, 1);

  // Asked once, then not waiting: nobody waits for user 3.
  ASSERT_EQ(ask(holder, 2), kLocked);
  EXPECT_EQ(ask(other, 3), 2);
  release(holder.get(), 2);
  // A single ask earns no lasting place in the line, so user 1 gets the lock at once.
  EXPECT_EQ(TryWriteLock(1), kLocked);
  release(nullptr, 1);

  // Asked again, then never again: user 3 is waited for, but not for ever.
  ASSERT_EQ(ask(holder, 2), kLocked);
  EXPECT_EQ(ask(other, 3), 2);
  release(holder.get(), 2);
  EXPECT_EQ(TryWriteLock(1), 3);
  const auto stopped = std::chrono::steady_clock::now();
  int64_t answer = 3;
  // Polls, as a waiter who has stopped asking loses the turn only after some time. An answer other
  // than 3 ends the loop, and 20 seconds bound it.
  while (answer == 3 && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(20)) {
    answer = TryWriteLock(1);
  }
  EXPECT_EQ(answer, kLocked);
}

TEST(Sharing, SavesSurviveAUserWhoseProcessHasOpenedTheFileAsAPlainOne) {
  CreateCompanyFile();
  ChildProcess user([](const Channel& parent) {
    OpenCompany company(kOpenShared, 7);
    PutText(1, "before");
    // POSIX drops all of a process's record locks on a file when any descriptor of it is closed,
    // which would take SQLite's own locks with it.
    ReadFile(CompanyFilePath());
    parent.Send();
    parent.Receive();
    parent.Send(PutText(2, "after"));
    parent.Receive();
  });
  // With those locks gone, the visitor would take itself for the last user when it closes and
  // delete the log, and the next save would go into a deleted file.
  ASSERT_TRUE(user.Receive());
  { OpenCompany visitor(kOpenShared, 2); }
  user.Send();
  ASSERT_EQ(user.Receive(), kDBOk);
  user.Kill();

  OpenCompany company;
  EXPECT_EQ(GetText(1), "before");
  EXPECT_EQ(GetText(2), "after");
}

TEST(Sharing, TheFileIsNotCopiedReplacedMovedOrDeletedUntilItIsClosedAndWhole) {
  const std::string path = CompanyFilePath(), copy = ScratchPath("copy.vxw");
  WriteFile(copy, "older");
  {
    OpenCompany company(kOpenShared, 1);
    const auto other = ConnectAs(2);
    PutText(1, "latest");
    // FALSE allows overwriting, so the copy is refused for the open file and not because copy.vxw
    // exists. A copy taken now could lack the latest save, which may still be in the log.
    EXPECT_FALSE(CopyFileA(path.c_str(), copy.c_str(), FALSE));
    ASSERT_FALSE(CopyFileA(copy.c_str(), path.c_str(), FALSE));
    ASSERT_FALSE(DeleteFileA(path.c_str()));
    ASSERT_FALSE(MoveFileA(path.c_str(), ScratchPath("moved.vxw").c_str()));
    ASSERT_FALSE(Platform::ReplaceFileContents(path, "older"));
  }
  ASSERT_TRUE(CopyFileA(path.c_str(), copy.c_str(), FALSE));

  const auto reader = Host::NewDatabaseManager();
  ASSERT_EQ(reader->Open(kOpenExclusive, 1, copy.c_str(), 0, true), kDBOk);
  EXPECT_EQ(GetText(1, reader.get()), "latest");
}

TEST(Sharing, SemaphoresAreSetAllOrNoneAndAreNotCounted) {
  OpenCompany company(kOpenShared, 1);
  auto other = ConnectAs(2);
  const BorrowedSession mine, theirs(other.get());
  const char* const names[] = {"A", "A", "B"};
  const int32_t values[] = {1, 2, 1};

  ASSERT_EQ(theirs->SetSemaphore("B", 1, 2), kSemaphoreSet);
  // User 2 holds B, so the call answers 2 and leaves A 1 and A 2 free as well.
  EXPECT_EQ(mine->SetSemaphores(names, values, 1, 3), 2);
  EXPECT_EQ(theirs->TestSemaphore("A", 1, 2), 0);

  EXPECT_EQ(theirs->SetSemaphore("B", 1, 2), kSemaphoreSet);
  theirs->ClearSemaphore("B", 1, 2);
  EXPECT_EQ(mine->SetSemaphores(names, values, 1, 3), kSemaphoreSet);
  mine->ClearSemaphores(names, values, 1, 2);
  EXPECT_EQ(theirs->SetSemaphores(names, values, 2, 2), kSemaphoreSet);
  EXPECT_EQ(theirs->SetSemaphore("B", 1, 2), 1);

  // Closing frees user 2's A 1 and A 2, so user 1 can then take all three. The closed session
  // answers 0 to a new request.
  other->Finish(false, true);
  EXPECT_EQ(theirs->SetSemaphore("C", 1, 2), 0);
  EXPECT_EQ(mine->SetSemaphores(names, values, 1, 3), kSemaphoreSet);
}

TEST(Sharing, UsersWhoComeAndGoExcludeEachOther) {
  constexpr int kUsers = 4, kRounds = 30;
  CreateCompanyFile();
  std::list<ChildProcess> users;
  for (int16_t id = 1; id <= kUsers; ++id) {
    users.emplace_back([id](const Channel&) {
      for (int round = 0; round < kRounds; ++round) {
        // The semaphore is not cleared by hand: closing the company at the end of the round frees
        // it, and the others retry until then.
        OpenCompany company(kOpenShared, id);
        while (BorrowedSession()->SetSemaphore("count", 0, id) != kSemaphoreSet) usleep(200);
        const std::string count = GetText(1);
        EXPECT_EQ(PutText(1, std::to_string(count == "[21]" ? 1 : std::stoi(count) + 1)), kDBOk);
      }
    });
  }
  for (ChildProcess& user : users) EXPECT_EQ(user.Wait(), 0);

  OpenCompany company;
  // 4 users times 30 rounds make 120. Two who read the same count would write the same sum and
  // leave it lower.
  EXPECT_EQ(GetText(1), std::to_string(kUsers * kRounds));
}

TEST(Sharing, AReadTransactionIsASnapshotThatAcceptsWritesUntilItIsStale) {
  OpenCompany company(kOpenShared, 1);
  const auto other = ConnectAs(2);
  {
    GlobalTransaction fresh(GlobalTransaction::kRead);
    EXPECT_EQ(PutText(1, "mine"), kDBOk);
    EXPECT_EQ(GetText(1, other.get()), "[21]");
    EXPECT_EQ(fresh.Commit(), kDBOk);
  }
  // The snapshot dates from here and not from the first read: user 2 commits next, and "mine" is
  // still what is read.
  GlobalTransaction stale(GlobalTransaction::kRead);
  ASSERT_EQ(PutText(1, "theirs", other.get()), kDBOk);
  EXPECT_EQ(GetText(1), "mine");
  EXPECT_EQ(PutText(1, "lost update"), kDBRetry);
  // The failed commit also ends the transaction, so the next read sees the newest text though
  // stale is still in scope.
  EXPECT_EQ(stale.Commit(), kDBRetry);
  EXPECT_EQ(GetText(1), "theirs");
}

std::function<void(NetworkMsgTag)> onLockWait;

// Starts a user who is in the middle of a write, and commits it when told to.
void HoldAWrite(const Channel& parent) {
  OpenCompany company(kOpenShared, 2);
  GlobalTransaction transaction(GlobalTransaction::kWrite);
  PutText(1, "theirs");
  parent.Send();
  parent.Receive();
  transaction.Commit();
}

class LockWait : public testing::Test {
 protected:
  LockWait() {
    CBTreeKitManager::SetNetworkLockingCallback([](NetworkMsgTag message, uint32_t, int) {
      onLockWait(message);
      return 0;
    });
  }

  // Members are made in this order: the file, the writer who opens it, the wait for word that the
  // write is held, and last user 1's opening. The constructor's body, which sets the callback,
  // runs after them.
  const bool m_isCreated = (CreateCompanyFile(), true);
  ChildProcess m_writer{HoldAWrite};
  const bool m_isWriting = m_writer.Receive().has_value();
  OpenCompany m_company{kOpenShared, 1};
};

TEST_F(LockWait, CallsTheHandlerUntilTheWriterIsDone) {
  std::vector<NetworkMsgTag> messages;
  onLockWait = [&](NetworkMsgTag message) {
    messages.push_back(message);
    // Equal, not at least, so the writer is told once. By then one beginning and three goings-on
    // have come, and the end makes at least five.
    if (messages.size() == 4) m_writer.Send();
  };
  GlobalTransaction transaction(GlobalTransaction::kWrite);
  EXPECT_EQ(GetText(1), "theirs");
  ASSERT_GE(messages.size(), 5u);
  EXPECT_EQ(messages.front(), kLockWaitBegins);
  EXPECT_EQ(messages.back(), kLockWaitEnds);
  EXPECT_EQ(std::ranges::count(messages, kLockWaitGoesOn), std::ssize(messages) - 2);
}

TEST_F(LockWait, EndsWhenTheHandlerClosesTheFile) {
  onLockWait = [](NetworkMsgTag message) {
    if (message == kLockWaitGoesOn) VXCompanyFile::GetCurrentEmulationMgr()->Finish(false, true);
  };
  EXPECT_EQ(PutText(2, "mine"), kDBNotOpen);
}

TEST(Sharing, NoticesArriveWithTheCommitAndOnlyAtTheOthers) {
  CreateCompanyFile();
  ChildProcess sender([](const Channel& parent) {
    OpenCompany company(kOpenShared, 2);
    Host::PostNotice({"before the listener came", 0, 2});
    const auto pause = [&] {
      parent.Send();
      parent.Receive();
    };
    pause();
    for (const auto kind : {GlobalTransaction::kWrite, GlobalTransaction::kRead}) {
      {
        GlobalTransaction rolledBack(kind);
        Host::PostNotice({"rolled back", 1, 2});
      }
      GlobalTransaction transaction(kind);
      // The kind serves as the value too, so a notice left over from the first pass would not
      // match in the second.
      Host::PostNotice({"committed", kind, 2});
      pause();
      transaction.Commit();
      pause();
    }
    EXPECT_THAT(Host::TakeNotices(), IsEmpty());
  });
  sender.Receive();
  OpenCompany company(kOpenShared, 1);
  const auto heardNext = [&] {
    sender.Send();
    sender.Receive();
    return Host::TakeNotices();
  };
  for (const auto kind : {GlobalTransaction::kWrite, GlobalTransaction::kRead}) {
    // Each pass takes two steps: the sender stops first with its notice posted but uncommitted,
    // then again after the commit.
    EXPECT_THAT(heardNext(), IsEmpty());
    EXPECT_THAT(heardNext(), ElementsAre(Notice{"committed", kind, 2}));
  }
  sender.Send();
  EXPECT_EQ(sender.Wait(), 0);
}

TEST(Sharing, NoticesAreKeptUntilTheSlowestUserHasReadThem) {
  constexpr int kBatch = 600;
  CreateCompanyFile();
  ChildProcess sender([](const Channel& parent) {
    parent.Receive();
    OpenCompany company(kOpenShared, 2);
    for (int batch = 0; batch < 2; ++batch) {
      GlobalTransaction transaction(GlobalTransaction::kWrite);
      for (int value = 0; value < kBatch; ++value) Host::PostNotice({"kind", value, 2});
      transaction.Commit();
      Host::TakeNotices();
      parent.Send();
      parent.Receive();
    }
  });
  OpenCompany company(kOpenShared, 1);
  // User 1 is already open when the sender starts posting, and the sender reads ahead of user 1,
  // so the rows must wait for the slower one.
  for (int batch = 0; batch < 2; ++batch) {
    sender.Send();
    sender.Receive();
    EXPECT_EQ(std::ssize(Host::TakeNotices()), kBatch);
  }
  // The statement fails if the first batch is still there.
  EXPECT_NO_THROW(TamperWithCompanyFile("UPDATE notices SET kind = NULL WHERE id <= 600"));
}

TEST(Sharing, ANoticeThatCannotBeWrittenWaitsForTheNextChance) {
  OpenCompany company(kOpenShared, 2);
  const auto stored = [] {
    std::vector<int64_t> values;
    sqlite3* file = nullptr;
    sqlite3_open_v2(CompanyFilePath().c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(file, "SELECT value FROM notices ORDER BY id", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) values.push_back(sqlite3_column_int64(rows, 0));
    sqlite3_finalize(rows);
    sqlite3_close(file);
    return values;
  };

  TamperWithCompanyFile(
      "CREATE TRIGGER refuse BEFORE INSERT ON notices BEGIN SELECT RAISE(ABORT, 'no'); END");
  Host::PostNotice({"kind", 1, 2});
  Host::PostNotice({"kind", 2, 2});
  EXPECT_THAT(Host::TakeNotices(), IsEmpty());
  EXPECT_THAT(stored(), IsEmpty());

  TamperWithCompanyFile("DROP TRIGGER refuse");
  // Taking notices also writes those still waiting, here 1 and 2 in the order posted, though a
  // user's own are not handed back.
  EXPECT_THAT(Host::TakeNotices(), IsEmpty());
  EXPECT_THAT(stored(), ElementsAre(1, 2));
  Host::PostNotice({"kind", 3, 2});
  EXPECT_THAT(stored(), ElementsAre(1, 2, 3));
}

}  // namespace
