// Somebody who may only read the company file, and takes locks on its bytes as a user would, is no user: an
// opening, a closing and a save each get their answer within a few seconds, and nothing acknowledged is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/strangers_lock.h"
#include "support/text_records.h"
#include "vxbasekit/status.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;

// Where users meet on the company file's bytes: the gate that they pass to join or leave, the global write
// lock, and the byte by which each attachment shows that it is alive.
constexpr int64_t kGate = int64_t{1} << 40;
constexpr int64_t kGlobalWriteLock = kGate + (int64_t{1} << 32);
constexpr int64_t LifeSignOf(int64_t attachment) { return kGate + (int64_t{1} << 34) + attachment; }
// Beside the global write lock, the bytes by which its holder shows who it is, and those by which one who
// has waited in line shows that its turn is spent.
constexpr int64_t kWriterMarks = kGate + (int64_t{1} << 37);
constexpr int64_t kWriterAndSpentMarks = int64_t{1} << 37;

// A child that has not answered by then waits for ever; it is ended, and the test fails.
constexpr unsigned kHangingSeconds = 20;
constexpr auto kFewSeconds = 8s;

// Runs `body` in a process of its own, which must be done within kHangingSeconds.
int RunBriefly(const std::function<void()>& body) {
  ChildProcess process([&](const Channel&) {
    alarm(kHangingSeconds);
    body();
  });
  return process.Wait();
}

template <class Work>
std::chrono::steady_clock::duration TimeOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// A user who is in when the gate is taken leaves with what it saved; those who come meanwhile are told that
// the file is in use, whichever way they open it.
TEST(Strangers, ALockOnTheGateKeepsNewcomersOutAndLetsUsersLeave) {
  CreateCompanyFile();
  ChildProcess user([](const Channel& test) {
    alarm(kHangingSeconds);
    OpenCompany company(kOpenShared, 2);
    ASSERT_EQ(SaveAsUnit(1, "saved before"), kTransactionOk);
    test.Send();
    test.Receive();
    alarm(kHangingSeconds);
    EXPECT_LT(TimeOf([] { Host::CloseCompanyFile(); }), kFewSeconds);
  });
  ASSERT_TRUE(user.Receive());

  StrangersLock stranger(CompanyFilePath(), kGate, 1);
  ASSERT_TRUE(stranger.Lock());
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    EXPECT_EQ(RunBriefly([mode] {
                LogInAs(3);
                VXDBRetCode answer = kDBOk;
                EXPECT_LT(TimeOf([&] { answer = Host::OpenCompanyFile(CompanyFilePath().c_str(), mode); }),
                          kFewSeconds);
                EXPECT_EQ(answer, kDBFileInUse);
              }),
              0)
        << mode;
  }
  user.Send();
  EXPECT_EQ(user.Wait(), 0);
  stranger.LetGo();

  OpenCompany company(kOpenShared, 3);
  EXPECT_EQ(GetText(1), "saved before");
}

// A lock on the global write lock's bytes that no user holds is not waited for as a user's would be, with
// messages that name somebody who is not there: the save fails soon, and saves go on once it is gone.
TEST(Strangers, ALockOnTheGlobalWriteLockFailsASaveSoonAndNamesNoUser) {
  CreateCompanyFile();
  {
    // The length of the lock once told who held it: this one would have named user 42.
    StrangersLock stranger(CompanyFilePath(), kGlobalWriteLock, 43);
    ASSERT_TRUE(stranger.Lock());
    EXPECT_EQ(RunBriefly([] {
                OpenCompany company(kOpenShared, 2);
                uint32_t holder = 2;
                EXPECT_TRUE(DBMgr::DBManager::GetActiveFileMgr()->LockForWriting(&holder).Failed());
                EXPECT_EQ(holder, 2u);
                int32_t result = kTransactionOk;
                EXPECT_LT(TimeOf([&] { result = SaveAsUnit(1, "blocked"); }), kFewSeconds);
                EXPECT_NE(result, kTransactionOk);
              }),
              0);
  }
  OpenCompany company(kOpenShared, 2);
  EXPECT_EQ(SaveAsUnit(1, "saved after"), kTransactionOk);
  EXPECT_EQ(GetText(1), "saved after");
}

// Shared locks on every byte by which the holder of the global write lock and those who have had their turn
// show themselves, while three users save side by side: no save is refused or waits long, none of the three
// is left out, and what each acknowledged is in the file.
TEST(Strangers, LocksOnTheMarksOfTheGlobalWriteLockCostNoSave) {
  CreateCompanyFile();
  StrangersLock stranger(CompanyFilePath(), kWriterMarks, kWriterAndSpentMarks);
  ASSERT_TRUE(stranger.Lock());
  constexpr int32_t kUsers = 3;
  std::vector<std::unique_ptr<ChildProcess>> users;
  for (int32_t id = 1; id <= kUsers; ++id) {
    users.push_back(std::make_unique<ChildProcess>([id](const Channel& test) {
      alarm(kHangingSeconds);
      OpenCompany company(kOpenShared, static_cast<int16_t>(id + 1));
      test.Send();
      test.Receive();
      int64_t saves = 0;
      auto longest = std::chrono::steady_clock::duration::zero();
      for (const auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;) {
        int32_t result = kTransactionOk;
        longest = std::max(longest, TimeOf([&] { result = SaveAsUnit(id, std::to_string(saves + 1)); }));
        ASSERT_EQ(result, kTransactionOk);
        ++saves;
      }
      EXPECT_LT(longest, kFewSeconds);
      test.Send(saves);
    }));
  }
  for (const auto& user : users) ASSERT_TRUE(user->Receive());
  for (const auto& user : users) user->Send();
  std::vector<int64_t> saves;
  for (const auto& user : users) saves.push_back(user->Receive().value_or(0));
  for (const auto& user : users) EXPECT_EQ(user->Wait(), 0);
  stranger.LetGo();

  const int64_t together = std::accumulate(saves.begin(), saves.end(), int64_t{0});
  OpenCompany company(kOpenShared, 9);
  for (int32_t id = 1; id <= kUsers; ++id) {
    EXPECT_GE(saves[id - 1] * 10, together) << id;
    EXPECT_EQ(GetText(id), std::to_string(saves[id - 1])) << id;
  }
}

// The first to come is attachment 1. Once it is dead, a shared lock on its byte keeps neither it nor what it
// held alive.
TEST(Strangers, ALockOnADeadUsersByteKeepsNothingOfItsAlive) {
  CreateCompanyFile();
  ChildProcess dead([](const Channel& test) {
    OpenCompany company(kOpenShared, 7);
    ASSERT_EQ(BorrowedSession()->SetSemaphore("0AA2", 5, 7), kSemaphoreSet);
    test.Send();
    test.Receive();
  });
  StrangersLock stranger(CompanyFilePath(), LifeSignOf(1), 1);
  ASSERT_TRUE(dead.Receive());
  OpenCompany company(kOpenShared, 2);
  const BorrowedSession session;
  ASSERT_EQ(session->SetSemaphore("0AA2", 5, 2), 7);

  dead.Kill();
  ASSERT_TRUE(stranger.Lock());
  EXPECT_FALSE(session->UserStillAttached(7, nullptr));
  EXPECT_EQ(session->TestSemaphore("0AA2", 5, 2), 0);
  EXPECT_EQ(session->SetSemaphore("0AA2", 5, 2), kSemaphoreSet);
}

}  // namespace
