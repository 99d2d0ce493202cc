// The whole road of a save, on a machine that fails at each allocation or disk operation in turn.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "support/amounts.h"
#include "support/child_process.h"
#include "support/company_file.h"
#include "support/failing_disk.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxhost/lists.h"
#include "vxhost/notices.h"
#include "vxhost/runframe.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/trans_lock.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/ipc_notify.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Support::FailingDisk;
using Support::Money;

// The first records of a new file.
constexpr uint32_t kInvoice = 1, kCustomer = 1, kAccount = 1;

TargFields LineOf(const char* amount) {
  return {.view = kFirstView,
          .date = Support::Day(2020, 6, 15),
          .account = kAccount,
          .name = kCustomer,
          .amount = Money(amount)};
}

// The work of one save: it changes a header and a line, adds a line, takes two new numbers,
// updates a name and sends a notice, so a failure can strike between changes that belong together.
class AmendInvoice : public TransactionManager::AtomicUnit {
 public:
  AmendInvoice() : AtomicUnit(0, __LINE__) {}

  bool Perform() override {
    if (!TransTag::ReadTrans(kInvoice, &m_invoice, kFirstView)) return false;
    m_invoice.Header().batch = GetNewRecordID();
    m_invoice.Lines()[0].amount = Money("150.00");
    TargType& added = m_invoice.AddTarg();
    // Assigns the TargFields part alone, so whatever else AddTarg set up in the line stays.
    static_cast<TargFields&>(added) = LineOf("25.00");
    added.inventoryRecordId = GetOneAvailableInventoryRecNum();

    LockReturnInfoType info;
    // The order matters: a number of 0 means that none could be had, and then nothing is written;
    // the name is changed only after the invoice went through. Its balance of 175.00 is the sum of
    // the two lines, 150.00 and 25.00.
    if (m_invoice.Header().batch == 0 || added.inventoryRecordId == 0 ||
        m_invoice.WriteTrans(&info) != kTransactionOk ||
        !Host::ChangeElement(CName(kCustomer), [](NameType& name) { name.balance = Money("175.00"); })) {
      return false;
    }
    // Comes last, so that no notice is asked for when a step before it has failed.
    CNotifyIPCUserTableChanged(1).NotifyAll();
    return true;
  }

 private:
  TransTag m_invoice;
};

// The lock is held until Execute has returned. If it cannot be had, the save answers false without
// starting a transaction.
bool Save() {
  LockReturnInfoType info;
  const LockPtr<TransLock> lock(
      TransLock::AcquireLock(&info, TransLock::kByTransaction, kInvoice, kAnyWriteCount, 0, kFirstView));
  return lock && TransactionManager(new AmendInvoice).Execute() == kTransactionOk;
}

// ---- Looking at the files with SQLite alone

using Rows = std::multiset<std::string>;

// Reads the files without the host's own code, so a fault in that code cannot hide itself from the
// comparison. It opens them for writing because SQLite may first have to recover what a killed
// process left.
class PlainDatabase {
 public:
  explicit PlainDatabase(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &m_handle, SQLITE_OPEN_READWRITE, nullptr);
    // Whole tables are read, so the order of the keys is never asked.
    sqlite3_create_collation(m_handle, "segments", SQLITE_UTF8, nullptr,
                             [](void*, int, const void*, int, const void*) { return 0; });
  }
  ~PlainDatabase() { sqlite3_close(m_handle); }

  // Makes one text of each row, with its columns joined by a bar, so NULL and an empty value look
  // alike. The multiset keeps rows that occur twice.
  Rows Select(const std::string& sql) const {
    Rows rows;
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(m_handle, sql.c_str(), -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(query); ++i) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(query, i));
        row.append(i == 0 ? "" : "|").append(bytes, bytes + sqlite3_column_bytes(query, i));
      }
      rows.insert(row);
    }
    // The loop ends on an error just as it does after the last row; sqlite3_finalize tells them
    // apart by returning the error of the last step. The query is tested too, because finalizing a
    // null one counts as success.
    EXPECT_TRUE(query && sqlite3_finalize(query) == SQLITE_OK) << sql << ": " << sqlite3_errmsg(m_handle);
    return rows;
  }

 private:
  sqlite3* m_handle = nullptr;
};

// Every row of every table.
Rows Books() {
  const PlainDatabase file(Support::CompanyFilePath());
  Rows books;
  for (const std::string& table : file.Select("SELECT name FROM sqlite_schema WHERE type = 'table'")) {
    // The table's name goes in front of its rows, so equal rows of two tables stay distinct.
    books.merge(file.Select("SELECT '" + table + "', * FROM " + table));
  }
  return books;
}

// A changed row shows up twice, in its old and its new form. An empty result means that both sides
// have the same rows equally often.
Rows Difference(const Rows& a, const Rows& b) {
  Rows inOnlyOne;
  std::ranges::set_symmetric_difference(a, b, std::inserter(inOnlyOne, inOnlyOne.end()));
  return inOnlyOne;
}

// The table of semaphores is in the users file, which an opening alone does not have, so there is
// nothing to read then.
Rows Semaphores() {
  if (!MultiUserMode()) return {};
  return PlainDatabase(Support::CompanyFilePath() + "-users").Select("SELECT * FROM semaphores");
}

// ---- The trials

struct Attempt {
  // What Save answered, which the books must bear out.
  bool saved;
  // Whether the planned failure struck at all; if not, the save had fewer steps than the place
  // asked for.
  bool metFailure;
};

class FailingMachine : public testing::TestWithParam<std::tuple<DBMgr::FileKind, OpenMode>> {
 protected:
  // Prepares what the trials compare with: the bytes of the file before the save, and its rows
  // before and after one save without failures. The company is closed before the bytes are read,
  // so that the copy is complete in itself.
  FailingMachine() {
    // A shortage is to end the application, as it does in one that has started its modules.
    GMemInitMod();
    {
      const Support::OpenCompany company({.kind = std::get<DBMgr::FileKind>(GetParam())});
      Host::AddElement<CAccnt>("Checking");
      Host::AddElement<CName>("Acme");
      Support::AddTransaction(LineOf("100.00"), "1001");
    }
    m_original = Support::ReadFile(Support::CompanyFilePath());
    m_before = Books();
    {
      const Support::OpenCompany company = Open();
      EXPECT_TRUE(Save());
    }
    m_after = Books();
    DiskIOTermMod();
  }

  // Runs `attempt` with 0, 1, 2 ... as the place of its failure, until a save gets through without meeting
  // it. `statedEnd` is how the process may end instead of answering.
  void FailAtEachPlace(const std::function<Attempt(int place)>& attempt, std::optional<int> statedEnd = {}) {
    constexpr int kFewestPlaces = 5;
    int place = 0;
    // Without the test for HasFailure, a save that never gets through would keep the loop going
    // for ever.
    for (bool metFailure = true; metFailure && !HasFailure(); ++place) {
      SCOPED_TRACE(testing::Message() << "failing at place " << place);
      Support::WriteFile(Support::CompanyFilePath(), m_original);
      // Each trial has a process of its own, since the failure may end it.
      Support::ChildProcess user([&](const Support::Channel& test) {
        const Support::OpenCompany company = Open();
        const Attempt outcome = attempt(place);
        // Sent before the checks, so that the test knows the save came to an answer whatever
        // follows.
        test.Send(outcome.metFailure);
        ExpectSoundAfter(outcome);
      });
      const auto answer = user.Receive();
      // No answer means that the process died on the way, which counts as having met the failure,
      // so the next place is tried.
      metFailure = answer.value_or(true);
      EXPECT_EQ(user.Wait(), answer ? 0 : statedEnd);
      const Rows books = Books();
      // After an answer the books must be as after a save, because a save that failed was
      // repeated. A process that died may leave them as before or as after, but nothing in
      // between.
      EXPECT_EQ(Difference(books, !answer && books == m_before ? m_before : m_after), Rows());
    }
    // If the failure never struck, the loop would end with place at 1 and prove nothing; this
    // catches it.
    EXPECT_GT(place, kFewestPlaces);
    RecordProperty("places", place);
  }

  void FailEachDiskOperation(FailingDisk::Failure failure, std::optional<int> statedEnd = {}) {
    FailAtEachPlace(
        [&](int place) {
          m_disk.FailAfter(place, failure);
          // Members in braces are initialized from left to right, so Save has finished before Mend
          // ends the failures and tells whether one struck.
          return Attempt{.saved = Save(), .metFailure = m_disk.Mend()};
        },
        statedEnd);
  }

  void FailEachAllocation(int inARow) {
    FailAtEachPlace(
        [&](int place) {
          const Support::FailingAllocations memory(place, inARow,
                                                   Support::FailingAllocations::kEveryAllocation);
          // The count is read after Save for the same reason, while the allocations are still
          // under control.
          return Attempt{.saved = Save(), .metFailure = memory.refused > 0};
        },
        Support::ExitCodeOf(VxAbort));
  }

 private:
  Support::OpenCompany Open() const { return {std::get<OpenMode>(GetParam()), 1}; }

  // The answer was true, nobody is kept waiting, and what was not saved can be saved now.
  void ExpectSoundAfter(Attempt attempt) const {
    // A save may answer false only if a failure struck.
    EXPECT_TRUE(attempt.saved || attempt.metFailure);
    EXPECT_EQ(Difference(Books(), attempt.saved ? m_after : m_before), Rows());
    EXPECT_FALSE(TransactionManager::IsTransactionOpen() || TransactionManager::IsGlobalWriteLockOpen());
    Host::DeliverNotices();
    EXPECT_EQ(Semaphores(), Rows());

    Host::ProcessPostedMessages();
    // Saves again if the first attempt failed. This shows that no lock or open transaction stayed
    // behind, and brings the books to the state that FailAtEachPlace expects.
    EXPECT_TRUE(attempt.saved || Save());
  }

  FailingDisk m_disk;
  // Stamps come from this clock, so rows written by separate saves can be equal.
  Support::FakeClock m_clock;
  Support::EventRecorder m_log;
  Support::MessageBoxRecorder m_boxes;
  std::string m_original;
  Rows m_before, m_after;
};

TEST_P(FailingMachine, OneAllocationFails) { FailEachAllocation(1); }
TEST_P(FailingMachine, MemoryRunsOut) { FailEachAllocation(INT_MAX); }
TEST_P(FailingMachine, OneDiskOperationFails) { FailEachDiskOperation(FailingDisk::kFailsOnce); }
TEST_P(FailingMachine, TheDiskFillsUp) { FailEachDiskOperation(FailingDisk::kFillsUp); }
// A process ended by a signal is expected to report 128 plus its number, here 137.
TEST_P(FailingMachine, TheProcessIsKilled) { FailEachDiskOperation(FailingDisk::kKills, 128 + SIGKILL); }

// Two kinds of file and two ways of opening give four variants of each test, named for instance
// SqlShared or IndexedAlone.
INSTANTIATE_TEST_SUITE_P(Save, FailingMachine,
                         testing::Combine(testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile),
                                          testing::Values(kOpenExclusive, kOpenShared)),
                         [](const auto& info) {
                           const bool isSql = std::get<DBMgr::FileKind>(info.param) == DBMgr::kSqlFile;
                           const bool isShared = std::get<OpenMode>(info.param) == kOpenShared;
                           return std::string(isSql ? "Sql" : "Indexed") + (isShared ? "Shared" : "Alone");
                         });

}  // namespace
