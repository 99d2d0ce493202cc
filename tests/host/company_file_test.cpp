/*
 * Takes a company file through creation, opening alone or shared, damage, failed writes and
 * closing, and checks what survives. OpenCompany lasts as long as its scope, so inner braces mark
 * off one opening, and the code after them sees a closed file or the next opening.
 * TamperWithCompanyFile runs SQL directly on the file to make states that ordinary calls do not,
 * and the tests then look at the outcome through GetText, a BorrowedSession, a fresh opening or
 * SQLite alone. Tests that need two users at once, or explicit control of opening and closing, use
 * database managers of their own instead.
 */
#include "support/company_file.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "support/folders.h"
#include "support/text_records.h"
#include "vxbasekit/tstring.h"
#include "vxhost/choicebox.h"
#include "vxhost/lists.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/company_objects.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/imports/runframe_restart.h"
#include "vxtools/transactions/imports/vaultserve_transactions.h"

namespace {

using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;

// The hyphen belongs to the prefix, so Company.vxw itself is not listed, while Company.vxw-wal or
// Company.vxw-users would be.
std::vector<std::string> FilesBesideCompany() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ScratchPath())) {
    if (const std::string name = entry.path().filename(); name.starts_with("Company.vxw-"))
      names.push_back(name);
  }
  return names;
}

TEST(CompanyFile, KeepsItsLayoutAndRecordsAndLeavesNothingBeside) {
  {
    // File 49 is asked for with kLongKey, yet reports kTextKey after reopening, while 101 gets the
    // kind it asks for: a layout cannot change the key of a standard file.
    OpenCompany company(
        kOpenShared, 2,
        {.kind = DBMgr::kSqlFile, .keyKinds = {{49, kLongKey}, {101, kTextKey}}, .sampleDay = 15});
    ASSERT_EQ(PutText(1, "kept"), kDBOk);
    EXPECT_TRUE(SystemIsOpen() && MultiUserMode());
  }
  EXPECT_FALSE(SystemIsOpen());
  EXPECT_EQ(DBMgr::DBManager::GetActiveFileMgr()->GetKind(), DBMgr::kNoFile);
  // A number in brackets takes the place of the text when the record cannot be read, so a closed
  // file and an absent record can be told from a stored text.
  EXPECT_EQ(GetText(1), "[-2]");
  EXPECT_THAT(FilesBesideCompany(), IsEmpty());
  // Creating must refuse a path that is taken and leave its file alone; the record read further
  // down would be gone if this call had started the file afresh.
  EXPECT_EQ(Host::CreateCompanyFile(CompanyFilePath().c_str()), kDBFileExists);

  // This opening states no layout, so the kind, sample day and key kinds checked below can come
  // only from what the first opening left in the file.
  OpenCompany company;
  DBMgr::IFileManager& file = *DBMgr::DBManager::GetActiveFileMgr();
  EXPECT_FALSE(MultiUserMode());
  EXPECT_EQ(GetText(1), "kept");
  EXPECT_EQ(file.GetKind(), DBMgr::kSqlFile);
  EXPECT_EQ(file.GetSampleDay(), 15);
  EXPECT_FALSE(DBMgr::DBManager::GetHostnameFromServerName(file.GetServerName()).IsEmpty());
  EXPECT_EQ(VXCompanyFile::GetCurrentEmulationMgr()->GetKeyKind(101), kTextKey);
  EXPECT_EQ(VXCompanyFile::GetCurrentEmulationMgr()->GetKeyKind(49), kTextKey);
}

// The standard files and those that the layout lists have their own kinds of key, in each opening; every
// other file has 32-bit keys, as has every file while none is open.
TEST(CompanyFile, EachFileHasTheKindOfKeyThatTheOpenFileGivesIt) {
  // The numbers run over the whole signed 16-bit range, so a negative file and both extremes are
  // listed beside ordinary ones.
  std::map<int16_t, DBKeyKind> listed = {
      {kListsFile, kShortKey},
      {kCountersFile, kShortKey},
      {kMemorizedFile, kShortKey},
      {kLinesFile, kTextKey},
      {-3, kTextKey},
      {300, kUnsignedShortKey},
      {INT16_MAX, kShortKey},
      {INT16_MIN, kUnsignedShortKey},
  };
  // The manager is fetched anew at each call, because the current one may change between an open
  // and a closed file. A failed ASSERT leaves just this lambda, which keeps one wrong rule from
  // printing up to 65,536 failures.
  const auto expectKinds = [&](bool isOpen) {
    IDBManager& manager = *VXCompanyFile::GetCurrentEmulationMgr();
    // The counter is wider than a file number on purpose: an int16_t could never exceed INT16_MAX,
    // so the loop would not end.
    for (int32_t file = INT16_MIN; file <= INT16_MAX; ++file) {
      const auto kind = listed.find(static_cast<int16_t>(file));
      const DBKeyKind expected = isOpen && kind != listed.end() ? kind->second : kLongKey;
      ASSERT_EQ(manager.GetKeyKind(static_cast<int16_t>(file)), expected) << "file " << file;
    }
  };
  {
    OpenCompany company({.keyKinds = {{-3, kTextKey},
                                      {300, kUnsignedShortKey},
                                      {INT16_MAX, kShortKey},
                                      {INT16_MIN, kUnsignedShortKey}}});
    expectKinds(true);
  }
  expectKinds(false);

  // The two files whose rows go, 300 and 32767, must fall back to 32-bit keys, and file 7 must
  // gain text keys from its new row. Files -3 and -32768 keep their rows and so their kinds.
  TamperWithCompanyFile(
      "DELETE FROM record_files WHERE file IN (300, 32767); INSERT INTO record_files VALUES(7, 0)");
  listed.erase(300);
  listed.erase(INT16_MAX);
  listed[7] = kTextKey;
  OpenCompany company;
  expectKinds(true);
}

// Changes the words that made `name` in the file's schema, as a hand at work on the file's bytes could.
std::string RewriteSchema(const char* name, const char* words, const char* by) {
  // The CHECK on the temporary table makes the last INSERT fail unless exactly one schema row was
  // changed, so words that no longer occur in the schema cannot pass for a tampering. The instr
  // condition is needed for that count: without it the named row would count as changed even when
  // replace found nothing. SQLite allows the UPDATE only while writable_schema is on. The words
  // stand between single quotes, so they must contain none themselves.
  return fmt::format(
      "CREATE TEMP TABLE rewritten(count CHECK(count = 1)); PRAGMA writable_schema = ON; "
      "UPDATE sqlite_schema SET sql = replace(sql, '{1}', '{2}') WHERE name = '{0}' AND instr(sql, '{1}'); "
      "INSERT INTO rewritten VALUES(changes())",
      name, words, by);
}

// A file without one of its tables, indexes or columns would open, and then fail every read and every save;
// one with a trigger, a view or a constraint of a stranger's could refuse saves, or drop or change what is
// saved as soon as it is acknowledged; one that gives a file a kind of key that none has could not read that
// file.
TEST(CompanyFile, RefusesAFileThatIsNotWholeAsDamaged) {
  // Each script runs on a new file of its own. They remove parts, add foreign ones, swap a trigger
  // for an idle one of the same name, and alter constraints that leave the columns' names as they
  // were. Quoting old.file as one word makes a single name out of a column of the old row, so a
  // comparison that merely dropped quotes would miss it. The last three put an unknown kind, a
  // file number beyond 16 bits and a text where a number belongs into record_files.
  const std::string kTamperings[] = {
      "DROP TABLE records",
      "DROP INDEX messages_by_list",
      "ALTER TABLE notices DROP COLUMN user",
      "ALTER TABLE settings ADD COLUMN extra",
      "CREATE TABLE more(x)",
      "CREATE INDEX more ON records(data)",
      "DROP TABLE settings; CREATE TABLE settings(topic INTEGER, name TEXT, value TEXT NOT NULL)",
      "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM records WHERE number = new.number; END",
      "CREATE TRIGGER t BEFORE UPDATE ON list_fields BEGIN SELECT RAISE(ABORT, 'refused'); END",
      "CREATE VIEW v AS SELECT * FROM records",
      "CREATE VIRTUAL TABLE more USING rtree(id, low, high)",
      "DROP TRIGGER forget_line",
      "DROP VIEW element_types",
      "DROP TRIGGER forget_activity; CREATE TRIGGER forget_activity AFTER DELETE ON records BEGIN SELECT 1; "
      "END",
      RewriteSchema("records", "data BLOB NOT NULL", "data BLOB NOT NULL CHECK(length(data) < 10)"),
      RewriteSchema("records", "PRIMARY KEY(file, key, number)",
                    "PRIMARY KEY(file, key, number) ON CONFLICT REPLACE"),
      RewriteSchema("settings", "name TEXT", "name TEXT COLLATE NOCASE"),
      RewriteSchema("forget_line", "old.file = 49", "\"old.file\" = 49"),
      "INSERT INTO record_files VALUES(7, 99)",
      "INSERT INTO record_files VALUES(70000, 0)",
      "UPDATE record_files SET key_kind = 'text' WHERE file = 49",
  };
  // CreateCompanyFile does not replace a file that exists, so the old one must go first. Its -wal
  // and -shm go too, since SQLite would look for them beside the new database under the same name.
  // Removing a file that is absent is no error.
  const auto makeAnew = [] {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(CompanyFilePath() + suffix);
    CreateCompanyFile();
  };
  for (const std::string& tampering : kTamperings) {
    makeAnew();
    SCOPED_TRACE(tampering);
    TamperWithCompanyFile(tampering);
    // Taken after the tampering and before the opening, so the comparison below shows whether a
    // refused opening wrote to the file.
    const std::string before = ReadFile(CompanyFilePath());
    EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBDamaged);
    EXPECT_FALSE(SystemIsOpen());
    EXPECT_EQ(ReadFile(CompanyFilePath()), before) << tampering;
    // Closes the file also in a round whose opening wrongly succeeded, so that the next round does
    // not replace a file still in use.
    Host::CloseCompanyFile();
  }

  // What the schema makes counts, not how its words are quoted, spaced or cased. A rename quotes the names
  // that it rewrites, in the tables, the triggers and the view.
  makeAnew();
  // The rewrite comes after the renames and still finds its words, because transaction_lines is
  // not one of the tables renamed.
  TamperWithCompanyFile(
      "ALTER TABLE records RENAME TO kept; ALTER TABLE kept RENAME TO records;"
      "ALTER TABLE list_fields RENAME TO kept; ALTER TABLE kept RENAME TO list_fields;" +
      RewriteSchema("forget_line", "DELETE FROM transaction_lines",
                    "delete  from /* lines */\n[transaction_lines]"));
  EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBOk);
  ASSERT_EQ(PutText(1, "kept"), kDBOk);
  EXPECT_EQ(GetText(1), "kept");
}

// Two managers play two programs. The link gives the same file a second name, so a lock kept by
// path alone would let both in.
TEST(CompanyFile, ExclusiveAndSharedOpeningsExcludeEachOtherUnderAnyName) {
  const auto first = Host::NewDatabaseManager();
  const auto second = Host::NewDatabaseManager();
  ASSERT_EQ(first->Create(kOpenExclusive, "Company.vxw", DBMgr::kIndexedFile, 1, 8192, 0), kDBOk);
  std::filesystem::create_symlink("Company.vxw", "Alias.vxw");
  EXPECT_EQ(second->Open(kOpenShared, 2, "Alias.vxw", 0, true), kDBFileInUse);
  EXPECT_EQ(second->Open(kOpenExclusive, 2, "Company.vxw", 0, true), kDBFileInUse);

  first->Finish(false, false);
  ASSERT_EQ(second->Open(kOpenShared, 2, "Alias.vxw", 0, true), kDBOk);
  // One shared user is enough to keep out an opening alone, although a second shared opening
  // succeeds straight afterwards.
  EXPECT_EQ(first->Open(kOpenExclusive, 1, "Company.vxw", 0, true), kDBFileInUse);
  EXPECT_EQ(first->Open(kOpenShared, 1, "Company.vxw", 0, false), kDBOk);
  // User 2 came in through the other manager and under the other name, yet is visible here. A null
  // computer name asks about the user on whatever computer; a name given must match as well, so
  // the next line gets false for the same user.
  EXPECT_TRUE(BorrowedSession(first.get())->UserStillAttached(2, nullptr));
  EXPECT_FALSE(BorrowedSession(first.get())->UserStillAttached(2, "no such computer"));
  EXPECT_FALSE(BorrowedSession(second.get())->UserStillAttached(1, ""));
}

// What users hold of a file opened alone dies with the opening, and nobody holds anything of a closed file.
TEST(CompanyFile, AnOpeningAlonePassesNothingOnToTheNext) {
  const auto manager = Host::NewDatabaseManager();
  ASSERT_EQ(manager->Create(kOpenExclusive, "Company.vxw", DBMgr::kIndexedFile, 1, 8192, 0), kDBOk);
  EXPECT_EQ(BorrowedSession(manager.get())->SetSemaphore("0AF1", 7, 1), kSemaphoreSet);
  EXPECT_TRUE(BorrowedSession(manager.get())->UserStillAttached(1, nullptr));

  // Each round closes an opening in which user 1 still holds semaphore 7, set before the loop or
  // at the end of the round before. Two rounds therefore cover both a file just created and one
  // opened again.
  for (int opening = 0; opening < 2; ++opening) {
    manager->Finish(false, false);
    BorrowedSession closed(manager.get());
    EXPECT_EQ(closed->TestSemaphore("0AF1", 7, 2), 0);
    // Semaphore 8 is tried while the file is closed and looked up again after the reopening, which
    // shows that the refused request was not kept for later.
    EXPECT_NE(closed->SetSemaphore("0AF1", 8, 2), kSemaphoreSet);
    EXPECT_FALSE(closed->UserStillAttached(1, nullptr));

    ASSERT_EQ(manager->Open(kOpenExclusive, 2, "Company.vxw", 0, true), kDBOk);
    BorrowedSession next(manager.get());
    EXPECT_EQ(next->TestSemaphore("0AF1", 8, 2), 0);
    EXPECT_FALSE(next->UserStillAttached(1, nullptr));
    // User 2 can take semaphore 7 only if user 1's hold ended with the last opening. It is then
    // cleared and given back to user 1, so the next round starts from the same state.
    EXPECT_EQ(next->SetSemaphore("0AF1", 7, 2), kSemaphoreSet) << "opening " << opening;
    next->ClearSemaphore("0AF1", 7, 2);
    EXPECT_EQ(next->SetSemaphore("0AF1", 7, 1), kSemaphoreSet);
  }

  // A shared opening in between keeps its users beside the file, and the next opening alone in memory again.
  manager->Finish(false, false);
  ASSERT_EQ(manager->Open(kOpenShared, 2, "Company.vxw", 0, true), kDBOk);
  EXPECT_EQ(BorrowedSession(manager.get())->SetSemaphore("0AF1", 7, 2), kSemaphoreSet);
  EXPECT_TRUE(std::filesystem::exists("Company.vxw-users"));
  // User 2 leaves without clearing semaphore 7. The users file must go with its last user, and
  // user 1 must find the semaphore free in the opening alone that follows.
  manager->Finish(false, false);
  EXPECT_FALSE(std::filesystem::exists("Company.vxw-users"));
  ASSERT_EQ(manager->Open(kOpenExclusive, 1, "Company.vxw", 0, true), kDBOk);
  EXPECT_EQ(BorrowedSession(manager.get())->SetSemaphore("0AF1", 7, 1), kSemaphoreSet);
  EXPECT_FALSE(std::filesystem::exists("Company.vxw-users"));
}

TEST(CompanyFile, RestartReopensAsTheNamedUserAndDropsOpenWork) {
  OpenCompany company(kOpenShared, 3);
  // A copy, because the pointer leads to the data of the current file and the spec is needed again
  // after CloseSystem.
  const GlueFSSpecTag spec = *GetVXCurDataFSSpec();
  // Borrowed before the restart and used after it: it must answer kDBNotOpen in between, lose its
  // position, and work again on the reopened file.
  const BorrowedSession held;
  PutText(1, "committed");
  {
    GlobalTransaction transaction(GlobalTransaction::kWrite);
    PutText(2, "open");
    ASSERT_EQ(held->FirstInIndex(kTextRecordsFile, nullptr, 0), kDBOk);
    ASSERT_EQ(CloseSystem(), 0);
    EXPECT_EQ(held->NextInIndex(kTextRecordsFile, nullptr, 0), kDBNotOpen);

    Host::LogOut();
    // An unknown name must be refused without leaving the system half open, or the proper call
    // after it would not start from a closed file.
    EXPECT_LT(InitSystem(&spec, "Nobody we know"), 0);
    ASSERT_EQ(InitSystem(&spec, "User 3"), 0);
    // The transaction began in the opening that CloseSystem ended, so its commit must fail and not
    // commit anything in the new one.
    EXPECT_LT(transaction.Commit(), 0);
  }
  EXPECT_TRUE(MultiUserMode());
  EXPECT_EQ(GetCurrentUserID(), 3);
  EXPECT_EQ(GetText(2), "[21]");
  EXPECT_FALSE(held->StillPositioned());
  EXPECT_EQ(held->LastInIndex(kTextRecordsFile, nullptr, 0), kDBOk);
  // Record 1 is the last in the index, which shows from the index as well that record 2 was
  // dropped.
  EXPECT_EQ(held->GetCurrentRecNum(), 1);
}

TEST(CompanyFile, AFailedWriteTakesTheWholeTransactionWithIt) {
  OpenCompany company;
  // The trigger is added once the company is open, because an opening would refuse a file with a
  // foreign trigger as damaged.
  TamperWithCompanyFile(
      "CREATE TRIGGER no BEFORE INSERT ON records WHEN new.number = 2 BEGIN SELECT raise(ABORT, 'no'); END");
  {
    GlobalTransaction transaction(GlobalTransaction::kWrite);
    EXPECT_EQ(PutText(1, "before"), kDBOk);
    EXPECT_EQ(PutText(2, "refused"), kDBFailed);
    // The trigger would let record 3 through. The write fails because the transaction already has,
    // so nothing written after a failure can be saved without what came before.
    EXPECT_EQ(PutText(3, "after"), kDBFailed);
    EXPECT_EQ(transaction.Commit(), kDBFailed);
  }
  {
    GlobalTransaction transaction(GlobalTransaction::kWrite);
    PutText(1, "again");
    // Commit must hand on the code given here, kDBRetry, so that a caller can tell a reason to try
    // again from a plain failure.
    Host::FailOpenTransaction(kDBRetry);
    EXPECT_EQ(transaction.Commit(), kDBRetry);
  }
  EXPECT_EQ(GetText(1), "[21]");
  EXPECT_EQ(GetText(3), "[21]");
  // A write on its own succeeds again: a failure does not outlast its transaction.
  EXPECT_EQ(PutText(3, "alone"), kDBOk);
}

TEST(CompanyFile, ACommitThatCannotReachTheDiskFailsAndLosesNothingOlder) {
  OpenCompany company;
  PutText(1, "older");
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write itself fails and the commit can report it.
  std::signal(SIGXFSZ, SIG_IGN);
  {
    GlobalTransaction transaction(GlobalTransaction::kWrite);
    for (int number = 1; number <= 50; ++number) ASSERT_EQ(PutText(number, std::string(30000, 'x')), kDBOk);
    // The 50 records hold 1,500,000 bytes, far beyond the 200,000 allowed. The limit drops only
    // after they are put, so the failure falls to the commit. The hard limit stays as it was,
    // since an ordinary process could not raise it again.
    const rlimit small = {200'000, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const int32_t result = transaction.Commit();
    // The limit holds for the whole process, so it is lifted before an expectation can write its
    // report to a file.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_LT(result, 0);
  }
  EXPECT_EQ(GetText(1), "older");
  EXPECT_EQ(GetText(2), "[21]");
}

TEST(CompanyFile, RecordNumbersComeFromTwoSpacesAndNeverWrap) {
  OpenCompany company;
  const BorrowedSession session;
  // The 99 must vanish: the answer replaces what the vector held and is not appended to it.
  std::vector<int32_t> numbers = {99};
  EXPECT_EQ(session->GetAvailableRecNum(), 1);
  session->GetAvailableRecNums(3, numbers);
  EXPECT_THAT(numbers, ElementsAre(2, 3, 4));
  session->GetAvailableInventoryRecNums(2, numbers);
  EXPECT_THAT(numbers, ElementsAre(1, 2));
  {
    // The transaction ends without a commit, so inventory number 3 is given back and the last one
    // is 2 again.
    GlobalTransaction rolledBack(GlobalTransaction::kWrite);
    EXPECT_EQ(session->GetAvailableInventoryRecNum(), 3);
  }
  EXPECT_EQ(session->GetLastRecNum(), 4);
  EXPECT_EQ(session->GetLastInventoryRecNum(), 2);

  // One number is left in each space, 2147483647. A request for two gets none and does not use it
  // up, the single request gets it, and the next gets 0, which means that there is none.
  TamperWithCompanyFile("UPDATE record_numbers SET last = 2147483646");
  session->GetAvailableRecNums(2, numbers);
  EXPECT_THAT(numbers, IsEmpty());
  EXPECT_EQ(session->GetAvailableRecNum(), INT32_MAX);
  EXPECT_EQ(session->GetAvailableRecNum(), 0);
}

// A list's revisions only grow, so one that leaves no room for the next is damage: the list is not read, and
// no write wraps round to a revision that every reader would take for the oldest.
TEST(CompanyFile, AListWhoseRevisionsHaveRunOutTakesNoWrite) {
  {
    OpenCompany company;
    Host::AddElement<CAccnt>("Checking");
  }
  TamperWithCompanyFile("UPDATE list_elements SET revision = 9223372036854775807");
  {
    OpenCompany company;
    EXPECT_EQ(Host::AddElement<CAccnt>("Savings").GetRecNum(), 0);
  }
  // The list cannot be read through the host any more, so SQLite looks at the table. A write that
  // got through would show as a second row, and a wrapped revision as a negative minimum.
  sqlite3* file = nullptr;
  sqlite3_open_v2(CompanyFilePath().c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* oldest = nullptr;
  sqlite3_prepare_v2(file, "SELECT count(*), min(revision) FROM list_elements", -1, &oldest, nullptr);
  ASSERT_EQ(sqlite3_step(oldest), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(oldest, 0), 1);
  EXPECT_EQ(sqlite3_column_int64(oldest, 1), INT64_MAX);
  sqlite3_finalize(oldest);
  sqlite3_close(file);
}

TEST(CompanyFile, ADamagedRowEndsAWalkAndOverrunsNothing) {
  OpenCompany company;
  const BorrowedSession session;
  // Each text supplies the key and number of the second row: values of the wrong type, beyond 32
  // bits, too long, or with a zero byte inside. All of them sort after the sound row, whose key is
  // 0, so the walk starts well and then meets the damage.
  for (const char* address : {"x'00', 1", "1.5, 1", "1 << 40, 1", "1, 1 << 40", "1, 1.5", "1, 'a'",
                              "printf('%80c', 'k'), 1", "'a' || char(0) || 'b', 1"}) {
    TamperWithCompanyFile(
        std::string("DELETE FROM records; INSERT INTO records VALUES(100, 0, 1, zeroblob(70000)), "
                    "(100, ") +
        address + ", 'x')");
    // The sound record has 70,000 bytes and the area 8, so the read must cut it short, and the
    // delivered size must tell what was copied, not what is stored.
    char area[8];
    ASSERT_EQ(session->FirstInIndex(100, area, sizeof area), kDBOk);
    EXPECT_EQ(session->GetRecordSize(kDeliveredSize), 8);
    VXDBRetCode answer = kDBOk;
    // The bound of three steps ends the loop even if the walk goes round in circles instead of
    // reporting the damage.
    for (int step = 0; step < 3 && answer == kDBOk; ++step)
      answer = session->NextInIndex(100, area, sizeof area);
    EXPECT_EQ(answer, kDBDamaged) << address;
  }
}

TEST(CompanyFile, StreamElementsAreStoredAndDieWithTheirOpening) {
  EXPECT_THROW(ICompanyFile::GetOpen(), _com_error);
  std::shared_ptr<IStreamElements> old;
  {
    OpenCompany company;
    old = ICompanyFile::GetOpen()->GetStreamElements("it's");
    // Writing at offset 2 of a new element fills the gap with zeros, and the next write replaces
    // one byte inside: 00 00 c d e f becomes 00 00 c X e f, six bytes.
    old->Write(5, 2, "cdef", 4);
    old->Write(5, 3, "X", 1);
    // A write of no bytes still creates its element, which is why 0 is among the numbers below.
    old->Write(0, 0, "", 0);
    old->Write(7, 0, "gone", 4);
    old->Delete(7);
  }
  OpenCompany company;
  // A file is open again, but the object belongs to the earlier opening and must throw, even
  // though its topic exists in this one.
  EXPECT_THROW(old->Exists(5), _com_error);
  EXPECT_THAT(ICompanyFile::GetOpen()->GetStreamElements("it")->GetNumbers(), IsEmpty());

  const auto elements = ICompanyFile::GetOpen()->GetStreamElements("it's");
  char bytes[10];
  EXPECT_THAT(elements->GetNumbers(), ElementsAre(0, 5));
  EXPECT_EQ(std::string(bytes, elements->Read(5, bytes, sizeof bytes)), std::string("\0\0cXef", 6));
  EXPECT_EQ(elements->Read(5, bytes, 3), 3u);
  EXPECT_EQ(elements->Read(7, bytes, 3), 0u);
}

TEST(CompanyFile, MessageListsAreKeptApart) {
  OpenCompany company;
  IMessageList *mine = nullptr, *other = nullptr;
  ASSERT_EQ(IMessageList::Create("payroll", "alerts", &mine), S_OK);
  ASSERT_EQ(IMessageList::Create("banking", "alerts", &other), S_OK);
  int32_t first = 0, second = 0;
  mine->Add("first", &first);
  mine->Add("second", &second);
  // An id works only in the list that gave it out: the other list answers S_FALSE, and the message
  // is still there below.
  EXPECT_EQ(other->Remove(second), S_FALSE);
  EXPECT_EQ(mine->Remove(first), S_OK);

  std::vector<IMessageList::Message> messages;
  mine->GetMessages(&messages);
  EXPECT_THAT(messages, ElementsAre(testing::FieldsAre(second, "second")));
  // The vector still holds the message of the first list, so it must be emptied even when there is
  // nothing to deliver.
  other->GetMessages(&messages);
  EXPECT_THAT(messages, IsEmpty());
  EXPECT_EQ(mine->Release() + other->Release(), 0u);
}

TEST(CompanyFile, AMessageListDiesWithItsOpening) {
  IMessageList *old = nullptr, *fresh = nullptr;
  {
    OpenCompany company;
    ASSERT_EQ(IMessageList::Create("payroll", "alerts", &old), S_OK);
  }
  // Another company is now open, so a list that simply used the current file would put the first
  // company's message into it. The fresh list of the same names shows that nothing arrived.
  ASSERT_EQ(Host::CreateCompanyFile("Other.vxw"), kDBOk);
  ASSERT_EQ(Host::OpenCompanyFile("Other.vxw", kOpenExclusive), kDBOk);
  int32_t id = 0;
  std::vector<IMessageList::Message> messages;
  EXPECT_EQ(old->Add("for the first company", &id), E_UNEXPECTED);
  EXPECT_EQ(old->Remove(1), E_UNEXPECTED);
  EXPECT_EQ(old->GetMessages(&messages), E_UNEXPECTED);

  ASSERT_EQ(IMessageList::Create("payroll", "alerts", &fresh), S_OK);
  EXPECT_EQ(fresh->GetMessages(&messages), S_OK);
  EXPECT_THAT(messages, IsEmpty());
  // The file closes before the lists are released, so releasing must not depend on an open file.
  Host::CloseCompanyFile();
  EXPECT_EQ(old->Release() + fresh->Release(), 0u);
}

}  // namespace
