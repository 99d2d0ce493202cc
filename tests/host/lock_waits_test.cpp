// Waits for the locks of a shared company file's log: each one ends within a few seconds with an answer
// where no lock-wait handler is installed, and lasts for as long as the handler lets it where one is; nothing
// acknowledged is lost meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/strangers_lock.h"
#include "support/text_records.h"
#include "vxtools/records/imports/btreekit.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;

// The byte of the log's index on which SQLite keeps the right to write the log.
constexpr int64_t kLogWriterByte = 120;

// A child that has not answered by then waits for ever; it is ended, and the test fails.
constexpr unsigned kHangingSeconds = 20;
constexpr auto kFewSeconds = 8s;
// Longer than anybody waits without a handler.
constexpr auto kLongerThanSilently = 4s;

template <class Work>
std::chrono::steady_clock::duration TimeOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// One record in a write transaction of its own: the answer of the first step that fails, or of the commit.
VXDBRetCode SaveText(int32_t number, std::string_view text) {
  using Helper = DBMgr::DMTransactionHelper;
  DBMgr::DMTransaction* transaction = Helper::beginGlobalTransaction(Helper::kWriteTransaction);
  if (!transaction) return kDBFailed;
  transaction->Start();
  auto answer = static_cast<VXDBRetCode>(transaction->GetStatus());
  if (answer == kDBOk) answer = PutText(number, text);
  if (answer == kDBOk) answer = static_cast<VXDBRetCode>(transaction->Commit());
  Helper::endGlobalTransaction();
  return answer;
}

std::function<void(NetworkMsgTag)> onLockWait;

void InstallHandler(std::function<void(NetworkMsgTag)> handler) {
  onLockWait = std::move(handler);
  CBTreeKitManager::SetNetworkLockingCallback([](NetworkMsgTag message, uint32_t, int) {
    onLockWait(message);
    return 0;
  });
}

TEST(LockWaits, AStrangersLockOnTheLogEndsASaveSoonWithoutAHandlerAndAsTheHandlerDecidesWithOne) {
  alarm(kHangingSeconds * 2);
  CreateCompanyFile();
  StrangersLock withoutHandler(CompanyFilePath() + "-shm", kLogWriterByte),
      withHandler(CompanyFilePath() + "-shm", kLogWriterByte);
  OpenCompany company(kOpenShared, 2);
  ASSERT_EQ(SaveText(1, "before"), kDBOk);

  CBTreeKitManager::SetNetworkLockingCallback(nullptr);
  ASSERT_TRUE(withoutHandler.Lock());
  VXDBRetCode answer = kDBOk;
  EXPECT_LT(TimeOf([&] { answer = SaveText(1, "refused"); }), kFewSeconds);
  EXPECT_EQ(answer, kDBRetry);
  withoutHandler.LetGo();
  EXPECT_EQ(GetText(1), "before");

  // This handler waits for longer, and then sees the lock go.
  ASSERT_TRUE(withHandler.Lock());
  const auto start = std::chrono::steady_clock::now();
  InstallHandler([&](NetworkMsgTag message) {
    if (message == kLockWaitGoesOn && std::chrono::steady_clock::now() - start > kLongerThanSilently) {
      withHandler.LetGo();
    }
  });
  EXPECT_EQ(SaveText(1, "after"), kDBOk);
  EXPECT_GT(std::chrono::steady_clock::now() - start, kLongerThanSilently);
  CBTreeKitManager::SetNetworkLockingCallback(nullptr);
  EXPECT_EQ(GetText(1), "after");
}

// Where a user stops: in a commit, once its pages are in the log and before the others can see them; or in
// a checkpoint, once it has begun to copy the log into the file.
enum class StopsIn { kCommit, kCheckpoint };

// SQLite's own file system, under which this process stops itself at the first such moment once armed.
class StoppingDisk {
 public:
  explicit StoppingDisk(StopsIn where) {
    s_where = where;
    s_real = sqlite3_vfs_find(nullptr);
    s_system = *s_real;
    s_system.zName = "stopping";
    s_system.xOpen = Open;
    sqlite3_vfs_register(&s_system, /*makeDflt=*/true);
  }

  static void Arm() { s_isArmed = true; }

 private:
  struct Methods : sqlite3_io_methods {
    const sqlite3_io_methods* real;
    bool isLog;
  };

  static const Methods& Of(sqlite3_file* file) { return *static_cast<const Methods*>(file->pMethods); }

  static void StopIf(bool isThere) {
    if (s_isArmed && isThere) {
      s_isArmed = false;
      std::raise(SIGSTOP);
    }
  }

  static int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    StopIf(s_where == StopsIn::kCheckpoint && !Of(file).isLog);
    return Of(file).real->xWrite(file, data, size, offset);
  }

  // Syncs are not made: a stopped process is no crash.
  static int Sync(sqlite3_file* file, int) {
    StopIf(s_where == StopsIn::kCommit && Of(file).isLog);
    return SQLITE_OK;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = s_real->xOpen(s_real, name, file, flags, outFlags);
    if (!file->pMethods || !(flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL))) return result;
    // One table of methods for each kind of file: SQLite tells them apart by these.
    static std::vector<std::unique_ptr<Methods>> copies;
    const bool isLog = (flags & SQLITE_OPEN_WAL) != 0;
    auto& methods =
        *copies.emplace_back(std::make_unique<Methods>(Methods{*file->pMethods, file->pMethods, isLog}));
    methods.xWrite = Write;
    methods.xSync = Sync;
    file->pMethods = &methods;
    return result;
  }

  static inline StopsIn s_where = StopsIn::kCommit;
  static inline bool s_isArmed = false;
  static inline sqlite3_vfs* s_real = nullptr;
  static inline sqlite3_vfs s_system;
};

bool IsStopped(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/stat");
  std::string pid, name, state;
  status >> pid >> name >> state;
  return state == "T" || state == "t";
}

// Says its process id, saves 3,000 records from `first` on, one a commit, stopping itself on the way, and
// says how many were acknowledged.
void SaveAndStop(const Channel& test, int16_t userId, int32_t first, StopsIn stopping) {
  alarm(kHangingSeconds * 3);
  const StoppingDisk disk(stopping);
  test.Send(getpid());
  OpenCompany company(kOpenShared, userId);
  test.Send();
  // Enough records for the log to be copied into the file on the way, which SQLite does every 1,000 pages.
  int32_t saved = 0;
  for (int32_t number = first; number < first + 3000; ++number) {
    if (number == first + (stopping == StopsIn::kCommit ? 10 : 0)) StoppingDisk::Arm();
    if (SaveText(number, "saved by " + std::to_string(userId)) == kDBOk) ++saved;
  }
  test.Send(saved);
}

class StoppedUser : public testing::TestWithParam<StopsIn> {};

TEST_P(StoppedUser, NeitherAWriterNorANewcomerWaitsForItLongerThanAFewSeconds) {
  alarm(kHangingSeconds * 2);
  CreateCompanyFile();
  ChildProcess stopped([](const Channel& test) { SaveAndStop(test, 3, 1, GetParam()); });
  ChildProcess newcomer([](const Channel& test) {
    test.Receive();
    alarm(kHangingSeconds);
    CBTreeKitManager::SetNetworkLockingCallback(nullptr);
    VXDBRetCode opened = kDBFailed, saved = kDBFailed;
    EXPECT_LT(TimeOf([&] {
                LogInAs(4);
                opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared);
                if (opened == kDBOk) saved = SaveText(20'000, "saved by the newcomer");
              }),
              kFewSeconds);
    EXPECT_EQ(opened, kDBOk);
    test.Send(saved);
    Host::CloseCompanyFile();
  });
  const auto stoppedId = stopped.Receive();
  ASSERT_TRUE(stoppedId);
  ASSERT_TRUE(stopped.Receive());

  CBTreeKitManager::SetNetworkLockingCallback(nullptr);
  OpenCompany company(kOpenShared, 2);
  for (auto deadline = std::chrono::steady_clock::now() + 10s; !IsStopped(static_cast<pid_t>(*stoppedId));) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the user never stopped";
    std::this_thread::sleep_for(1ms);
  }

  // Each of our saves gets its answer soon: done, or to be tried again.
  std::vector<int32_t> acknowledged;
  for (int32_t number = 10'000; number < 10'002; ++number) {
    VXDBRetCode answer = kDBFailed;
    EXPECT_LT(TimeOf([&] { answer = SaveText(number, "saved by 2"); }), kFewSeconds);
    EXPECT_TRUE(answer == kDBOk || answer == kDBRetry) << answer;
    if (answer == kDBOk) acknowledged.push_back(number);
  }
  newcomer.Send();
  const auto newcomerSaved = newcomer.Receive();
  ASSERT_TRUE(newcomerSaved);
  EXPECT_TRUE(*newcomerSaved == kDBOk || *newcomerSaved == kDBRetry) << *newcomerSaved;
  EXPECT_EQ(newcomer.Wait(), 0);

  kill(static_cast<pid_t>(*stoppedId), SIGCONT);
  const auto stoppedSaved = stopped.Receive();
  ASSERT_TRUE(stoppedSaved);
  EXPECT_EQ(stopped.Wait(), 0);

  // Once it goes on, it and we save as before, and nothing that was acknowledged is lost.
  EXPECT_EQ(SaveText(10'100, "saved by 2 after"), kDBOk);
  for (const int32_t number : acknowledged) EXPECT_EQ(GetText(number), "saved by 2") << number;
  EXPECT_EQ(GetText(20'000) == "saved by the newcomer", *newcomerSaved == kDBOk);
  int64_t found = 0;
  for (int32_t number = 1; number < 3001; ++number) found += GetText(number) == "saved by 3";
  EXPECT_EQ(found, *stoppedSaved);
}

INSTANTIATE_TEST_SUITE_P(LockWaits, StoppedUser, testing::Values(StopsIn::kCommit, StopsIn::kCheckpoint),
                         [](const auto& info) {
                           return info.param == StopsIn::kCommit ? "InACommit" : "InACheckpoint";
                         });

}  // namespace
