// The files beside a shared company file, as people tidy them away while its users are in.
#include <gmock/gmock.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/status.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;

constexpr int64_t kLocked = -1;

// kLocked, or who holds it.
int64_t TryWriteLock(uint32_t userId) {
  return DBMgr::DBManager::GetActiveFileMgr()->LockForWriting(&userId).Succeeded() ? kLocked : userId;
}

// Whatever has ever stood beside the file while it is open.
const std::vector<std::string> kBeside = {"-locks", "-wal", "-shm", "-users", "-users-wal", "-users-shm"};

void Delete(const std::vector<std::string>& endings) {
  for (const std::string& ending : endings) std::filesystem::remove(CompanyFilePath() + ending);
}

// Puts a copy of the company file in its place, as a restore from a backup would. The copy is made while
// nobody can commit, so it holds every save that was acknowledged before it took the file's place.
void ReplaceByACopy() {
  const std::string copy = ScratchPath("Copy.vxw");
  sqlite3 *writer = nullptr, *reader = nullptr, *copied = nullptr;
  sqlite3_open_v2(CompanyFilePath().c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_open_v2(CompanyFilePath().c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_open(copy.c_str(), &copied);
  sqlite3_busy_timeout(writer, 20000);
  EXPECT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(writer);
  sqlite3_backup* backup = sqlite3_backup_init(copied, "main", reader, "main");
  EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
  sqlite3_backup_finish(backup);
  sqlite3_close(copied);
  EXPECT_EQ(std::rename(copy.c_str(), CompanyFilePath().c_str()), 0);
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  sqlite3_close(writer);
}

// Bytes that are no database, written over the whole of each file where it lies, so that those who have it
// open read them too.
void Damage(const std::vector<std::string>& endings) {
  for (const std::string& ending : endings) {
    const std::string path = CompanyFilePath() + ending;
    const std::string garbage(std::filesystem::file_size(path), '\x5A');
    std::FILE* file = std::fopen(path.c_str(), "r+");
    ASSERT_TRUE(file);
    std::fwrite(garbage.data(), 1, garbage.size(), file);
    std::fclose(file);
  }
}

struct Mishap {
  const char* name;
  const char* what;
  std::vector<std::string> deleted;
  std::vector<std::string> damaged = {};
  const char* secondName = nullptr;  // A hard link by which the newcomer comes.
  bool replacesFile = false;
  // Whether the users in can no longer save: their file, its log or its index is no longer at its name.
  bool isFileLost = false;
};

void Meddle(const Mishap& mishap) {
  Delete(mishap.deleted);
  Damage(mishap.damaged);
  if (mishap.replacesFile) ReplaceByACopy();
}

void PrintTo(const Mishap& mishap, std::ostream* out) { *out << mishap.what; }

const Mishap kMishaps[] = {
    {"Locks", "the locks file is deleted", {"-locks"}},
    {"UsersLogAndMemory", "the users' log and shared memory are deleted", {"-users-wal", "-users-shm"}},
    {"UsersLog", "the users' log is deleted", {"-users-wal"}},
    {"UsersMemory", "the users' shared memory is deleted", {"-users-shm"}},
    {"Users", "the users' database is deleted", {"-users"}},
    {"Everything", "everything beside is deleted", kBeside, {}, nullptr, false, true},
    {"DamagedUsers", "the users' database is damaged", {}, {"-users", "-users-wal"}},
    {"SecondName", "the newcomer comes by another name of the file", {}, {}, "Linked.vxw"},
    {"Log", "the log is deleted", {"-wal"}, {}, nullptr, false, true},
    {"Index", "the index is deleted", {"-shm"}, {}, nullptr, false, true},
    {"Replaced", "the file is replaced by a copy of itself", {}, {}, nullptr, true, true},
};

// User 3 holds record lock 7 and the global write lock while something beside the file goes missing, the file
// is replaced, or a newcomer comes by another name of the file. The newcomer is then either refused, with an
// answer that blames no file, or let in among the others. User 3's next save fails where what it saves into
// is gone, and is kept otherwise; and once user 3 has left, the next one to open the file finds everything
// whole again.
class FilesBeside : public testing::TestWithParam<Mishap> {};

std::string NameOf(const testing::TestParamInfo<Mishap>& mishap) { return mishap.param.name; }

TEST_P(FilesBeside, ANewcomerNeverTakesWhatAnOldUserHoldsAndTheFileHealsOnceTheyHaveLeft) {
  const Mishap& mishap = GetParam();
  {
    CreateCompanyFile();
    ChildProcess holder([](const Channel& parent) {
      OpenCompany company(kOpenShared, 3);
      EXPECT_EQ(BorrowedSession()->SetSemaphore("record", 7, 3), kSemaphoreSet);
      EXPECT_EQ(TryWriteLock(3), kLocked);
      parent.Send();
      parent.Receive();
      parent.Send(PutText(2, "after"));
    });
    ASSERT_TRUE(holder.Receive());

    Meddle(mishap);
    std::string path = CompanyFilePath();
    if (mishap.secondName) {
      path = ScratchPath(mishap.secondName);
      std::filesystem::create_hard_link(CompanyFilePath(), path);
    }
    {
      LogInAs(4);
      const VXDBRetCode answer = Host::OpenCompanyFile(path.c_str(), kOpenShared);
      if (answer == kDBOk) {
        EXPECT_EQ(BorrowedSession()->SetSemaphore("record", 7, 4), 3);
        EXPECT_EQ(TryWriteLock(4), 3);
        EXPECT_TRUE(BorrowedSession()->UserStillAttached(3, nullptr));
      } else {
        EXPECT_EQ(answer, kDBFileInUse);
      }
      Host::CloseCompanyFile();
      if (mishap.secondName) std::filesystem::remove(path);
    }

    holder.Send();
    const std::optional<int64_t> saved = holder.Receive();
    EXPECT_EQ(saved, mishap.isFileLost ? kDBNoSuchFile : kDBOk);
    EXPECT_EQ(holder.Wait(), 0);
    {
      OpenCompany company(kOpenShared, 4);
      EXPECT_EQ(BorrowedSession()->SetSemaphore("record", 7, 4), kSemaphoreSet);
      EXPECT_EQ(TryWriteLock(4), kLocked);
      EXPECT_EQ(PutText(1, "healed"), kDBOk);
      EXPECT_EQ(GetText(2), saved == kDBOk ? "after" : "[" + std::to_string(kDBNotFound) + "]");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mishaps, FilesBeside, testing::ValuesIn(kMishaps), NameOf);

// Four users come and go, and each time they are in they lock shared records, read them, add one and save,
// while the files beside the company file are deleted again and again under them, or the file itself is
// replaced. Every save that a user was told of must be in the file.
using FourUsers = FilesBeside;

constexpr int kUsers = 4;
constexpr int kRecords = 3;
constexpr int kSavesPerOpening = 5;
constexpr auto kWorkFor = 3s;
constexpr auto kDeleteEvery = 40ms;
constexpr auto kGiveUpAfter = 30s;

struct Tally {
  std::array<int64_t, kRecords> saved{};
  std::map<VXDBRetCode, int64_t> refusals;
};

// Counts are sent as: the saves of each record, then each refusal and how often it came, then -1.
void SaveUntilTimeIsUp(int16_t userId, const Channel& parent) {
  Tally tally;
  LogInAs(userId);
  const auto stop = std::chrono::steady_clock::now() + kWorkFor;
  const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
  for (int opening = 0; std::chrono::steady_clock::now() < stop; ++opening) {
    VXDBRetCode opened;
    while ((opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared)) != kDBOk) {
      ++tally.refusals[opened];
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "never let in again";
      usleep(1000);
    }
    for (int save = 0; save < kSavesPerOpening; ++save) {
      const int32_t record = 1 + (opening * kSavesPerOpening + save + userId) % kRecords;
      const BorrowedSession session;
      while (session->SetSemaphore("record", record, userId) != kSemaphoreSet) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "record " << record << " never unlocked";
        usleep(200);
      }
      const std::string count = GetText(record);
      const int64_t next = count.starts_with('[') ? 1 : std::stoll(count) + 1;
      if (PutText(record, std::to_string(next)) == kDBOk) ++tally.saved[record - 1];
      session->ClearSemaphore("record", record, userId);
    }
    Host::CloseCompanyFile();
  }
  for (const int64_t saved : tally.saved) parent.Send(saved);
  for (const auto& [answer, times] : tally.refusals) {
    parent.Send(answer);
    parent.Send(times);
  }
  parent.Send(-1);
}

TEST_P(FourUsers, LoseNoSaveWhileTheFilesBesideAreDeleted) {
  CreateCompanyFile();
  std::list<ChildProcess> users;
  for (int16_t id = 1; id <= kUsers; ++id) {
    users.emplace_back([id](const Channel& parent) { SaveUntilTimeIsUp(id, parent); });
  }
  const auto stop = std::chrono::steady_clock::now() + kWorkFor;
  int64_t deletions = 0;
  while (std::chrono::steady_clock::now() < stop) {
    std::this_thread::sleep_for(kDeleteEvery);
    Meddle(GetParam());
    ++deletions;
  }

  Tally all;
  for (ChildProcess& user : users) {
    for (int64_t& saved : all.saved) saved += user.Receive().value_or(0);
    for (std::optional<int64_t> answer; (answer = user.Receive()).value_or(-1) != -1;) {
      all.refusals[static_cast<VXDBRetCode>(*answer)] += user.Receive().value_or(0);
    }
    EXPECT_EQ(user.Wait(), 0);
  }

  OpenCompany company;
  int64_t acknowledged = 0, lost = 0;
  for (int32_t record = 1; record <= kRecords; ++record) {
    const std::string count = GetText(record);
    const int64_t stored = count.starts_with('[') ? 0 : std::stoll(count);
    acknowledged += all.saved[record - 1];
    lost += all.saved[record - 1] - stored;
    EXPECT_EQ(stored, all.saved[record - 1]) << "record " << record;
  }
  std::printf("%s, %lld times: %lld saves acknowledged, %lld lost\n", GetParam().what,
              static_cast<long long>(deletions), static_cast<long long>(acknowledged),
              static_cast<long long>(lost));
  EXPECT_GT(acknowledged, 0);
  for (const auto& [answer, times] : all.refusals) {
    std::printf("  refused %lld times with %d\n", static_cast<long long>(times), answer);
    EXPECT_EQ(answer, kDBFileInUse);
  }
}

INSTANTIATE_TEST_SUITE_P(Mishaps, FourUsers,
                         testing::Values(kMishaps[0], kMishaps[1], kMishaps[4], kMishaps[5], kMishaps[8],
                                         kMishaps[9], kMishaps[10]),
                         NameOf);

// A file that is restored from a backup again and again while newcomers open it: each of them either opens a
// whole file or is told that the file is in use, never that there is none.
TEST(FileReplacedWhileOpened, NoNewcomerIsToldThatThereIsNoFile) {
  CreateCompanyFile();
  const std::string backup = ScratchPath("Backup.vxw"), restored = ScratchPath("Restored.vxw");
  std::filesystem::copy_file(CompanyFilePath(), backup);
  ChildProcess restorer([&](const Channel& parent) {
    parent.Send();
    const auto stop = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < stop) {
      std::filesystem::copy_file(backup, restored, std::filesystem::copy_options::overwrite_existing);
      ASSERT_EQ(std::rename(restored.c_str(), CompanyFilePath().c_str()), 0);
    }
  });
  restorer.Receive();

  std::map<VXDBRetCode, int64_t> answers;
  for (const auto stop = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < stop;) {
    const VXDBRetCode opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared);
    ++answers[opened];
    if (opened == kDBOk) Host::CloseCompanyFile();
  }
  EXPECT_EQ(restorer.Wait(), 0);
  for (const auto& [answer, times] : answers)
    std::printf("  answered %d %lld times\n", answer, static_cast<long long>(times));
  EXPECT_GT(answers[kDBOk], 0);
  for (const auto& [answer, times] : answers) {
    EXPECT_THAT(answer, testing::AnyOf(kDBOk, kDBFileInUse)) << times << " times";
  }
}

}  // namespace

// A file that its user may not write is still opened alone, and whoever comes meanwhile is kept out.
TEST(FilesBeside, AFileThatItsUserMayNotWriteIsOpenedAloneAndKeepsOthersOut) {
  {
    OpenCompany company;
    ASSERT_EQ(PutText(1, "kept"), kDBOk);
  }
  ChildProcess reader([](const Channel& parent) {
    // Nobody at all may write it, so that this holds for the test's own user too.
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(ScratchPath())) {
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
      }
      ASSERT_EQ(chown(ScratchPath().c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(setgid(kNobody), 0);
      ASSERT_EQ(setuid(kNobody), 0);
    }
    ASSERT_EQ(chmod(CompanyFilePath().c_str(), 0444), 0);
    LogInAs(1);
    ASSERT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenExclusive), kDBOk);
    EXPECT_EQ(GetText(1), "kept");
    parent.Send();
    parent.Receive();
    // It cannot take the gate, and does not wait for it.
    const auto closing = std::chrono::steady_clock::now();
    Host::CloseCompanyFile();
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(1));
  });
  ASSERT_TRUE(reader.Receive());
  LogInAs(2);
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), mode), kDBFileInUse);
  }
  reader.Send();
  EXPECT_EQ(reader.Wait(), 0);
}

namespace {

// The files beside the company file and their users' database, as their names end.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-users", "-users-wal", "-users-shm"};

// What stands in the scratch folder beside the file, by name.
std::vector<std::string> NamesBeside() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchPath())) {
    if (entry.path().filename() != "data") names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace

// Each name of a file would have a log of its own, in which the users of the other name see nothing. A file
// with a second name is therefore refused by either, and nothing is made beside either.
TEST(FilesBeside, AFileWithASecondNameIsRefusedAndLeftAsItWas) {
  {
    OpenCompany company;
    ASSERT_EQ(PutText(1, "kept"), kDBOk);
  }
  const std::string link = ScratchPath("Linked.vxw");
  std::filesystem::create_hard_link(CompanyFilePath(), link);
  const std::string bytes = ReadFile(CompanyFilePath());
  const std::vector<std::string> before = NamesBeside();

  LogInAs(1);
  for (const std::string& path : {CompanyFilePath(), link}) {
    for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
      EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), mode), kDBFileInUse) << path << " " << mode;
    }
  }
  EXPECT_EQ(NamesBeside(), before);
  EXPECT_EQ(ReadFile(CompanyFilePath()), bytes);
  EXPECT_THAT(EventLog(), testing::HasSubstr("has 2 names"));

  std::filesystem::remove(link);
  OpenCompany company;
  EXPECT_EQ(GetText(1), "kept");
}

// A companion that this user may not write cannot be kept from being emptied or replaced, so nobody is let in
// to use it unguarded, and the log says which file stands in the way.
TEST(FilesBeside, ACompanionThatCannotBeHeldForWritingKeepsTheNewcomerOutAndIsNamed) {
  CreateCompanyFile();
  // A log that holds a save, which SQLite would not make writable again as it does an empty one.
  ChildProcess user([](const Channel& parent) {
    OpenCompany company(kOpenShared, 3);
    EXPECT_EQ(PutText(1, "kept"), kDBOk);
    parent.Send();
    parent.Receive();
    parent.Send(PutText(2, "kept"));
  });
  ASSERT_TRUE(user.Receive());

  LogInAs(4);
  for (const char* ending : kCompanions) {
    const std::string companion = CompanyFilePath() + ending;
    ASSERT_EQ(chmod(companion.c_str(), 0444), 0) << ending;
    EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBFailed) << ending;
    Host::CloseCompanyFile();
    EXPECT_THAT(EventLog(), testing::HasSubstr(companion)) << ending;
    ASSERT_EQ(chmod(companion.c_str(), 0644), 0) << ending;
  }
  ASSERT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBOk);
  EXPECT_EQ(GetText(1), "kept");
  Host::CloseCompanyFile();
  user.Send();
  EXPECT_EQ(user.Receive(), kDBOk);
  EXPECT_EQ(user.Wait(), 0);
}

namespace {

// Two logins of their own: the owner of the company file, and a reader who may read it but not write it.
constexpr uid_t kOwner = 64101;
constexpr uid_t kReader = 64102;

void BecomeUser(uid_t id) {
  ASSERT_EQ(setgroups(0, nullptr), 0);
  ASSERT_EQ(setresgid(id, id, id), 0);
  ASSERT_EQ(setresuid(id, id, id), 0);
}

// As `id`, in a process of its own, opens the file in `mode` and saves, or else only reads.
int VisitAs(uid_t id, OpenMode mode, bool saves) {
  ChildProcess visitor([=](const Channel&) {
    BecomeUser(id);
    LogInAs(id == kOwner ? 1 : 2);
    const VXDBRetCode opened = Host::OpenCompanyFile(CompanyFilePath().c_str(), mode);
    if (saves) {
      ASSERT_EQ(opened, kDBOk) << mode;
      EXPECT_EQ(GetText(1), "owned") << mode;
      EXPECT_EQ(PutText(1, "owned"), kDBOk) << mode;
    } else if (opened == kDBOk) {
      EXPECT_EQ(GetText(1), "owned") << mode;
    }
    Host::CloseCompanyFile();
  });
  return visitor.Wait();
}

}  // namespace

// The reader's visit, alone or not, leaves nothing beside the file that the owner could not use, also in a
// folder where only the owner of a file may delete it.
TEST(FilesBeside, AReaderWhoMayNotWriteLeavesNothingThatTheOwnerCannotUse) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only the superuser can run the owner and the reader as users of their own";
  {
    OpenCompany company;
    ASSERT_EQ(PutText(1, "owned"), kDBOk);
  }
  ASSERT_EQ(chown(CompanyFilePath().c_str(), kOwner, kOwner), 0);
  ASSERT_EQ(chmod(CompanyFilePath().c_str(), 0644), 0);
  std::filesystem::create_directories(ScratchPath("data"));
  for (const std::string& folder : {ScratchPath(), ScratchPath("data")}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
    }
  }
  for (const mode_t folder : {mode_t{0777}, mode_t{01777}}) {
    ASSERT_EQ(chmod(ScratchPath().c_str(), folder), 0);
    for (const OpenMode mode : {kOpenExclusive, kOpenShared}) {
      SCOPED_TRACE(testing::Message() << "folder " << std::oct << folder << ", reader's mode " << mode);
      EXPECT_EQ(VisitAs(kReader, mode, false), 0);
      for (const auto& entry : std::filesystem::directory_iterator(ScratchPath())) {
        struct stat file;
        ASSERT_EQ(lstat(entry.path().c_str(), &file), 0);
        EXPECT_NE(file.st_uid, kReader) << entry.path();
      }
      EXPECT_EQ(VisitAs(kOwner, kOpenShared, true), 0);
      EXPECT_EQ(VisitAs(kOwner, kOpenExclusive, true), 0);
    }
  }
}
