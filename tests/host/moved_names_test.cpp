// A shared company file whose name is moved, replaced or swapped for a link while its users are in: their
// saves stay in the file that they were made in, and nothing of theirs is left at a name, or taken from one,
// that now belongs to another file.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"

namespace {

using namespace Support;

constexpr int64_t kDone = -1000;

// SQLite's log and its index, and the users' database with its own two.
constexpr const char* kEndings[] = {"-wal", "-shm", "-users", "-users-wal", "-users-shm"};

std::vector<std::string> CompanionsAt(const std::string& path) {
  std::vector<std::string> found;
  for (const char* ending : kEndings) {
    if (std::filesystem::exists(std::filesystem::symlink_status(path + ending))) found.push_back(ending);
  }
  return found;
}

// A user in a process of its own, who opens `path` shared, and saves records of its own until a save fails or
// `limit` is reached, sending the number of each save that it was told of. Then kDone and the answer that
// ended the saves; once the parent says so, one more save and its answer; and once the parent says so again,
// it closes the file.
std::function<void(const Channel&)> Saver(const std::string& path, int16_t userId, int32_t limit = 100000) {
  return [=](const Channel& parent) {
    LogInAs(userId);
    ASSERT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenShared), kDBOk);
    VXDBRetCode answer = kDBOk;
    int32_t number = userId * 100000;
    for (; answer == kDBOk && number < userId * 100000 + limit; ++number) {
      answer = PutText(number, "saved");
      if (answer == kDBOk) parent.Send(number);
    }
    parent.Send(kDone);
    parent.Send(answer);
    parent.Receive();
    parent.Send(PutText(number, "saved") == kDBOk ? number : kDone);
    parent.Receive();
    Host::CloseCompanyFile();
  };
}

struct Saves {
  std::set<int32_t> acknowledged;
  std::vector<int64_t> endings;  // What ended each user's saves.
  size_t savedAfterwards = 0;    // How many users' one more save was acknowledged.
};

// Waits until each of `users` has had `count` saves acknowledged.
void AwaitSaves(std::list<ChildProcess>& users, size_t count, Saves& saves) {
  for (ChildProcess& user : users) {
    for (size_t had = 0; had < count;) {
      const std::optional<int64_t> number = user.Receive();
      ASSERT_TRUE(number && *number != kDone) << "a user stopped after " << had << " saves";
      saves.acknowledged.insert(static_cast<int32_t>(*number));
      ++had;
    }
  }
}

// Reads what is left of each user's saves, has each of them try one more, and then lets them all close.
void AwaitEndAndClose(std::list<ChildProcess>& users, Saves& saves) {
  for (ChildProcess& user : users) {
    for (std::optional<int64_t> number; (number = user.Receive()) && *number != kDone;) {
      saves.acknowledged.insert(static_cast<int32_t>(*number));
    }
    saves.endings.push_back(user.Receive().value_or(kDBOk));
  }
  for (ChildProcess& user : users) {
    user.Send();
    const std::optional<int64_t> more = user.Receive();
    if (more && *more != kDone) {
      saves.acknowledged.insert(static_cast<int32_t>(*more));
      ++saves.savedAfterwards;
    }
  }
  for (ChildProcess& user : users) {
    user.Send();
    EXPECT_EQ(user.Wait(), 0);
  }
}

// How many of the acknowledged saves the open file lacks.
size_t LostFrom(const std::set<int32_t>& acknowledged) {
  size_t lost = 0;
  for (const int32_t number : acknowledged) lost += GetText(number) != "saved";
  return lost;
}

// The same of the file at `path`, opened as a newcomer would.
size_t LostFrom(const std::string& path, const std::set<int32_t>& acknowledged) {
  LogInAs(1);
  EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenShared), kDBOk) << path;
  const size_t lost = LostFrom(acknowledged);
  Host::CloseCompanyFile();
  return lost;
}

// SQLite's own look at the structure of the file, its pages and their cells: "ok", or what is wrong with it.
// It must know the order of the key indexes by name, but does not check the keys by it, so any order will do.
std::string QuickCheck(const std::string& path) {
  sqlite3* file = nullptr;
  std::string verdict;
  sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_create_collation(file, "segments", SQLITE_UTF8, nullptr,
                           [](void*, int leftSize, const void* left, int rightSize, const void* right) {
                             const int common = memcmp(left, right, std::min(leftSize, rightSize));
                             return common != 0 ? common : leftSize - rightSize;
                           });
  sqlite3_exec(
      file, "PRAGMA quick_check",
      [](void* into, int, char** values, char**) {
        *static_cast<std::string*>(into) += values[0] ? values[0] : "null";
        return 0;
      },
      &verdict, nullptr);
  if (verdict.empty()) verdict = sqlite3_errmsg(file);
  sqlite3_close(file);
  return verdict;
}

// Moved while two users save, and both close as usual: the file under its new name holds every save that
// they were told of, and nothing of theirs is left at the old name for a file that comes to stand there.
TEST(MovedFile, KeepsEverySaveUnderItsNewNameAndLeavesNothingAtTheOld) {
  CreateCompanyFile();
  const std::string moved = ScratchPath("Moved.vxw");
  std::list<ChildProcess> users;
  for (int16_t id : {2, 3}) users.emplace_back(Saver(CompanyFilePath(), id));
  Saves saves;
  AwaitSaves(users, 20, saves);

  ASSERT_EQ(std::rename(CompanyFilePath().c_str(), moved.c_str()), 0);
  AwaitEndAndClose(users, saves);

  // Their next save after the move fails, as any save into a file that is no longer at its name, and the log
  // says why.
  EXPECT_THAT(saves.endings, testing::Each(kDBNoSuchFile));
  EXPECT_EQ(saves.savedAfterwards, 0u);
  EXPECT_THAT(EventLog(), testing::HasSubstr("Nothing more is saved in " + CompanyFilePath() + ": " +
                                             CompanyFilePath() + " has been moved, deleted or replaced"));
  EXPECT_THAT(CompanionsAt(CompanyFilePath()), testing::IsEmpty());
  EXPECT_EQ(LostFrom(moved, saves.acknowledged), 0u) << "of " << saves.acknowledged.size();
  EXPECT_EQ(QuickCheck(moved), "ok");
}

// Another company file is moved over the name while users are in, as a restore by hand does. The users'
// saves went into the file that they had; the one restored opens whole, with its own records, and no log
// of theirs is replayed into it.
TEST(MovedFile, AnotherFileMovedOverTheNameKeepsItsOwnRecordsOnceTheUsersHaveLeft) {
  constexpr int32_t kOwnRecords = 40;
  const std::string restored = ScratchPath("Restored.vxw");
  ASSERT_EQ(Host::CreateCompanyFile(restored.c_str()), kDBOk);
  LogInAs(1);
  ASSERT_EQ(Host::OpenCompanyFile(restored.c_str(), kOpenExclusive), kDBOk);
  for (int32_t number = 1; number <= kOwnRecords; ++number) ASSERT_EQ(PutText(number, "own"), kDBOk);
  Host::CloseCompanyFile();
  const std::string restoredBytes = ReadFile(restored);

  CreateCompanyFile();
  std::list<ChildProcess> users;
  for (int16_t id : {2, 3}) users.emplace_back(Saver(CompanyFilePath(), id));
  Saves saves;
  AwaitSaves(users, 30, saves);
  ASSERT_EQ(std::rename(restored.c_str(), CompanyFilePath().c_str()), 0);
  AwaitEndAndClose(users, saves);

  EXPECT_THAT(saves.endings, testing::Each(kDBNoSuchFile));
  // Whoever comes to the restored file may already be on the way to the log and index beside it, so these
  // may stay, but with nothing in the log.
  EXPECT_THAT(CompanionsAt(CompanyFilePath()), testing::IsSubsetOf(std::vector<std::string>{"-wal", "-shm"}));
  const std::string log = CompanyFilePath() + "-wal";
  if (std::filesystem::exists(log)) {
    EXPECT_EQ(std::filesystem::file_size(log), 0u);
  }
  EXPECT_EQ(saves.savedAfterwards, 0u);
  EXPECT_EQ(ReadFile(CompanyFilePath()), restoredBytes);
  {
    OpenCompany company(kOpenShared, 4);
    int32_t own = 0;
    for (int32_t number = 1; number <= kOwnRecords; ++number) own += GetText(number) == "own";
    EXPECT_EQ(own, kOwnRecords);
    EXPECT_EQ(LostFrom(saves.acknowledged), saves.acknowledged.size());
    EXPECT_EQ(PutText(kOwnRecords + 1, "own"), kDBOk);
  }
  EXPECT_EQ(QuickCheck(CompanyFilePath()), "ok");
}

// The name is given to a link to the file, which is moved into another folder. Those who come by the link
// would keep their log beside the file's new name, so the users who are in stop at their next save, as after
// a move; once they have left, everything is in the file, and the next users meet through the link.
TEST(MovedFile, ANameSwappedForALinkIsAMove) {
  CreateCompanyFile();
  const std::string real = ScratchPath("real/Company.vxw");
  std::filesystem::create_directories(ScratchPath("real"));
  std::list<ChildProcess> users;
  for (int16_t id : {2, 3}) users.emplace_back(Saver(CompanyFilePath(), id, 20));
  Saves saves;
  AwaitSaves(users, 20, saves);

  ASSERT_EQ(std::rename(CompanyFilePath().c_str(), real.c_str()), 0);
  std::filesystem::create_symlink(real, CompanyFilePath());
  AwaitEndAndClose(users, saves);

  EXPECT_EQ(saves.savedAfterwards, 0u);
  EXPECT_THAT(CompanionsAt(CompanyFilePath()), testing::IsEmpty());
  EXPECT_EQ(LostFrom(CompanyFilePath(), saves.acknowledged), 0u) << "of " << saves.acknowledged.size();
  EXPECT_THAT(CompanionsAt(real), testing::IsEmpty());
}

// The folder is renamed while its users are in, and a new company file is made at the old name, where new
// users come in. When the first users leave, they remove only what is theirs, so the new file's users and
// those who come after them go on; and the first users' saves are in their file in the renamed folder.
TEST(MovedFile, UsersWhoseFolderWasRenamedRemoveOnlyWhatIsTheirOwn) {
  const std::string folder = ScratchPath("books"), renamed = ScratchPath("renamed");
  const std::string path = folder + "/Company.vxw";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(Host::CreateCompanyFile(path.c_str()), kDBOk);
  std::list<ChildProcess> first;
  for (int16_t id : {2, 3}) first.emplace_back(Saver(path, id, 20));
  Saves firstSaves;
  AwaitSaves(first, 20, firstSaves);

  ASSERT_EQ(std::rename(folder.c_str(), renamed.c_str()), 0);
  std::filesystem::create_directories(folder);
  ASSERT_EQ(Host::CreateCompanyFile(path.c_str()), kDBOk);
  std::list<ChildProcess> next;
  next.emplace_back(Saver(path, 4, 10));
  Saves nextSaves;
  AwaitSaves(next, 10, nextSaves);

  AwaitEndAndClose(first, firstSaves);
  EXPECT_THAT(firstSaves.endings, testing::Each(kDBOk));
  EXPECT_THAT(CompanionsAt(path), testing::ElementsAreArray(kEndings));
  {
    ChildProcess newcomer([&](const Channel&) {
      LogInAs(5);
      ASSERT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenShared), kDBOk);
      EXPECT_EQ(PutText(1, "newcomer"), kDBOk);
      Host::CloseCompanyFile();
    });
    EXPECT_EQ(newcomer.Wait(), 0);
  }
  AwaitEndAndClose(next, nextSaves);

  // What the first users left in the renamed folder is cleared away by the next user there.
  EXPECT_EQ(LostFrom(renamed + "/Company.vxw", firstSaves.acknowledged), 0u);
  EXPECT_THAT(CompanionsAt(renamed + "/Company.vxw"), testing::IsEmpty());
  EXPECT_EQ(LostFrom(path, nextSaves.acknowledged), 0u);
  LogInAs(1);
  ASSERT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenShared), kDBOk);
  EXPECT_EQ(GetText(1), "newcomer");
  Host::CloseCompanyFile();
}

}  // namespace

namespace {

int UserVersion(const std::string& path) {
  sqlite3* file = nullptr;
  int version = -1;
  sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(
      file, "PRAGMA user_version",
      [](void* into, int, char** values, char**) {
        *static_cast<int*>(into) = std::atoi(values[0]);
        return 0;
      },
      &version, nullptr);
  sqlite3_close(file);
  return version;
}

}  // namespace

// A user of the company file is in, with nothing of its file in the log, so that a program who comes reads
// only its own; and another new company file is moved over the name under the user, who leaves when told to.
class AnotherFileMovedOver : public testing::Test {
 protected:
  void SetUp() override {
    CreateCompanyFile();
    const std::string other = ScratchPath("Other.vxw");
    ASSERT_EQ(Host::CreateCompanyFile(other.c_str()), kDBOk);
    user.emplace([](const Channel& parent) {
      OpenCompany company(kOpenShared, 2);
      parent.Send();
      parent.Receive();
    });
    ASSERT_TRUE(user->Receive());
    ASSERT_EQ(std::filesystem::file_size(CompanyFilePath() + "-wal"), 0u);
    ASSERT_EQ(std::rename(other.c_str(), CompanyFilePath().c_str()), 0);
  }

  std::optional<ChildProcess> user;
};

// Another file is moved over the name while a user is in, and a program of its own commits to that file
// through the log and index that it finds beside it, which are still the user's. The user, the last of its
// file to leave, moves none of that program's commits into its own file, and deletes nothing under it.
TEST_F(AnotherFileMovedOver, TheLastUserLeavesALogThatAnotherProcessHasOpen) {
  ChildProcess program([](const Channel& parent) {
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(CompanyFilePath().c_str(), &file, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(file, "PRAGMA user_version = 77", nullptr, nullptr, nullptr), SQLITE_OK);
    parent.Send();
    parent.Receive();
    sqlite3_close(file);
  });
  ASSERT_TRUE(program.Receive());
  user->Send();
  EXPECT_EQ(user->Wait(), 0);
  program.Send();
  EXPECT_EQ(program.Wait(), 0);

  EXPECT_EQ(UserVersion(CompanyFilePath()), 77);
  EXPECT_EQ(QuickCheck(CompanyFilePath()), "ok");
}

// Another file is moved over the name while a user is in, and the user, the last of its file, leaves while
// it has to wait to move the log in: somebody holds a read lock on the byte that SQLite's writers lock in the
// index. A program comes to the file at the name meanwhile. Once the user has left, the program commits; a
// reader who comes afterwards finds that commit, so the program and the reader share one log and one index.
TEST_F(AnotherFileMovedOver, AProgramThatComesAsTheLastUserWaitsToLeaveKeepsTheLogItCameTo) {
  using namespace std::chrono_literals;
  constexpr off_t kWritersByte = 120;
  const int index = open((CompanyFilePath() + "-shm").c_str(), O_RDONLY | O_CLOEXEC);
  struct flock lock = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = kWritersByte, .l_len = 1};
  ASSERT_EQ(fcntl(index, F_SETLK, &lock), 0);
  user->Send();
  std::this_thread::sleep_for(300ms);
  ChildProcess program([](const Channel& parent) {
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(CompanyFilePath().c_str(), &file, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(file, 10000);
    EXPECT_EQ(sqlite3_exec(file, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK);
    parent.Send();
    parent.Receive();
    EXPECT_EQ(sqlite3_exec(file, "PRAGMA user_version = 77", nullptr, nullptr, nullptr), SQLITE_OK);
    parent.Send();
    parent.Receive();
    sqlite3_close(file);
  });
  std::this_thread::sleep_for(300ms);
  close(index);
  EXPECT_EQ(user->Wait(), 0);

  ASSERT_TRUE(program.Receive());
  program.Send();
  ASSERT_TRUE(program.Receive());
  EXPECT_EQ(UserVersion(CompanyFilePath()), 77);
  program.Send();
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(UserVersion(CompanyFilePath()), 77);
  EXPECT_EQ(QuickCheck(CompanyFilePath()), "ok");
}
