// What another user of a shared company file may write into the users' database beside it: a trigger, a
// view or a table of its own make, and rows of any kind. None of them may give a record to two users at once.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <list>
#include <set>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/status.h"
#include "vxtools/core/imports/choicebox.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;

constexpr int64_t kLocked = -1;
constexpr unsigned kHangingSeconds = 20;
constexpr int32_t kRefused = 0;

std::string UsersDatabasePath() { return CompanyFilePath() + "-users"; }

// kLocked, or who holds it.
int64_t TryWriteLock(uint32_t userId) {
  return DBMgr::DBManager::GetActiveFileMgr()->LockForWriting(&userId).Succeeded() ? kLocked : userId;
}

int32_t SetRecordLock(int32_t record, int16_t userId) {
  return BorrowedSession()->SetSemaphore("record", record, userId);
}

// Runs `sql` on the users' database as any user of the file could, from a shell. Nothing when there is no
// users' database at the moment; otherwise SQLite's answer.
int Plant(const std::string& sql) {
  sqlite3* users = nullptr;
  int result = sqlite3_open_v2(UsersDatabasePath().c_str(), &users, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(users, 5000);
    result = sqlite3_exec(users, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(users);
  return result;
}

// Another process, which runs `sql` on the users' database from outside whenever it is asked, and answers
// the first column of its first row, or SQLite's answer where there is none. Made before the company file is
// opened, for an open file must not cross a fork.
class Outsider {
 public:
  explicit Outsider(const std::string& sql)
      : m_process([sql](const Channel& test) {
          while (test.Receive()) {
            sqlite3* users = nullptr;
            sqlite3_stmt* rows = nullptr;
            sqlite3_open_v2(UsersDatabasePath().c_str(), &users, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_prepare_v2(users, sql.c_str(), -1, &rows, nullptr);
            const int stepped = sqlite3_step(rows);
            test.Send(stepped == SQLITE_ROW ? sqlite3_column_int64(rows, 0) : stepped);
            sqlite3_finalize(rows);
            sqlite3_close(users);
          }
        }) {}

  int64_t Answer() {
    m_process.Send();
    return m_process.Receive().value_or(-1);
  }

 private:
  ChildProcess m_process;
};

struct Planting {
  const char* name;
  const char* sql;
  // Whether the users may go on: what was planted can do nothing. Otherwise the users' database is refused
  // until they have all left.
  bool isInert;
};

void PrintTo(const Planting& planting, std::ostream* out) { *out << planting.name; }

// Each of these, left to work, lets one user take a record that another holds.
const Planting kPlantings[] = {
    {"Triggers",
     "CREATE TRIGGER IF NOT EXISTS forget AFTER INSERT ON semaphores BEGIN DELETE FROM semaphores; END;"
     "CREATE TRIGGER IF NOT EXISTS welcome AFTER INSERT ON attachments BEGIN DELETE FROM semaphores; END",
     true},
    {"View",
     "ALTER TABLE semaphores RENAME TO kept;"
     "CREATE VIEW semaphores AS SELECT * FROM kept WHERE 0;"
     "CREATE TRIGGER taken INSTEAD OF INSERT ON semaphores BEGIN SELECT 1; END",
     false},
    {"ChangedTable",
     "CREATE TABLE remade(name TEXT PRIMARY KEY, value INTEGER, attachment INTEGER NOT NULL, user INTEGER "
     "NOT NULL); INSERT INTO remade SELECT * FROM semaphores; DROP TABLE semaphores;"
     "ALTER TABLE remade RENAME TO semaphores",
     false},
    {"UniqueIndex", "CREATE UNIQUE INDEX one_of_a_name ON semaphores(name)", false},
};

std::string NameOf(const testing::TestParamInfo<Planting>& planting) { return planting.param.name; }

// User 3 holds record 7 and the global write lock, and user 2 is in too, when something is planted in the
// users' database. Then user 3 takes record 8 and a newcomer comes, and neither user 2 nor the newcomer may
// get record 7. User 3's save is kept all the same, and once everybody has left, the users' database is made
// again without what was planted.
class UsersDatabase : public testing::TestWithParam<Planting> {};

TEST_P(UsersDatabase, WhatIsPlantedDoesNothingOrTheDatabaseIsRefusedUntilEverybodyHasLeft) {
  const Planting& planting = GetParam();
  CreateCompanyFile();
  Outsider planted(
      "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view') OR name IN ('kept', "
      "'one_of_a_name')");
  // A user who finds the database refused must not keep it locked for writing.
  Outsider writer("BEGIN IMMEDIATE");
  ChildProcess holder([&](const Channel& parent) {
    OpenCompany company(kOpenShared, 3);
    EXPECT_EQ(SetRecordLock(7, 3), kSemaphoreSet);
    EXPECT_EQ(TryWriteLock(3), kLocked);
    parent.Send();
    parent.Receive();
    EXPECT_EQ(SetRecordLock(8, 3), planting.isInert ? kSemaphoreSet : kRefused);
    parent.Send();
    parent.Receive();
    parent.Send(PutText(2, "after"));
  });
  ChildProcess other([&](const Channel& parent) {
    parent.Receive();
    OpenCompany company(kOpenShared, 2);
    parent.Send();
    parent.Receive();
    parent.Send(SetRecordLock(7, 2));
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());
  other.Send();
  ASSERT_TRUE(other.Receive());

  ASSERT_EQ(Plant(planting.sql), SQLITE_OK);
  holder.Send();
  ASSERT_TRUE(holder.Receive());
  EXPECT_EQ(writer.Answer(), SQLITE_DONE);
  other.Send();
  EXPECT_EQ(other.Receive(), planting.isInert ? 3 : kRefused);

  LogInAs(4);
  const VXDBRetCode answer = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared);
  EXPECT_EQ(answer, planting.isInert ? kDBOk : kDBFileInUse);
  if (answer == kDBOk) {
    EXPECT_EQ(SetRecordLock(7, 4), 3);
    EXPECT_EQ(TryWriteLock(4), 3);
  }
  Host::CloseCompanyFile();

  holder.Send();
  EXPECT_EQ(holder.Receive(), kDBOk);
  EXPECT_EQ(holder.Wait(), 0);
  other.Send();
  EXPECT_EQ(other.Wait(), 0);

  OpenCompany company(kOpenShared, 4);
  EXPECT_EQ(GetText(2), "after");
  EXPECT_EQ(SetRecordLock(7, 4), kSemaphoreSet);
  EXPECT_EQ(TryWriteLock(4), kLocked);
  EXPECT_EQ(planted.Answer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plantings, UsersDatabase, testing::ValuesIn(kPlantings), NameOf);

// Four users come and go, and each time they are in they lock shared counters, read them, add one and save,
// while the triggers are planted and taken away again and again, so that the schema keeps changing under
// them. Every save that a user was told of must be in the file.
constexpr int kUsers = 4;
constexpr int kCounters = 3;
constexpr int kSavesPerOpening = 20;
constexpr auto kWorkFor = 3s;
constexpr auto kPlantEvery = 20ms;
constexpr auto kGiveUpAfter = 30s;

// Sent as: the saves of each counter, then each refused opening's answer, and -1.
void CountUntilTimeIsUp(int16_t userId, const Channel& parent) {
  std::array<int64_t, kCounters> saved{};
  std::set<VXDBRetCode> refusals;
  LogInAs(userId);
  const auto stop = std::chrono::steady_clock::now() + kWorkFor;
  const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
  for (int opening = 0; std::chrono::steady_clock::now() < stop; ++opening) {
    VXDBRetCode opened;
    while ((opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared)) != kDBOk) {
      refusals.insert(opened);
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "never let in again";
      usleep(1000);
    }
    for (int save = 0; save < kSavesPerOpening; ++save) {
      const int32_t counter = 1 + (opening * kSavesPerOpening + save + userId) % kCounters;
      while (SetRecordLock(counter, userId) != kSemaphoreSet) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "counter " << counter << " never unlocked";
        usleep(200);
      }
      const std::string count = GetText(counter);
      const int64_t next = count.starts_with('[') ? 1 : std::stoll(count) + 1;
      if (PutText(counter, std::to_string(next)) == kDBOk) ++saved[counter - 1];
      BorrowedSession()->ClearSemaphore("record", counter, userId);
    }
    Host::CloseCompanyFile();
  }
  for (const int64_t count : saved) parent.Send(count);
  for (const VXDBRetCode answer : refusals) parent.Send(answer);
  parent.Send(-1);
}

TEST(UsersDatabase, FourUsersCountingLoseNoSaveToTriggersPlantedBesideThem) {
  CreateCompanyFile();
  std::list<ChildProcess> users;
  for (int16_t id = 1; id <= kUsers; ++id) {
    users.emplace_back([id](const Channel& parent) { CountUntilTimeIsUp(id, parent); });
  }
  int64_t planted = 0;
  for (const auto stop = std::chrono::steady_clock::now() + kWorkFor;
       std::chrono::steady_clock::now() < stop;) {
    std::this_thread::sleep_for(kPlantEvery);
    planted += Plant(kPlantings[0].sql) == SQLITE_OK;
    std::this_thread::sleep_for(kPlantEvery);
    Plant("DROP TRIGGER IF EXISTS forget; DROP TRIGGER IF EXISTS welcome");
  }

  std::array<int64_t, kCounters> acknowledged{};
  for (ChildProcess& user : users) {
    for (int64_t& count : acknowledged) count += user.Receive().value_or(0);
    for (std::optional<int64_t> answer; (answer = user.Receive()).value_or(-1) != -1;) {
      EXPECT_EQ(answer, kDBFileInUse);
    }
    EXPECT_EQ(user.Wait(), 0);
  }

  OpenCompany company;
  int64_t all = 0, lost = 0;
  for (int32_t counter = 1; counter <= kCounters; ++counter) {
    const std::string count = GetText(counter);
    const int64_t stored = count.starts_with('[') ? 0 : std::stoll(count);
    all += acknowledged[counter - 1];
    lost += acknowledged[counter - 1] - stored;
    EXPECT_EQ(stored, acknowledged[counter - 1]) << "counter " << counter;
  }
  std::printf("planted %lld times: %lld saves acknowledged, %lld lost\n", static_cast<long long>(planted),
              static_cast<long long>(all), static_cast<long long>(lost));
  EXPECT_GT(planted, 0);
  EXPECT_GT(all, 0);
}

// Three users count shared counters, each under the counter's record lock, when the index of the users'
// database's log is cut to nothing from a shell. None of them dies of it. From then on none of them may lock
// a record and a newcomer is refused, until they have all left; then the next to come starts afresh. Each
// counter holds every save that was acknowledged, which it could not if two users had held its lock at once.
TEST(UsersDatabase, AnIndexCutShortEndsNobodyAndGivesNoRecordToTwo) {
  constexpr int kCountingUsers = 3;
  constexpr auto kBeforeCut = 600ms;
  constexpr auto kAfterCut = 600ms;
  CreateCompanyFile();
  // Sent as: the saves of each counter, then the time at which the last granted lock was asked for.
  const auto count = [&](int16_t userId, const Channel& parent) {
    alarm(kHangingSeconds);
    std::array<int64_t, kCounters> saved{};
    int64_t lastGrantAsked = 0;
    OpenCompany company(kOpenShared, userId);
    parent.Send();
    const auto stop = std::chrono::steady_clock::now() + kBeforeCut + kAfterCut;
    for (int32_t turn = userId; std::chrono::steady_clock::now() < stop; ++turn) {
      const int32_t counter = 1 + turn % kCounters;
      const auto asked = std::chrono::steady_clock::now().time_since_epoch().count();
      if (SetRecordLock(counter, userId) != kSemaphoreSet) {
        usleep(200);
        continue;
      }
      lastGrantAsked = asked;
      const std::string text = GetText(counter);
      const int64_t next = text.starts_with('[') ? 1 : std::stoll(text) + 1;
      if (PutText(counter, std::to_string(next)) == kDBOk) ++saved[counter - 1];
      BorrowedSession()->ClearSemaphore("record", counter, userId);
    }
    for (const int64_t counted : saved) parent.Send(counted);
    parent.Send(lastGrantAsked);
    parent.Receive();
  };
  std::list<ChildProcess> users;
  for (int16_t id = 1; id <= kCountingUsers; ++id) {
    users.emplace_back([&, id](const Channel& parent) { count(id, parent); });
  }
  for (ChildProcess& user : users) ASSERT_TRUE(user.Receive());

  std::this_thread::sleep_for(kBeforeCut);
  ASSERT_EQ(truncate((UsersDatabasePath() + "-shm").c_str(), 0), 0);
  const auto cut = std::chrono::steady_clock::now().time_since_epoch().count();

  std::array<int64_t, kCounters> acknowledged{};
  for (ChildProcess& user : users) {
    for (int64_t& counted : acknowledged) counted += user.Receive().value_or(0);
    EXPECT_LT(user.Receive().value_or(cut), cut) << "a record was locked after the cut";
  }
  LogInAs(5);
  EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBFileInUse);
  for (ChildProcess& user : users) {
    user.Send();
    EXPECT_EQ(user.Wait(), 0);
  }

  OpenCompany company(kOpenShared, 5);
  int64_t all = 0;
  for (int32_t counter = 1; counter <= kCounters; ++counter) {
    const std::string text = GetText(counter);
    EXPECT_EQ(text.starts_with('[') ? 0 : std::stoll(text), acknowledged[counter - 1])
        << "counter " << counter;
    all += acknowledged[counter - 1];
  }
  EXPECT_GT(all, 0);
  EXPECT_EQ(SetRecordLock(1, 5), kSemaphoreSet);
  EXPECT_EQ(TryWriteLock(5), kLocked);
  const std::string log = ReadFile(Util::Ops::EventLogPath());
  EXPECT_THAT(log,
              testing::HasSubstr(UsersDatabasePath() + " can no longer be used: somebody has cut short"));
  EXPECT_THAT(log, testing::HasSubstr(CompanyFilePath() + " is not opened until its users have all left"));
}

// Touches a mapped page of a file of its own that has been cut short, as a program that uses the library may.
void TouchAPageCutShort() {
  const std::string path = ScratchPath("mapped");
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_EQ(ftruncate(file, 4096), 0);
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file, 0);
  ASSERT_NE(page, MAP_FAILED);
  ASSERT_EQ(ftruncate(file, 0), 0);
  std::printf("%d\n", *static_cast<volatile const char*>(page));
}

// Faults in other mappings than the users' index are the program's own: they reach the handler that it had
// installed before the company file was opened, or else end the process as they would have without us.
TEST(UsersDatabase, OtherBusErrorsGoWhereTheyWentBefore) {
  CreateCompanyFile();
  constexpr int kOwnHandlerExit = 42;
  ChildProcess withOwnHandler([](const Channel&) {
    alarm(kHangingSeconds);
    signal(SIGBUS, [](int) { _exit(kOwnHandlerExit); });
    OpenCompany company(kOpenShared, 2);
    TouchAPageCutShort();
  });
  EXPECT_EQ(withOwnHandler.Wait(), kOwnHandlerExit);
  ChildProcess withNone([](const Channel&) {
    alarm(kHangingSeconds);
    signal(SIGBUS, SIG_DFL);  // Whatever a sanitizer may have installed.
    OpenCompany company(kOpenShared, 2);
    TouchAPageCutShort();
  });
  EXPECT_EQ(withNone.Wait(), 128 + SIGBUS);
}

// Rows that another user wrote by hand, tied to a user who is in so that they count: names far too long,
// names with a NUL, SQL for text, and texts where numbers belong. They are read as what they are, and the
// users go on as before.
TEST(UsersDatabase, HostileRowsAreReadAsPlainValuesAndChangeNothingElse) {
  CreateCompanyFile();
  Outsider tables(
      "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('attachments', 'semaphores', "
      "'waiting_line', 'user_names')");
  ChildProcess holder([](const Channel& parent) {
    OpenCompany company(kOpenShared, 3);
    EXPECT_EQ(SetRecordLock(7, 3), kSemaphoreSet);
    parent.Send();
    parent.Receive();
    parent.Send(PutText(2, "after"));
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());

  const std::string attachment = "(SELECT id FROM attachments WHERE user = 3)";
  const std::string injected = "'); DROP TABLE semaphores; --";
  const std::string rows[] = {
      "INSERT INTO user_names VALUES(" + attachment + ", 5, printf('%.*c', 100000, 'x'))",
      "INSERT INTO user_names VALUES(" + attachment + ", 6, CAST(X'4E0055' AS TEXT))",
      "INSERT INTO user_names VALUES(" + attachment + ", 8, '''); DROP TABLE semaphores; --')",
      "INSERT INTO semaphores VALUES(printf('%.*c', 100000, 'y'), 1, " + attachment + ", 3)",
      "INSERT INTO semaphores VALUES(CAST('record' AS BLOB), 9, " + attachment + ", 3)",
      "INSERT INTO waiting_line VALUES('DROP TABLE attachments', 'x', " + attachment + ", 3, 'y', 'z', 1)",
      "UPDATE attachments SET last_notice = 'DROP TABLE notices', computer = printf('%.*c', 100000, 'z') "
      "WHERE user = 3",
  };
  for (const std::string& row : rows) ASSERT_EQ(Plant(row), SQLITE_OK) << row;

  OpenCompany company(kOpenShared, 4);
  EXPECT_EQ(std::string(VXGetUserName(5, kSearchAllUsers)), std::string(kUserNameSize - 1, 'x'));
  EXPECT_EQ(std::string(VXGetUserName(6, kSearchAllUsers)), "N");
  EXPECT_EQ(std::string(VXGetUserName(8, kSearchAllUsers)), injected.substr(0, kUserNameSize - 1));
  EXPECT_EQ(std::string(VXGetUserName(3, kSearchAllUsers)), "User 3");
  EXPECT_EQ(SetRecordLock(7, 4), 3);
  EXPECT_EQ(SetRecordLock(9, 4), kSemaphoreSet);
  EXPECT_EQ(TryWriteLock(4), kLocked);
  EXPECT_EQ(PutText(1, "ours"), kDBOk);
  EXPECT_TRUE(DBMgr::DBManager::GetActiveFileMgr()->UnlockForWriting(4).Succeeded());
  EXPECT_TRUE(BorrowedSession()->UserStillAttached(3, nullptr));

  holder.Send();
  EXPECT_EQ(holder.Receive(), kDBOk);
  EXPECT_EQ(tables.Answer(), 4);
  holder.Send();
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(GetText(1), "ours");
  EXPECT_EQ(GetText(2), "after");
}

}  // namespace
