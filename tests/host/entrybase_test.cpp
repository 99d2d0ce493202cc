/*
 * Tests how transaction headers and lines are written, read, linked and deleted, with each
 * parameterized test run on both kinds of company file. Records are made by helpers such as
 * AddHeader and AddLine, changed through the objects in memory, and then read again by number, so
 * that the expectations concern the file and not the copy at hand. Much of it is about what one
 * write does to other records: a header passes values on to its lines, and lines of one
 * transaction hand the main line flag among themselves. The last test needs no file and packs and
 * unpacks a record buffer alone.
 */
#include "vxtools/records/imports/entrybase.h"

#include <gmock/gmock.h>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"

namespace {

using namespace Support;
using testing::ElementsAre;

class Entrybase : public testing::TestWithParam<DBMgr::FileKind> {
 protected:
  // Reads the line again by its number, so changes that other writes made to it show up, whatever
  // the caller's copy says.
  static TargType Stored(const TargType& line) {
    return {line.number, kFeatureGeneral, kReadMayFail, kNoView};
  }

  // Returns the numbers of all lines of the transaction that carry kMainLineFlag and not just the
  // first, so two main lines or none would both be noticed.
  static std::vector<uint32_t> MainLines(uint32_t transaction) {
    std::vector<uint32_t> numbers;
    EXPECT_TRUE(MasterType::ReadTargNums(transaction, &numbers));
    std::erase_if(numbers, [](uint32_t number) {
      return !(TargType(number, kFeatureGeneral, kReadMayFail, kNoView).flags & kMainLineFlag);
    });
    return numbers;
  }

  OpenCompany company{{.kind = GetParam()}};
};

TEST_P(Entrybase, ALineComesBackWholeAlsoThroughARecordObject) {
  // All 32 flag bits are set here, but only kHeaderFlagBits may reach the line, as the last
  // expectation shows. The batch of 77 is passed on too.
  const MasterType header =
      AddHeader({.view = TViewType{3}, .batch = 77, .flags = ~0u, .exchangeRate = 1.25f});
  for (const BalType& amount : {Money("-12.50"), Qty("8%"), Qty("0.00001"), Money(""), Qty(""),
                                BalType::Zero(), BalType::Error(kBalQuantity)}) {
    // The account does not fit a signed 32-bit number, and the document number has an apostrophe
    // and a byte that is not valid UTF-8 on its own; all must come back unchanged.
    const TargType line = AddLine({.master = header.number,
                                   .view = kOpeningBalanceView,
                                   .date = Day(2024, 7, 5),
                                   .docNumber = "O'Neil \xE9",
                                   .account = 0xF0000001,
                                   .amount = amount});
    TargType read;
    TargTypeRecordBuffer buffer(&read);
    CTxnCallback scrambler;
    DBRecord record(kLinesFile, 0, line.number);
    record.InstallCallbacks(&scrambler);
    ASSERT_EQ(record.Read(buffer), kIODone);

    EXPECT_EQ(Describe(read.amount), Describe(amount));
    EXPECT_EQ(read.docNumber, "O'Neil \xE9");
    EXPECT_EQ(read.date, Day(2024, 7, 5));
    EXPECT_EQ(read.account, 0xF0000001);
    EXPECT_EQ(read.batch, 77u);
    // The main line flag is masked out because only one line of the header has it, so the rounds
    // of the loop differ there. The opening balance flag comes from the line's view.
    EXPECT_EQ(read.flags & ~kMainLineFlag, kHeaderFlagBits | kOpeningBalanceFlag);
  }
}

TEST_P(Entrybase, EachWriteRaisesTheStampEvenFromAStaleCopyAndWithinASecond) {
  const FakeClock clock;
  MasterType header = AddHeader({.view = TViewType{3}}), staleHeader = header;
  TargType line = AddLine({.master = header.number, .view = TViewType{4}}), staleLine = line;
  // The clock stands still and the stale copies still carry the first stamp, so neither time nor
  // the copy can supply a higher value: it must be raised from the stored one. Creation at noon
  // and two writes give noon + 2, and a write count of 3.
  ASSERT_TRUE(header.Write() && staleHeader.Write() && line.Write(line.number) &&
              staleLine.Write(line.number));

  TViewType view;
  uint32_t modTime;
  int32_t writeCount;
  ASSERT_TRUE(MasterType::RetrieveModTime(header.number, &view, &modTime));
  EXPECT_EQ(modTime, FakeClock::kNoonOn15June2020 + 2);
  EXPECT_EQ(view, 3);
  ASSERT_TRUE(TargType::RetrieveViewAndWriteCount(line.number, &view, &writeCount));
  EXPECT_EQ(writeCount, 3);
  EXPECT_EQ(view, 4);

  ASSERT_TRUE(line.Delete() && header.Delete());
  EXPECT_FALSE(line.Delete());
  // For an absent record the answer is true with a special value, UINT32_MAX or -1. False is kept
  // for a question that could not be asked, as with the closed file below.
  EXPECT_TRUE(MasterType::RetrieveModTime(header.number, &view, &modTime) && modTime == UINT32_MAX);
  EXPECT_TRUE(TargType::RetrieveViewAndWriteCount(line.number, &view, &writeCount) && writeCount == -1);
  Host::CloseCompanyFile();
  EXPECT_FALSE(MasterType::RetrieveModTime(header.number, &view, &modTime));
}

TEST_P(Entrybase, ATransactionAlwaysHasExactlyOneMainLine) {
  const uint32_t one = AddHeader().number, other = AddHeader().number;
  TargType first = AddLine({.master = one}), second = AddLine({.master = one});
  EXPECT_THAT(MainLines(one), ElementsAre(first.number));

  TargType third = AddLine({.master = one, .flags = kMainLineFlag});
  EXPECT_THAT(MainLines(one), ElementsAre(third.number));
  // Taking the flag off the only main line must not stick, since the transaction would be left
  // without one.
  third.flags = 0;
  ASSERT_TRUE(third.Write(third.number));
  EXPECT_THAT(MainLines(one), ElementsAre(third.number));

  // Moving the line changes two transactions at once: the old one falls back to its first line,
  // and the new one gets the arrival as its main line.
  third.master = other;
  ASSERT_TRUE(third.Write(third.number));
  EXPECT_THAT(MainLines(one), ElementsAre(first.number));
  EXPECT_THAT(MainLines(other), ElementsAre(third.number));

  ASSERT_TRUE(first.Delete());
  EXPECT_THAT(MainLines(one), ElementsAre(second.number));
  // Becoming the main line changed the record but is not counted as a write of it, so a copy read
  // earlier is not made stale.
  EXPECT_EQ(Stored(second).writeCount, 1);
}

TEST_P(Entrybase, LinesFollowTheirHeader) {
  MasterType header = AddHeader();
  const TargType line = AddLine({.master = header.number});
  header.flags = kPostedFlag;
  header.batch = 5;
  ASSERT_TRUE(header.Write());
  EXPECT_EQ(Stored(line).flags, kPostedFlag | kMainLineFlag);
  EXPECT_EQ(Stored(line).batch, 5u);

  ASSERT_TRUE(header.Delete());
  EXPECT_EQ(Stored(line).flags, kMainLineFlag);
}

TEST_P(Entrybase, MemorizedAndLiveRecordsNeverTakeEachOthersPlace) {
  TargType memorized = AddLine({.master = AddHeader({}, true).number, .account = 1}, true);
  EXPECT_FALSE(TargType().Read(memorized.number));
  EXPECT_FALSE(MasterExists(memorized.master, kNoView));
  EXPECT_FALSE(memorized.Delete());

  // Whether this write succeeds is left open. What counts is that the memorized line of the same
  // number is unharmed.
  TargType().Write(memorized.number);
  ASSERT_TRUE(memorized.ReadMemorized(memorized.number));
  EXPECT_EQ(memorized.account, 1u);
  EXPECT_TRUE(memorized.DeleteMemorized());
}

TEST_P(Entrybase, AWriteThatFailsHalfWayChangesNothing) {
  const MessageBoxRecorder boxes;
  const TargType main = AddTransaction({.account = 1});
  // RAISE(FAIL) stops the statement but, unlike ABORT, undoes nothing, so restoring the file is
  // left to the code that writes.
  TamperWithCompanyFile(
      "CREATE TRIGGER a BEFORE INSERT ON lines WHEN new.number = 99 BEGIN SELECT RAISE(FAIL, ''); END;"
      "CREATE TRIGGER b BEFORE INSERT ON transaction_lines WHEN new.number = 99 BEGIN SELECT RAISE(FAIL, "
      "''); END");

  TargType usurper;
  usurper.master = main.master;
  usurper.flags = kMainLineFlag;
  EXPECT_FALSE(usurper.Write(99));
  EXPECT_EQ(usurper.number, 0u);
  EXPECT_FALSE(usurper.Read(99));
  EXPECT_THAT(MainLines(main.master), ElementsAre(main.number));
}

INSTANTIATE_TEST_SUITE_P(, Entrybase, testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile));

TEST(EntrybaseBuffers, RefuseWhatDoesNotFitAndWhatIsCutShort) {
  TargType line;
  TargTypeRecordBuffer buffer(&line);
  int16_t size = 0;
  // A size of 70,000 does not fit the int16_t that reports it, so it must be refused and not
  // wrapped to a smaller one.
  line.docNumber = std::string(70000, 'x');
  buffer.GetFlippedWriteBufferPtr(false, &size);
  EXPECT_EQ(size, kRefusedRecordSize);

  line.docNumber = "17";
  buffer.GetFlippedWriteBufferPtr(false, &size);
  EXPECT_EQ(size, 85);
  line.docNumber = "kept";
  // All lengths from 0 to 84 are refused, and the line keeps its old text, so no field is taken
  // from a record that is cut short. The full 85 bytes then bring back the 17 that was packed.
  for (int16_t cut = 0; cut < size; ++cut) EXPECT_FALSE(buffer.ReleaseAndFlipReadBufferPtr(false, cut));
  EXPECT_EQ(line.docNumber, "kept");
  EXPECT_TRUE(buffer.ReleaseAndFlipReadBufferPtr(false, size));
  EXPECT_EQ(line.docNumber, "17");
}

}  // namespace
