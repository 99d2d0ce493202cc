#include "vxtools/records/record_numbers.h"

#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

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
  EXPECT_EQ(GetOneAvailableInventoryRecNum(), 3);
  EXPECT_THAT(numbers, ElementsAre(2, 3, 4));
  EXPECT_THAT(inventory, ElementsAre(1, 2));
  EXPECT_EQ(GetLastRecNum(), 4);
  EXPECT_EQ(GetLastInventoryRecNum(), 3);
  EXPECT_THAT(log.Texts(), ElementsAre()) << "a single user needs no bracket";

  EXPECT_EQ(GetLastTargNum(), -1);
  Store(kLinesFile, 3, 0);
  Store(kLinesFile, 2, 0);
  EXPECT_EQ(GetLastTargNum(), 3);
}

TEST(RecordNumbers, TheLastLineOfAnSqlFileIsTheLastRecord) {
  Support::OpenCompany company({.kind = DBMgr::kSqlFile});
  GetOneAvailableRecNum();
  EXPECT_EQ(GetLastTargNum(), 1);
}

TEST(RecordNumbers, AskingOutsideAWriteBracketOnlyWarns) {
  Support::OpenCompany company(kOpenShared, 1);
  Support::EventRecorder log;
  ASSERT_EQ(TransactionManager::BeginTransaction(), kTransactionOk);
  EXPECT_EQ(GetOneAvailableRecNum(), 1);
  TransactionManager::EndTransaction();
  EXPECT_EQ(GetOneAvailableRecNum(), 2);
  const ReadBracket reading;
  EXPECT_EQ(GetOneAvailableInventoryRecNum(), 1);
  EXPECT_THAT(log.Texts(),
              ElementsAre(StartsWith("GetOneAvailableRecNum is called without a Write Transaction."),
                          StartsWith("GetOneAvailableInventoryRecNum is not allowed in Read Transaction.")));
}

TEST(RecordIds, RunFrom5000To65535) {
  Support::OpenCompany company;
  EXPECT_EQ(GetNumRecordIDs(nullptr), 0U);
  EXPECT_EQ(GetNewRecordID(), 5000);
  EXPECT_EQ(GetNewRecordID(), 5001);
  EXPECT_EQ(GetNumRecordIDs(nullptr), 2U);
  Store(kCountersFile, 8, 65535);
  EXPECT_EQ(GetNewRecordID(), 65535);
  EXPECT_EQ(GetNewRecordID(), 0);
  EXPECT_EQ(GetNumRecordIDs(nullptr), 65536U - 5000);
}

TEST(RecordIds, ACounterThatCannotBeReadOrWrittenGivesNone) {
  Support::OpenCompany company(kOpenShared, 1);
  Support::EventRecorder log;
  Support::MessageBoxRecorder boxes;
  Store(kCountersFile, 8, 6000, 3);
  EXPECT_EQ(GetNewRecordID(), 0);

  Store(kCountersFile, 8, 6000);
  Support::TamperWithCompanyFile("ALTER TABLE records RENAME TO hidden");
  EXPECT_EQ(GetNewRecordID(), 0);
  EXPECT_THAT(boxes.Texts(), ElementsAre()) << "no write was tried";

  Support::TamperWithCompanyFile(
      "ALTER TABLE hidden RENAME TO records;"
      "CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_EQ(GetNewRecordID(), 0);
  EXPECT_EQ(GetNumRecordIDs(nullptr), 1000U);
}

TEST(PhantomLocks, NeverFallBelowZero) {
  Support::EventRecorder log;
  IncPhantomLocks();
  DecPhantomLocks();
  DecPhantomLocks();
  IncPhantomLocks();
  DecPhantomLocks();
  EXPECT_EQ(log.Count("_PhantomLocks > 0"), 1);
}

}  // namespace
