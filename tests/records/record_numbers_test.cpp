/*
 * Takes record numbers and record ids from a company file and checks that none is given twice,
 * whether a unit is retried, a counter is damaged or two processes save at once. Child processes
 * play the other users; they report over a channel, and the parent compares what they report with
 * what the file holds. Recorders catch the warnings and message boxes raised on the way.
 */
#include "vxtools/records/record_numbers.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxhost/company_file.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Writes only the first size bytes of the value, which lets a test store a record that is too
// short. The size must not exceed the four bytes of value.
void Store(int16_t file, int32_t recordNumber, uint32_t value, int16_t size = 4) {
  NoFlipRecordBuffer buffer(&value, size);
  ASSERT_TRUE(DBRecord(file, 0, recordNumber).Write(buffer));
}

TEST(RecordNumbers, ComeFromTwoSeparateSeries) {
  Support::OpenCompany company;
  Support::EventRecorder log;
  std::vector<int32_t> numbers, inventory;
  EXPECT_EQ(GetOneAvailableRecNum(), 1);
  GetManyAvailableRecNums(3, numbers);
  GetManyAvailableInventoryRecNums(2, inventory);
  // The inventory series has given 1 and 2, so 3 is next, although the other series already stands
  // at 4.
  EXPECT_EQ(GetOneAvailableInventoryRecNum(), 3);
  EXPECT_THAT(numbers, ElementsAre(2, 3, 4));
  EXPECT_THAT(inventory, ElementsAre(1, 2));
  EXPECT_EQ(GetLastRecNum(), 4);
  EXPECT_EQ(GetLastInventoryRecNum(), 3);
  EXPECT_THAT(log.Texts(), ElementsAre()) << "a single user needs no bracket";

  EXPECT_EQ(GetLastTargNum(), -1);
  Store(kLinesFile, 3, 0);
  Store(kLinesFile, 2, 0);
  // The highest line number counts, not the one written last; without lines the answer is -1.
  EXPECT_EQ(GetLastTargNum(), 3);
}

TEST(RecordNumbers, TheLastLineOfAnSqlFileIsTheLastRecord) {
  Support::OpenCompany company({.kind = DBMgr::kSqlFile});
  GetOneAvailableRecNum();
  // No line was stored here; the answer is the record number just taken.
  EXPECT_EQ(GetLastTargNum(), 1);
}

TEST(RecordNumbers, AskingOutsideAWriteBracketOnlyWarns) {
  Support::OpenCompany company(kOpenShared, 1);
  Support::EventRecorder log;
  ASSERT_EQ(TransactionManager::BeginTransaction(), kTransactionOk);
  EXPECT_EQ(GetOneAvailableRecNum(), 1);
  TransactionManager::EndTransaction();
  // The number is given all the same and the series goes on from 1 to 2. Only the call inside the
  // write bracket leaves no warning.
  EXPECT_EQ(GetOneAvailableRecNum(), 2);
  const ReadBracket reading;
  EXPECT_EQ(GetOneAvailableInventoryRecNum(), 1);
  EXPECT_THAT(log.Texts(),
              ElementsAre(StartsWith("GetOneAvailableRecNum is called without a Write Transaction."),
                          StartsWith("GetOneAvailableInventoryRecNum is not allowed in Read Transaction.")));
}

// Numbers its record before it saves it, and keeps the number when it is performed again. The first commit
// answers that another attempt may succeed, and meanwhile the other user, if there is one, saves a record of
// its own. The second attempt numbers a second record.
class KeepsItsNumber : public TransactionManager::AtomicUnit {
 public:
  // Lives outside the unit, so the test can read the results after Execute.
  struct Numbers {
    int32_t kept = 0, theirs = 0, second = 0;
  };

  KeepsItsNumber(Numbers& numbers, const Support::Channel* other)
      : AtomicUnit(0, 0), m_numbers(numbers), m_other(other) {}

  bool Perform() override {
    // Only the first attempt takes this number. If the rollback also took back the counter, the
    // next caller could get the same number and overwrite the record.
    if (m_numbers.kept == 0) m_numbers.kept = GetOneAvailableRecNum();
    if (Support::PutText(m_numbers.kept, "kept") != kDBOk) return false;
    if (++m_attempts == 1) {
      // Perform still returns true, so that the commit is tried and its answer, kDBRetry, leads to
      // the second attempt.
      Host::FailOpenTransaction(kDBRetry);
      return true;
    }
    m_numbers.second = GetOneAvailableRecNum();
    return Support::PutText(m_numbers.second, "second") == kDBOk;
  }

  bool Rollback() override {
    if (m_other) {
      // Runs between the two attempts. Receive waits until the other user has committed, so its
      // number is taken before the second attempt asks for one.
      m_other->Send();
      m_numbers.theirs = static_cast<int32_t>(m_other->Receive().value_or(0));
    }
    return true;
  }

 private:
  Numbers& m_numbers;
  // Null when the unit runs without another user.
  const Support::Channel* m_other;
  int m_attempts = 0;
};

class ARetriedUnit : public testing::TestWithParam<bool> {};

TEST_P(ARetriedUnit, WritesOnlyUnderNumbersThatAreStillItsOwn) {
  const bool withAnotherUser = GetParam();
  Support::CreateCompanyFile();
  std::optional<Support::ChildProcess> other;
  if (withAnotherUser) {
    other.emplace([](const Support::Channel& parent) {
      const Support::OpenCompany company(kOpenShared, 2);
      ASSERT_EQ(TransactionManager::BeginTransaction(), kTransactionOk);
      TransactionManager::EndTransaction();
      parent.Send();
      // Each message asks for one save; the loop ends when the channel gives no more.
      while (parent.Receive()) {
        ASSERT_EQ(TransactionManager::BeginTransaction(), kTransactionOk);
        const int32_t number = GetOneAvailableRecNum();
        Support::PutText(number, "theirs");
        ASSERT_EQ(TransactionManager::EndTransaction(), kTransactionOk);
        parent.Send(number);
      }
    });
    // Waits until the child has opened the file and finished its first bracket, before this
    // process opens it too.
    other->Receive();
  }
  const Support::OpenCompany company(kOpenShared, 1);
  KeepsItsNumber::Numbers numbers;
  ASSERT_EQ(TransactionManager(new KeepsItsNumber(numbers, other ? &*other : nullptr)).Execute(),
            kTransactionOk);

  EXPECT_NE(numbers.second, numbers.kept);
  // Different numbers alone would not show a lost record, so the texts are read back as well.
  EXPECT_EQ(Support::GetText(numbers.kept), "kept");
  EXPECT_EQ(Support::GetText(numbers.second), "second");
  if (withAnotherUser) {
    EXPECT_NE(numbers.theirs, numbers.kept);
    EXPECT_EQ(Support::GetText(numbers.theirs), "theirs");
  }
}

INSTANTIATE_TEST_SUITE_P(, ARetriedUnit, testing::Bool());

TEST(RecordIds, RunFrom5000To65535) {
  Support::OpenCompany company;
  EXPECT_EQ(GetNumRecordIDs(nullptr), 0U);
  EXPECT_EQ(GetNewRecordID(), 5000);
  EXPECT_EQ(GetNewRecordID(), 5001);
  EXPECT_EQ(GetNumRecordIDs(nullptr), 2U);
  // Record 8 holds the next id to give. After 65535 is given it stands at 65536, so the next call
  // returns 0 for none, and the count is 65536 - 5000 = 60536.
  Store(kCountersFile, 8, 65535);
  EXPECT_EQ(GetNewRecordID(), 65535);
  EXPECT_EQ(GetNewRecordID(), 0);
  EXPECT_EQ(GetNumRecordIDs(nullptr), 65536U - 5000);
}

TEST(RecordIds, ACounterThatCannotBeReadOrWrittenGivesNone) {
  Support::OpenCompany company(kOpenShared, 1);
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  // Three bytes are too few for the counter, so it cannot be read.
  Store(kCountersFile, 8, 6000, 3);
  EXPECT_EQ(GetNewRecordID(), 0);

  Store(kCountersFile, 8, 6000);
  // Without its table the counter cannot be read, and the call must give up before it writes.
  Support::TamperWithCompanyFile("ALTER TABLE records RENAME TO hidden");
  EXPECT_EQ(GetNewRecordID(), 0);
  EXPECT_THAT(boxes.Texts(), ElementsAre()) << "no write was tried";

  Support::TamperWithCompanyFile(
      "ALTER TABLE hidden RENAME TO records;"
      "CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(GetNewRecordID(), 0);
  // The counter can be read again but not advanced. It still stands at 6000, hence 1000 ids, and
  // the id that could not be recorded was not given out.
  EXPECT_EQ(GetNumRecordIDs(nullptr), 1000U);
}

TEST(PhantomLocks, NeverFallBelowZero) {
  Support::EventRecorder log;
  IncPhantomLocks();
  DecPhantomLocks();
  DecPhantomLocks();
  IncPhantomLocks();
  DecPhantomLocks();
  // Only the second decrement finds zero. Had it gone to -1, the next increment would reach just 0
  // and the last decrement would be logged too.
  EXPECT_EQ(log.Count("_PhantomLocks > 0"), 1);
}

}  // namespace

namespace {

constexpr int16_t kSaves = 100;

// Each save takes an id and a record number, and stores the one under the other.
void SaveUntilDone(int16_t userId, const Support::Channel& parent) {
  const Support::OpenCompany company(kOpenShared, userId);
  for (int save = 0; save < 40; ++save) {
    ASSERT_EQ(TransactionManager::BeginTransaction(), kTransactionOk);
    const uint16_t id = GetNewRecordID();
    const int32_t number = GetOneAvailableRecNum();
    Store(kSaves, number, id);
    // Only committed saves are reported. The id fills the low 16 bits: number 3 with id 5002 is
    // sent as 3 * 65536 + 5002 = 201610.
    if (TransactionManager::EndTransaction() == kTransactionOk) parent.Send(int64_t{number} << 16 | id);
  }
}

}  // namespace

TEST(RecordIds, TwoProcessesNeverGetTheSameIdOrNumber) {
  Support::CreateCompanyFile();
  Support::ChildProcess first(std::bind_front(SaveUntilDone, 2)), second(std::bind_front(SaveUntilDone, 3));
  std::set<int32_t> ids, numbers;
  for (const Support::ChildProcess* child : {&first, &second}) {
    for (std::optional<int64_t> saved = child->Receive(); saved; saved = child->Receive()) {
      // The insertion fails if either process has already reported the same id.
      EXPECT_TRUE(ids.insert(static_cast<int32_t>(*saved & 0xFFFF)).second) << "id " << (*saved & 0xFFFF);
      EXPECT_TRUE(numbers.insert(static_cast<int32_t>(*saved >> 16)).second) << "number " << (*saved >> 16);
    }
  }
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(second.Wait(), 0);

  const Support::OpenCompany company;
  // Two times 40 saves, so every commit succeeded. With 80 different ids from 5000 to 5079, none
  // was skipped.
  EXPECT_EQ(ids.size(), 80U);
  EXPECT_EQ(GetNumRecordIDs(nullptr), ids.size());
  EXPECT_EQ(*ids.begin(), kFirstRecordID);
  EXPECT_EQ(*ids.rbegin(), kFirstRecordID + 79);
  for (const int32_t number : numbers) {
    uint32_t id = 0;
    NoFlipRecordBuffer buffer(&id, sizeof id);
    // Each reported number must lead to a stored record that holds one of the reported ids.
    EXPECT_EQ(DBRecord(kSaves, 0, number).Read(buffer), kIODone);
    EXPECT_TRUE(ids.contains(static_cast<int32_t>(id)));
  }
}
