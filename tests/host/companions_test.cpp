// The files beside an open company file, and other processes that take them for plain files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <stdexcept>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/text_records.h"
#include "vxhost/choicebox.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"
#include "vxplatform/files/file_system.h"

namespace {

using namespace Support;

// SQLite's log and its index, and the users' database with its own two.
constexpr const char* kEndings[] = {"-wal", "-shm", "-users", "-users-wal", "-users-shm"};

std::string Companion(const char* ending) { return CompanyFilePath() + ending; }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// What a tidy-minded user or a backup might do to a file that it finds, in an order in which each leaves the
// file there for the next.
struct Meddling {
  const char* what;
  BOOL (*act)(const std::string& file);
};

BOOL Opens(const std::string& file, DWORD access, DWORD disposition) {
  const HANDLE handle = CreateFileA(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, disposition, 0);
  return handle != INVALID_HANDLE_VALUE && CloseHandle(handle);
}

const Meddling kMeddlings[] = {
    {"read whole", [](const std::string& file) { return BOOL{Platform::ReadWholeFile(file).has_value()}; }},
    {"opened to read", [](const std::string& file) { return Opens(file, GENERIC_READ, OPEN_EXISTING); }},
    {"emptied", [](const std::string& file) { return Opens(file, GENERIC_WRITE, TRUNCATE_EXISTING); }},
    {"replaced by an open",
     [](const std::string& file) { return Opens(file, GENERIC_WRITE, CREATE_ALWAYS); }},
    {"cut short",
     [](const std::string& file) {
       const HANDLE handle =
           CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
       const BOOL cut = handle != INVALID_HANDLE_VALUE && SetEndOfFile(handle);
       if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
       return cut;
     }},
    {"copied",
     [](const std::string& file) { return CopyFileA(file.c_str(), ScratchPath("copy").c_str(), FALSE); }},
    {"replaced",
     [](const std::string& file) { return BOOL{Platform::ReplaceFileContents(file, "stranger")}; }},
    {"copied over",
     [](const std::string& file) { return CopyFileA(ScratchPath("stranger").c_str(), file.c_str(), FALSE); }},
    {"moved away",
     [](const std::string& file) { return MoveFileA(file.c_str(), ScratchPath("moved").c_str()); }},
    {"deleted", [](const std::string& file) { return DeleteFileA(file.c_str()); }},
};

// On the company file and on each companion.
void ExpectEachMeddlingRefused() {
  for (const char* ending : {"", kEndings[0], kEndings[1], kEndings[2], kEndings[3], kEndings[4]}) {
    const std::string file = Companion(ending);
    ASSERT_TRUE(Exists(file)) << ending;
    for (const auto& [what, act] : kMeddlings) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_FALSE(act(file)) << "file" << ending << " " << what;
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << "file" << ending << " " << what;
    }
  }
}

// Another user, in a process of its own, who has saved record 1 and stays until the parent says.
ChildProcess StayingUser() {
  return ChildProcess([](const Channel& parent) {
    OpenCompany company(kOpenShared, 7);
    EXPECT_EQ(PutText(1, "kept"), kDBOk);
    parent.Send();
    parent.Receive();
  });
}

TEST(Companions, AreRefusedToOtherProcessesWhileTheFileIsOpenAndAreGoneOnceEverybodyHasLeft) {
  CreateCompanyFile();
  WriteFile(ScratchPath("stranger"), "stranger");
  ChildProcess user = StayingUser();
  ASSERT_TRUE(user.Receive());

  ExpectEachMeddlingRefused();

  // SQLite and the last user to leave delete their files as before.
  user.Send();
  ASSERT_EQ(user.Wait(), 0);
  for (const char* ending : kEndings) EXPECT_FALSE(Exists(Companion(ending))) << ending;
  OpenCompany company;
  EXPECT_EQ(GetText(1), "kept");
}

TEST(Companions, LapseWithTheProcessThatHeldThemAndAreNotTakenFromABackup) {
  CreateCompanyFile();
  ChildProcess user = StayingUser();
  ASSERT_TRUE(user.Receive());
  user.Kill();

  // What a crash leaves is nobody's, and may be backed up.
  for (const char* ending : kEndings) {
    if (!Exists(Companion(ending))) continue;
    EXPECT_TRUE(CopyFileA(Companion(ending).c_str(), ScratchPath("copy").c_str(), FALSE)) << ending;
  }

  // While the log is being read, the file is in use.
  ChildProcess backup([](const Channel& parent) {
    const HANDLE log = CreateFileA(Companion("-wal").c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
    ASSERT_NE(log, INVALID_HANDLE_VALUE);
    parent.Send();
    parent.Receive();
    CloseHandle(log);
  });
  ASSERT_TRUE(backup.Receive());
  Host::LogIn(1);
  EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBFileInUse);
  backup.Send();
  ASSERT_EQ(backup.Wait(), 0);

  OpenCompany company;
  EXPECT_EQ(GetText(1), "kept");
}

// The user's own process meddles, and each call is refused; were a descriptor closed on the way, SQLite's
// locks would go with it, and a newcomer would take itself for the first and start the index again under the
// user.
TEST(Companions, RefusedCallsCostTheUsersOwnProcessNothingWhileNewcomersComeAndGo) {
  CreateCompanyFile();
  WriteFile(ScratchPath("stranger"), "stranger");
  constexpr int16_t kLastNewcomer = 21;
  ChildProcess user([](const Channel& parent) {
    OpenCompany company(kOpenShared, 1);
    ASSERT_EQ(PutText(1, "before"), kDBOk);
    ExpectEachMeddlingRefused();
    parent.Send();
    // After each newcomer a save of its own, and a look at all that were saved.
    for (auto newcomer = parent.Receive(); newcomer && *newcomer > 0; newcomer = parent.Receive()) {
      EXPECT_EQ(PutText(static_cast<int32_t>(*newcomer), "user"), kDBOk);
      for (int32_t number = 2; number <= *newcomer; ++number) {
        EXPECT_EQ(GetText(number), "user") << number;
        EXPECT_EQ(GetText(100 + number), "newcomer") << number;
      }
      parent.Send(*newcomer);
    }
  });
  ASSERT_TRUE(user.Receive());

  for (int16_t newcomer = 2; newcomer <= kLastNewcomer; ++newcomer) {
    ChildProcess visit([newcomer](const Channel&) {
      OpenCompany company(kOpenShared, newcomer);
      EXPECT_EQ(GetText(1), "before");
      EXPECT_EQ(PutText(100 + newcomer, "newcomer"), kDBOk);
    });
    ASSERT_EQ(visit.Wait(), 0) << "newcomer " << newcomer;
    user.Send(newcomer);
    const auto answer = user.Receive();
    ASSERT_TRUE(answer && *answer == newcomer) << "the user is gone after newcomer " << newcomer;
  }
  user.Send(0);
  ASSERT_EQ(user.Wait(), 0);

  OpenCompany company;
  EXPECT_EQ(GetText(1), "before");
  for (int32_t number = 2; number <= kLastNewcomer; ++number) {
    EXPECT_EQ(GetText(number), "user") << number;
    EXPECT_EQ(GetText(100 + number), "newcomer") << number;
  }
}

// A second manager of the same process may leave while the first stays: the first keeps its guard, and the
// locks that SQLite holds on the indexes for it, which a descriptor closed too soon would drop.
TEST(Companions, StayGuardedWhileAnotherManagerOfTheSameProcessStays) {
  CreateCompanyFile();
  ChildProcess other([](const Channel& parent) {
    parent.Receive();
    // Every connection holds a shared lock on byte 128 of an index while it is open. A newcomer that finds
    // none takes itself for the first and starts the index again.
    for (const char* ending : {"-shm", "-users-shm"}) {
      const int index = open(Companion(ending).c_str(), O_RDONLY | O_CLOEXEC);
      struct flock held = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 128, .l_len = 1};
      EXPECT_EQ(fcntl(index, F_GETLK, &held), 0) << ending;
      EXPECT_EQ(held.l_type, F_RDLCK) << ending;
      close(index);
    }
    for (const char* ending : kEndings) {
      EXPECT_FALSE(DeleteFileA(Companion(ending).c_str())) << ending;
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << ending;
    }
  });

  OpenCompany company(kOpenShared, 1);
  ConnectAs(2)->Finish(false, false);
  ASSERT_EQ(PutText(1, "kept"), kDBOk);
  other.Send();
  EXPECT_EQ(other.Wait(), 0);
}

// A writer saves, and acknowledges each save, while another process meddles with its log; then it is killed.
struct LogMeddling {
  const char* name;
  BOOL (*act)();
};

class MeddledLog : public testing::TestWithParam<LogMeddling> {};

void SaveUntilKilled(const Channel& parent) {
  OpenCompany company(kOpenShared, 7);
  for (int32_t number = 1; PutText(number, "saved") == kDBOk; ++number) parent.Send(number);
}

TEST_P(MeddledLog, LosesNoAcknowledgedSaveWhenTheWriterIsKilled) {
  CreateCompanyFile();
  // The log that a crash left beside another company file.
  const std::string otherFile = ScratchPath("Other.vxw");
  ASSERT_EQ(Host::CreateCompanyFile(otherFile.c_str()), kDBOk);
  ChildProcess crashed([&](const Channel&) {
    sqlite3* other = nullptr;
    sqlite3_open(otherFile.c_str(), &other);
    EXPECT_EQ(sqlite3_exec(other, "CREATE TABLE other(x); INSERT INTO other VALUES(1)", 0, 0, 0), SQLITE_OK);
  });
  ASSERT_EQ(crashed.Wait(), 0);
  ASSERT_TRUE(Exists(otherFile + "-wal"));

  ChildProcess writer(SaveUntilKilled);
  std::set<int64_t> acknowledged;
  const auto awaitSaves = [&](size_t count) {
    while (acknowledged.size() < count) {
      const std::optional<int64_t> number = writer.Receive();
      ASSERT_TRUE(number) << "the writer stopped after " << acknowledged.size() << " saves";
      acknowledged.insert(*number);
    }
  };
  awaitSaves(20);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(GetParam().act());
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  awaitSaves(60);
  writer.Kill();
  for (auto number = writer.Receive(); number; number = writer.Receive()) acknowledged.insert(*number);

  // A file that no longer opens has lost them all.
  size_t lost = acknowledged.size();
  try {
    OpenCompany company;
    lost = 0;
    for (const int64_t number : acknowledged) lost += GetText(static_cast<int32_t>(number)) != "saved";
  } catch (const std::runtime_error& error) {
    ADD_FAILURE() << error.what();
  }
  EXPECT_EQ(lost, 0u) << "of " << acknowledged.size() << " acknowledged";
}

const LogMeddling kLogMeddlings[] = {
    {"Deleted", [] { return DeleteFileA(Companion("-wal").c_str()); }},
    {"OverwrittenByAnotherFilesLog",
     [] { return CopyFileA(ScratchPath("Other.vxw-wal").c_str(), Companion("-wal").c_str(), FALSE); }},
    {"MovedAway", [] { return MoveFileA(Companion("-wal").c_str(), ScratchPath("moved").c_str()); }},
};

INSTANTIATE_TEST_SUITE_P(Companions, MeddledLog, testing::ValuesIn(kLogMeddlings),
                         [](const testing::TestParamInfo<LogMeddling>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
