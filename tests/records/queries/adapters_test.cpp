// The adapters, reached as their users reach them: through record objects and cursors.
#include <gmock/gmock.h>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxhost/lists.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/adapters/ed_list_key_adapter.h"
#include "vxtools/records/adapters/index_adapters.h"
#include "vxtools/records/buffers/compressed_buffer.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/imports/storeentries.h"
#include "vxtools/records/imports/time_activity.h"
#include "vxtools/records/record_files.h"

namespace {

using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;

// Works on a company file of the SQL kind. headerBuffer and lineBuffer wrap header and line, so a
// read through one of them fills the member behind it; the buffer called nothing serves moves
// where only the result or the record number matters.
class Adapters : public testing::Test {
 protected:
  // Collects record numbers until a move returns something other than kIODone. The end of the
  // records and a failure look alike here, so a walk that breaks off just gives a shorter list.
  std::vector<int32_t> Walk(auto&& cursor) {
    std::vector<int32_t> numbers;
    for (auto at = cursor.First(nothing); at == kIODone; at = cursor.Next(nothing))
      numbers.push_back(cursor.GetRecNum());
    return numbers;
  }

  static int32_t KeyOf(DateType32 date) { return static_cast<int32_t>(date.Get()); }

  static bool WriteActivity(DateType32 date, int32_t number, TimeActivityRecord activity) {
    CompressedRecordBuffer buffer(&activity, TimeActivityDictionary());
    return DBRecord(kTimeActivityFile, KeyOf(date), number).Write(buffer);
  }

  OpenCompany company{{.kind = DBMgr::kSqlFile}};
  NullRecordBuffer nothing;
  MasterType header;
  TargType line;
  MasterRecordBuffer headerBuffer{&header};
  TargTypeRecordBuffer lineBuffer{&line};
};

// The file and, for memorized records, the key choose the kind of record: key 0 of kMemorizedFile
// takes headers and key 7 takes lines. A buffer of the other kind is refused for both writing and
// reading.
TEST_F(Adapters, RecordObjectsReachHeadersAndLinesLiveAndMemorized) {
  const struct {
    int16_t file;
    int32_t key, number;
    DBBuf &own, &other;
  } routes[] = {{kHeadersFile, 5, 1, headerBuffer, lineBuffer},
                {kMemorizedFile, 0, 2, headerBuffer, lineBuffer},
                {kLinesFile, 0, 3, lineBuffer, headerBuffer},
                {kMemorizedFile, 7, 4, lineBuffer, headerBuffer}};
  for (const auto& route : routes) {
    header.number = line.number = route.number;
    header.docNumber = line.docNumber = std::to_string(route.number);
    EXPECT_FALSE(DBRecord(route.file, route.key, 0).Write(route.other));
    // DBRecord gets number 0 here; the record is stored under the number inside the header or
    // line, as the Exists checks below show.
    ASSERT_TRUE(DBRecord(route.file, route.key, 0).Write(route.own));
  }
  for (const auto& route : routes) {
    for (int32_t number = 1; number <= 4; ++number) {
      EXPECT_EQ(DBRecord(route.file, route.key, number).Exists(), number == route.number);
    }
    DBRecord record(route.file, route.key, route.number);
    EXPECT_EQ(record.Read(route.other), kIOFailed);
    ASSERT_EQ(record.Read(route.own), kIODone);
    EXPECT_EQ(&route.own == &lineBuffer ? line.docNumber : header.docNumber, std::to_string(route.number));
    EXPECT_EQ(record.Delete(), kIODone);
    EXPECT_EQ(record.Delete(), kIOFailed);
    EXPECT_EQ(record.Read(route.own), kIOFailed);
  }

  DBRecord link(kLinksFile, 1, 1);
  EXPECT_FALSE(link.Write(lineBuffer) || link.Exists() || link.Read(nothing) || link.Delete());
}

TEST_F(Adapters, AFailedWriteOrDeleteIsReported) {
  // Added before the triggers, since the first of them would refuse its line. RAISE(FAIL) makes
  // the statement itself fail, so the results below come from database errors and not from missing
  // records.
  line = AddTransaction({});
  TamperWithCompanyFile(
      "CREATE TRIGGER a BEFORE INSERT ON lines BEGIN SELECT RAISE(FAIL, ''); END;"
      "CREATE TRIGGER b BEFORE DELETE ON lines BEGIN SELECT RAISE(FAIL, ''); END;"
      "CREATE TRIGGER c BEFORE DELETE ON headers BEGIN SELECT RAISE(FAIL, ''); END");
  EXPECT_FALSE(DBRecord(kLinesFile, 0, line.number).Write(lineBuffer));
  EXPECT_EQ(DBRecord(kLinesFile, 0, line.number).Delete(), kIOFailed);
  EXPECT_EQ(DBRecord(kHeadersFile, 0, line.master).Delete(), kIOFailed);
}

TEST_F(Adapters, CursorsWalkEachHeaderOnceAndKeepMemorizedOnesApart) {
  for (const uint32_t number : {20, 10, 30}) AddHeader({.number = number, .batch = number}, number == 30);
  AddLine({.number = 3, .master = 10});
  AddLine({.number = 1, .master = 20});
  AddLine({.number = 2, .master = 10});
  AddLine({.number = 4, .master = 30}, true);

  EXPECT_THAT(Walk(DBIndex(kHeadersFile)), ElementsAre(10, 20));
  EXPECT_THAT(Walk(DBIndex(kLinesFile)), ElementsAre(1, 2, 3));
  EXPECT_THAT(Walk(DQETargIndexAdapter(DQETargIndexAdapter::kByTransaction)), ElementsAre(3, 2, 1));
  EXPECT_THAT(Walk(DBKey(kMemorizedFile, 0)), ElementsAre(30));
  EXPECT_THAT(Walk(DBKey(kMemorizedFile, 1)), ElementsAre(4));
  EXPECT_TRUE(DBKey(kMemorizedFile, 0).First(headerBuffer) == kIODone && header.batch == 30);
  EXPECT_TRUE(DBKey(kMemorizedFile, 1).Last(lineBuffer) == kIODone && line.master == 30);

  DBIndex headers(kHeadersFile);
  // The key 77 plays no part: 15 is missing, and 20 is found under the same key. Running off the
  // start gives kIONotFound, a buffer of the wrong kind kIOFailed.
  EXPECT_EQ(headers.Find(headerBuffer, 77, 15), kIONotFound);
  EXPECT_TRUE(headers.Find(headerBuffer, 77, 20) == kIODone && header.batch == 20);
  EXPECT_TRUE(headers.Prev(headerBuffer) == kIODone && header.batch == 10);
  EXPECT_EQ(headers.Prev(headerBuffer), kIONotFound);
  EXPECT_EQ(headers.First(lineBuffer), kIOFailed);
  EXPECT_EQ(DBIndex(kLinesFile).First(headerBuffer), kIOFailed);
}

TEST_F(Adapters, ALineWithAnInventoryRecordIsFilledFromItsRow) {
  AddLine({.type = TargFTypeType{6}, .account = 5, .inventoryRecordId = 8, .amount = Money("2.50")});
  AddLine({.account = 5, .inventoryRecordId = 9, .amount = Qty("3")});
  AddLine({.account = 5});

  DBIndex lines(kLinesFile);
  // With an inventory record id, the line comes back with account 0 although 5 was given, and the
  // money amount 2.50 stays while a quantity of 3 reads as 0.00. Without the id, account 5
  // survives.
  ASSERT_EQ(lines.First(lineBuffer), kIODone);
  EXPECT_EQ(std::tuple(line.number, line.inventoryRecordId, line.type, line.account, Describe(line.amount)),
            std::tuple(1u, 8u, 6, 0u, "2.50"));
  ASSERT_EQ(lines.Next(lineBuffer), kIODone);
  EXPECT_EQ(Describe(line.amount), "0.00");
  ASSERT_EQ(lines.Next(lineBuffer), kIODone);
  EXPECT_EQ(line.account, 5u);
}

TEST_F(Adapters, AQueryThatCannotRunFailsEveryMoveAndFindsNothing) {
  // The headers table stays, yet a cursor over kHeadersFile fails too, because its query also
  // needs a dropped table. Find answers kIONotFound even then, so its result alone does not tell a
  // failed query from a missing record.
  TamperWithCompanyFile("DROP TABLE lines; DROP TABLE links; DROP TABLE activities");
  for (const int16_t file : {kLinksFile, kHeadersFile, kTimeActivityFile, kLinesFile}) {
    DBIndex cursor(file);
    EXPECT_EQ(cursor.First(nothing), kIOFailed);
    EXPECT_EQ(cursor.Prev(nothing), kIOFailed);
    EXPECT_EQ(cursor.Find(nothing, 0, 1), kIONotFound);
  }
  EXPECT_FALSE(TransactionManager::IsReadTransactionOpen());
}

TEST_F(Adapters, LinksCarryTheirSidesAndEndWithAFailure) {
  AddHeader({.number = 1, .view = TViewType{3}, .exchangeRate = 1.5f});
  AddHeader({.number = 2, .view = TViewType{9}, .exchangeRate = 0.5f});
  ASSERT_TRUE(WriteTransactionLink(1, 11, {5, 6, 2, Money("-7.25"), Day(2024, 2, 29), 13, 0x52A, 8}));
  ASSERT_TRUE(WriteTransactionLink(1, 12, {.transaction2 = 3, .amount = Qty("1.5"), .flags = 0x2D5}));
  ASSERT_TRUE(WriteTransactionLink(2, 10, {}));
  // Link 10 comes last because transaction 2 follows transaction 1. Only the first side counts as
  // the key: link 12 names transaction 3 as its second side, yet key 3 has no links.
  EXPECT_THAT(Walk(DBIndex(kLinksFile)), ElementsAre(11, 12, 10));
  EXPECT_THAT(Walk(DBKey(kLinksFile, 3)), IsEmpty());

  // A read replaces the low eleven bits of flags and keeps the rest, which the preset makes
  // visible: 0xFFFFF800 | 0x2D5 = 0xFFFFFAD5. The stored 0x2D5 and 0x52A are complements within
  // 0x7FF, so each of these bits is seen both set and clear.
  LinkRecord link = {.flags = 0xFFFFFFFF};
  DataDictRecordBuffer buffer(&link, LinkDictionary());
  DBKey links(kLinksFile, 1);
  // Prev on a new cursor starts at the last link, 12. The Next after it fails without moving, so
  // the following Prev gives 11.
  ASSERT_EQ(links.Prev(buffer), kIODone);
  EXPECT_EQ(std::tuple(Describe(link.amount), link.flags), std::tuple("1.50000", 0xFFFFFAD5));
  EXPECT_EQ(links.Next(buffer), kIOFailed);
  ASSERT_EQ(links.Prev(buffer), kIODone);
  EXPECT_EQ(std::tuple(link.target1, link.target2, link.transaction2, Describe(link.amount), link.date,
                       link.sibling, link.flags, link.billPayment),
            std::tuple(5, 6, 2, "-7.25", Day(2024, 2, 29), 13, 0xFFFFFD2A, 8));
  EXPECT_EQ(std::tuple(links.GetTransaction1View(), links.GetTransaction1ExchangeRate(),
                       links.GetTransaction2View(), links.GetTransaction2ExchangeRate()),
            std::tuple(3, 1.5f, 9, 0.5f));
  EXPECT_EQ(links.Prev(buffer), kIOFailed);
  EXPECT_EQ(links.Find(buffer, 11), kIONotFound);
  EXPECT_EQ(links.First(lineBuffer), kIOFailed);

  EXPECT_TRUE(DeleteTransactionLink(1, 12));
  EXPECT_FALSE(DeleteTransactionLink(1, 12));
}

TEST_F(Adapters, TimeActivityIsWrittenThroughTheSessionAndWalkedByQuery) {
  const int32_t worker = Host::AddElement<CName>("Ann", [](NameType& name) { name.type = 2; }).GetRecNum();
  const DateType32 monday = Day(2024, 7, 1), tuesday = Day(2024, 7, 2);
  ASSERT_TRUE(WriteActivity(tuesday, 1, {11, worker, 12, 13, 14, 15, "Roof", TimeType(5400), 0xD5, 16, 17}));
  ASSERT_TRUE(WriteActivity(monday, 3, {.name = 77, .flags = 0x2A}));
  ASSERT_TRUE(WriteActivity(monday, 2, {}));
  ASSERT_TRUE(WriteActivity(monday, 4, {}));
  ASSERT_EQ(DBRecord(kTimeActivityFile, KeyOf(monday), 4).Delete(), kIODone);
  EXPECT_THAT(Walk(DBKey(kTimeActivityFile, KeyOf(monday))), ElementsAre(2, 3));

  // The preset 0xF00 survives each read, as only the low eight bits are replaced: 0xF00 | 0x2A =
  // 0xF2A, and later 0xF00 | 0xD5 = 0xFD5.
  TimeActivityRecord read = {.flags = 0xF00};
  CompressedRecordBuffer buffer(&read, TimeActivityDictionary());
  DBIndex activities(kTimeActivityFile);
  EXPECT_EQ(activities.First(buffer), kIOFailed);
  // A failed First does not block the cursor: this Next reaches Monday's record 3, the one with
  // name 77.
  ASSERT_EQ(activities.Next(buffer), kIODone);
  EXPECT_EQ(std::tuple(read.name, read.duration, read.flags), std::tuple(77, TimeType(0), 0xF2Au));

  EXPECT_EQ(activities.Find(buffer, KeyOf(monday) - 1, 1), kIONotFound);
  ASSERT_EQ(activities.Find(buffer, KeyOf(tuesday), 1), kIODone);
  EXPECT_EQ(activities.GetLongKey(), KeyOf(tuesday));
  EXPECT_EQ(std::tuple(read.job, read.name, read.item, read.payItem, read.workCode, read.classId,
                       read.note.View(), read.duration, read.flags, read.created, read.modified),
            std::tuple(11, worker, 12, 13, 14, 15, "Roof", TimeType(5400), 0xFD5u, 16u, 17u));
  EXPECT_EQ(activities.Last(lineBuffer), kIOFailed);
}

TEST_F(Adapters, ASearchForTimeActivityEndsAtTheFirstLaterOrUndatedOne) {
  const DateType32 monday = Day(2024, 7, 1), tuesday = Day(2024, 7, 2);
  ASSERT_TRUE(WriteActivity(monday, 5, {}));
  for (const int32_t number : {2, 3}) ASSERT_TRUE(WriteActivity(tuesday, number, {}));
  {
    DQETimeActivityIndexAdapter dated;
    EXPECT_EQ(dated.Find(nothing, KeyOf(tuesday), 3), kIODone);
    EXPECT_EQ(dated.Find(nothing, KeyOf(tuesday), 4), kIONotFound);
    // The search passes Monday's 5 and stops at the first later record, Tuesday's 2. That one is
    // accepted if its number matches, whatever its date, so 2 is found and 3 is not. The cursor
    // stays there, and Next gives 3.
    EXPECT_EQ(dated.Find(nothing, KeyOf(monday), 2), kIODone);
    EXPECT_EQ(dated.Find(nothing, KeyOf(monday), 3), kIONotFound);
    EXPECT_TRUE(dated.Next(nothing) == kIODone && dated.CurrentRecNum() == 3);
  }
  ASSERT_TRUE(WriteActivity({}, 9, {}));
  DQETimeActivityIndexAdapter all;
  // The undated record 9 is met before Monday's 5 and ends the search: 9 matches by number, while
  // looking for 5 gives kIOFailed and not kIONotFound.
  EXPECT_EQ(all.Find(nothing, KeyOf(monday), 5), kIOFailed);
  EXPECT_EQ(all.Find(nothing, KeyOf(monday), 9), kIODone);
  EXPECT_EQ(all.Find(nothing, -1, 5), kIONotFound);
}

TEST_F(Adapters, WhatIsNoTimeActivityIsNotStoredAsOne) {
  const MessageBoxRecorder boxes;
  char bytes[] = "\xFF\xFF";
  // Three raw bytes, counting the terminator, stand where a compressed activity belongs. The write
  // has to fail and leave no record behind.
  NoFlipRecordBuffer buffer(bytes, sizeof bytes);
  DBRecord record(kTimeActivityFile, 1, 1);
  EXPECT_FALSE(record.Write(buffer));
  EXPECT_FALSE(record.Exists());
}

TEST_F(Adapters, AListKnowsItsLastRecordNumber) {
  // 0 means a known list that is still empty; 13 is not in the table and gives -1.
  for (const DQE::ListTable& table : DQE::kListTables)
    EXPECT_EQ(DBEdListKeyAdapter(table.list).GetLastRecNum(), 0);
  EXPECT_FALSE(DBEdListKeyAdapter(DQE::kNamesList).Exists());
  EXPECT_EQ(DBEdListKeyAdapter(13).GetLastRecNum(), -1);

  // Names of all three types share one numbering, so the last is 3; accounts are numbered apart
  // and stand at 1.
  for (const int32_t type : {3, 1, 2}) {
    Host::AddElement<CName>(std::to_string(type), [&](NameType& name) { name.type = type; });
  }
  Host::AddElement<CAccnt>("Checking");
  EXPECT_TRUE(DBEdListKeyAdapter(DQE::kNamesList).Exists());
  EXPECT_EQ(DBEdListKeyAdapter(DQE::kNamesList).GetLastRecNum(), 3);
  EXPECT_EQ(DBEdListKeyAdapter(DQE::kAccountsList).GetLastRecNum(), 1);
}

}  // namespace
