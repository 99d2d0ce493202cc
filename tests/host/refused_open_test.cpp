// What an opening answers when it cannot take a file, and that the file and what lies beside it are left as
// they were: a user who is told that a file is no company file may delete it, or restore over it.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/small_disk.h"
#include "support/text_records.h"
#include "vxtools/core/imports/runframe.h"

namespace {

using namespace Support;

// A file's size and a digest of its bytes, which a failed expectation can show.
std::string Fingerprint(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return fmt::format("{} bytes, {:016x}", bytes.size(), std::hash<std::string>()(bytes));
}

// The file and every file beside it whose name begins with its own. Where SQLite has read the file, it has
// rebuilt the index of a log that a crash left, which holds no data: then only the index's presence counts.
std::map<std::string, std::string> FileAndBeside(const std::string& name, bool isReadBySqlite = false) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchPath())) {
    const std::string file = entry.path().filename();
    if (!file.starts_with(name)) continue;
    found[file] = isReadBySqlite && file.ends_with("-shm") ? "there" : Fingerprint(entry.path());
  }
  return found;
}

// Runs `sql` on `path` with SQLite alone, in a process that then ends without closing it, as a crash would:
// its last commits stay in the log, and a transaction that it left open leaves a hot journal.
void RunAndCrash(const std::string& path, const std::string& sql) {
  ChildProcess writer([&](const Channel&) {
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
  });
  ASSERT_EQ(writer.Wait(), 0) << sql;
}

void RunAndClose(const std::string& path, const std::string& sql) {
  sqlite3* file = nullptr;
  sqlite3_open(path.c_str(), &file);
  EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
  sqlite3_close(file);
}

// The tests share one new company file.
void MakeCompanyFileOnce() {
  if (!std::filesystem::exists(CompanyFilePath())) CreateCompanyFile();
}

// A copy of the new company file, under `name`.
std::string CopyOfCompanyFile(const std::string& name) {
  MakeCompanyFileOnce();
  std::filesystem::copy_file(CompanyFilePath(), ScratchPath(name));
  return ScratchPath(name);
}

uint32_t BigEndianAt(const std::string& bytes, size_t offset) {
  const auto byte = [&](size_t i) { return uint32_t{static_cast<unsigned char>(bytes.at(offset + i))}; };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Where SQLite keeps what the tests look at, and the application id of a company file.
constexpr size_t kPageSizeOffset = 16;
constexpr size_t kApplicationIdOffset = 68;
constexpr size_t kLogHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kCompanyFileId = 0x56584346;

size_t PageSizeOf(const std::string& file) { return BigEndianAt(ReadFile(file), kPageSizeOffset) >> 16; }

struct Refusal {
  const char* name;
  VXDBRetCode answer;
  std::function<void(const std::string& path)> make;
  // Whether the header is a company file's, so that SQLite is let near the file before it is refused.
  bool isReadBySqlite = false;
};

void ExpectRefusedAsItWas(const Refusal& refusal) {
  SCOPED_TRACE(refusal.name);
  const std::string path = ScratchPath(refusal.name);
  refusal.make(path);
  const auto before = FileAndBeside(refusal.name, refusal.isReadBySqlite);
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), mode), refusal.answer);
    EXPECT_FALSE(SystemIsOpen());
    EXPECT_EQ(FileAndBeside(refusal.name, refusal.isReadBySqlite), before);
  }
}

// Foreign files are known by their first bytes, before SQLite could move a log into them or roll a journal
// back.
TEST(RefusedOpen, AFileThatIsNoCompanyFileIsToldSoAndLeftAsItWas) {
  const std::string kRows =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
      "INSERT INTO records SELECT randomblob(1000) FROM n;";
  const Refusal kRefusals[] = {
      {"empty.vxw", kDBNotACompanyFile, [](const std::string& path) { WriteFile(path, ""); }},
      {"letter.txt", kDBNotACompanyFile,
       [](const std::string& path) { WriteFile(path, std::string(5000, 'x')); }},
      {"plain.db", kDBNotACompanyFile,
       [&](const std::string& path) { RunAndCrash(path, "CREATE TABLE records(x);" + kRows); }},
      {"logged.db", kDBNotACompanyFile,
       [&](const std::string& path) {
         RunAndCrash(path, "PRAGMA journal_mode = WAL; CREATE TABLE records(x);" + kRows);
         ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
       }},
      {"journalled.db", kDBNotACompanyFile,
       [&](const std::string& path) {
         RunAndCrash(path, "CREATE TABLE records(x);" + kRows +
                               "PRAGMA cache_size = 10; BEGIN; UPDATE records SET x = zeroblob(1000);");
         ASSERT_GT(std::filesystem::file_size(path + "-journal"), 0u);
       }},
      // A company file of a later make, said so by its header or only by its log.
      {"later.vxw", kDBNotACompanyFile,
       [](const std::string&) { RunAndClose(CopyOfCompanyFile("later.vxw"), "PRAGMA user_version = 2"); }},
      {"later-logged.vxw", kDBNotACompanyFile,
       [](const std::string& path) {
         RunAndCrash(CopyOfCompanyFile("later-logged.vxw"), "PRAGMA user_version = 2");
         ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
       },
       true},
  };
  for (const Refusal& refusal : kRefusals) ExpectRefusedAsItWas(refusal);
}

TEST(RefusedOpen, ANameThatNamesNoFileIsToldSo) {
  MakeCompanyFileOnce();
  for (const char* name : {"missing.vxw", "", ".", ":memory:", "file:Company.vxw", "C:\\Company.vxw"}) {
    EXPECT_EQ(Host::OpenCompanyFile(name, kOpenShared), kDBNoSuchFile) << name;
  }
  EXPECT_FALSE(SystemIsOpen());
  EXPECT_EQ(Host::OpenCompanyFile(".\\Company.vxw", kOpenShared), kDBOk);
  EXPECT_EQ(Host::OpenCompanyFile("Company.vxw", kOpenShared), kDBAlreadyOpen);
  Host::CloseCompanyFile();
}

// A company file cut short, or with commits in its log that take a table away, is damaged, and not foreign.
TEST(RefusedOpen, ADamagedCompanyFileIsToldSoAndLeftAsItWas) {
  const auto cutTo = [](std::function<size_t(const std::string& whole)> size) {
    return [size](const std::string& path) {
      const std::string whole = ReadFile(CopyOfCompanyFile("whole.vxw"));
      std::filesystem::remove(ScratchPath("whole.vxw"));
      WriteFile(path, whole.substr(0, size(whole)));
    };
  };
  // The records' table made to begin at another page.
  const auto withSchemaChanged = [](const char* name, const char* rootPage) {
    return [name, rootPage](const std::string&) {
      RunAndClose(CopyOfCompanyFile(name),
                  fmt::format("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET rootpage = {} "
                              "WHERE name = 'records'",
                              rootPage));
    };
  };
  const Refusal kRefusals[] = {
      {"first-page.vxw", kDBDamaged, cutTo([](const std::string&) { return PageSizeOf(CompanyFilePath()); })},
      {"half.vxw", kDBDamaged, cutTo([](const std::string& whole) { return whole.size() / 2; })},
      {"header.vxw", kDBDamaged, cutTo([](const std::string&) { return kApplicationIdOffset + 2; })},
      {"logged.vxw", kDBDamaged,
       [](const std::string& path) {
         RunAndCrash(CopyOfCompanyFile("logged.vxw"), "DROP TABLE settings");
         ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
       },
       true},
      // A table whose rows are another's would lose its own and let saves land among the other's.
      {"shared-root.vxw", kDBDamaged,
       withSchemaChanged("shared-root.vxw",
                         "(SELECT rootpage FROM sqlite_schema "
                         "WHERE name = 'settings')"),
       true},
      {"no-root.vxw", kDBDamaged, withSchemaChanged("no-root.vxw", "0"), true},
      {"root-past-end.vxw", kDBDamaged, withSchemaChanged("root-past-end.vxw", "100000"), true},
  };
  for (const Refusal& refusal : kRefusals) ExpectRefusedAsItWas(refusal);
}

// The application id that SQLite itself reads from the file and its log, through copies of them.
int64_t ApplicationIdAsSqliteReadsIt(const std::string& path) {
  const std::string copy = path + ".copy";
  std::filesystem::copy_file(path, copy);
  std::filesystem::copy_file(path + "-wal", copy + "-wal");
  sqlite3* file = nullptr;
  sqlite3_stmt* id = nullptr;
  sqlite3_open(copy.c_str(), &file);
  sqlite3_prepare_v2(file, "PRAGMA application_id", -1, &id, nullptr);
  const int64_t value = sqlite3_step(id) == SQLITE_ROW ? sqlite3_column_int64(id, 0) : -1;
  sqlite3_finalize(id);
  sqlite3_close(file);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy + suffix);
  return value;
}

// Until its first checkpoint, the header that makes a new file a company file is only in its log, and only
// there if the commit that wrote it is sound.
TEST(RefusedOpen, ANewCompanyFileWhoseFirstCommitIsInItsLogOpens) {
  {
    OpenCompany company;
    ASSERT_EQ(PutText(1, "kept"), kDBOk);
  }
  const std::string path = ScratchPath("New.vxw");
  ChildProcess maker([&](const Channel&) {
    sqlite3 *made = nullptr, *company = nullptr;
    sqlite3_open(path.c_str(), &made);
    sqlite3_open(CompanyFilePath().c_str(), &company);
    ASSERT_EQ(sqlite3_exec(made, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_backup* copy = sqlite3_backup_init(made, "main", company, "main");
    ASSERT_EQ(sqlite3_backup_step(copy, -1), SQLITE_DONE);
    sqlite3_backup_finish(copy);
  });
  ASSERT_EQ(maker.Wait(), 0);
  ASSERT_EQ(BigEndianAt(ReadFile(path), kApplicationIdOffset), 0u);
  ASSERT_EQ(ApplicationIdAsSqliteReadsIt(path), kCompanyFileId);

  // The log without the frame of its only commit, which comes last, and with a byte of its first frame
  // changed. SQLite would rebuild the index of the log if it were let near either.
  const std::string log = ReadFile(path + "-wal");
  const size_t frameSize = kFrameHeaderSize + PageSizeOf(path);
  const auto withLog = [&](std::string changed) {
    return [&, changed](const std::string& variant) {
      std::filesystem::copy_file(path, variant);
      std::filesystem::copy_file(path + "-shm", variant + "-shm");
      WriteFile(variant + "-wal", changed);
      ASSERT_EQ(ApplicationIdAsSqliteReadsIt(variant), 0);
    };
  };
  std::string broken = log;
  broken[kLogHeaderSize + kFrameHeaderSize + 200] ^= 1;  // In the first page, after its header.
  ExpectRefusedAsItWas({"Torn.vxw", kDBNotACompanyFile, withLog(log.substr(0, log.size() - frameSize))});
  ExpectRefusedAsItWas({"Broken.vxw", kDBNotACompanyFile, withLog(broken)});

  ASSERT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenShared), kDBOk);
  EXPECT_EQ(GetText(1), "kept");
  Host::CloseCompanyFile();
  EXPECT_EQ(BigEndianAt(ReadFile(path), kApplicationIdOffset), kCompanyFileId);
  EXPECT_THAT(FileAndBeside("New.vxw"), testing::ElementsAre(testing::Key("New.vxw")));
}

// The names of the files beside `name` that begin with it, its own among them.
std::set<std::string> NamesBeside(const std::string& name) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchPath())) {
    if (entry.path().filename().native().starts_with(name)) found.insert(entry.path().filename());
  }
  return found;
}

// Something at a companion's name that is no file is answered at once, without waiting for a writer to a
// pipe: a file that is no company file as such, and a company file as one that cannot be saved to until it is
// cleared away. Nothing is made beside either.
TEST(RefusedOpen, ACompanionThatIsNoFileIsAnsweredAtOnce) {
  const auto pipe = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); };
  const auto folder = [](const std::string& path) { std::filesystem::create_directory(path); };
  const auto link = [](const std::string& path) { std::filesystem::create_symlink("elsewhere", path); };
  struct Case {
    const char* name;
    bool isCompanyFile;
    const char* companion;
    std::function<void(const std::string& path)> make;
    VXDBRetCode answer;
  };
  const Case kCases[] = {
      {"T.vxw", false, "-wal", pipe, kDBNotACompanyFile}, {"piped.vxw", true, "-wal", pipe, kDBFailed},
      {"folder.vxw", true, "-shm", folder, kDBFailed},    {"linked.vxw", true, "-wal", link, kDBFailed},
      {"journal.vxw", true, "-journal", pipe, kDBFailed},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    const std::string path = ScratchPath(test.name);
    if (test.isCompanyFile) {
      CopyOfCompanyFile(test.name);
    } else {
      WriteFile(path, std::string(5000, 'x'));
    }
    test.make(path + test.companion);
    const std::string before = Fingerprint(path);
    const std::set<std::string> beside = NamesBeside(test.name);
    for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
      ChildProcess opener([&](const Channel&) {
        alarm(20);
        EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), mode), test.answer);
        EXPECT_FALSE(SystemIsOpen());
      });
      EXPECT_EQ(opener.Wait(), 0) << mode;
      EXPECT_EQ(Fingerprint(path), before);
      EXPECT_EQ(NamesBeside(test.name), beside);
    }
  }
}

// Every user makes files beside the company file, whose names are longer than its own: a name that leaves
// them no room is answered alike however it is opened, and leaves nothing behind.
TEST(RefusedOpen, ANameWithNoRoomForTheFilesBesideItIsRefused) {
  for (const size_t length : {242, 246, 249}) {
    const std::string name = std::string(length - 4, 'n') + ".vxw";
    ExpectRefusedAsItWas(
        {name.c_str(), kDBBadArgument, [&](const std::string&) { CopyOfCompanyFile(name); }});
  }
  const std::string longest = std::string(241 - 4, 'n') + ".vxw";
  CopyOfCompanyFile(longest);
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    EXPECT_EQ(Host::OpenCompanyFile(ScratchPath(longest).c_str(), mode), kDBOk) << mode;
    Host::CloseCompanyFile();
  }
  EXPECT_EQ(Host::CreateCompanyFile(ScratchPath(std::string(246, 'c')).c_str(), {}), kDBBadArgument);
  EXPECT_FALSE(std::filesystem::exists(ScratchPath(std::string(246, 'c'))));
}

// A value longer than any that is written is damage, and is not read into memory.
TEST(RefusedOpen, AValueLongerThanAnyWrittenIsDamage) {
  MakeCompanyFileOnce();
  TamperWithCompanyFile(
      fmt::format("INSERT INTO records VALUES({}, 0, 1, zeroblob(20000000)); "
                  "INSERT INTO records VALUES({}, 0, 2, 'short')",
                  kTextRecordsFile, kTextRecordsFile));
  OpenCompany company;
  EXPECT_EQ(GetText(1), fmt::format("[{}]", static_cast<int>(kDBDamaged)));
  EXPECT_EQ(GetText(2), "short");
}

// The files in `folder`, all but the filler with their bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    found[entry.path().filename()] =
        entry.path().filename() == "filler" ? "there" : Fingerprint(entry.path());
  return found;
}

// A sound file on a disk without room cannot be opened, for SQLite must make its log's index beside it.
TEST(RefusedOpen, AFullDiskIsSaidToBeFullAndKeepsNothingBeside) {
  constexpr int64_t kMounted = 1, kNoMount = 2;
  MakeCompanyFileOnce();
  ChildProcess user([](const Channel& test) {
    const std::string disk = ScratchPath("disk/");
    if (!MountSmallDisk(disk, size_t{8} << 20)) return test.Send(kNoMount);
    test.Send(kMounted);
    const std::string path = disk + "Company.vxw";
    std::filesystem::copy_file(CompanyFilePath(), path);
    FillUp(disk + "filler");
    const auto before = FilesIn(disk);

    const auto manager = Host::NewDatabaseManager();
    for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
      EXPECT_EQ(manager->Open(mode, 2, path.c_str(), 0, true), kDBDiskFull) << mode;
      EXPECT_EQ(FilesIn(disk), before) << mode;
    }
    std::filesystem::remove(disk + "filler");
    EXPECT_EQ(manager->Open(kOpenShared, 2, path.c_str(), 0, true), kDBOk);
    manager->Finish(false, false);
    umount(disk.c_str());
  });
  if (user.Receive() == kNoMount) GTEST_SKIP() << "this process may not mount a disk of its own";
  EXPECT_EQ(user.Wait(), 0);
}

}  // namespace
