/*
 * Runs DBRecord, with the cursors DBIndex and DBKey beside it, mostly against a company file
 * opened by the fixture. SpyHook and SpyBuffer stand at the two ends of an operation: the hook is
 * told the size before a write or after a read and may refuse it, and the buffer logs how it was
 * released. The last database result is shared by all operations, so several tests set it first to
 * tell a fresh value from a stale one.
 */
#include "vxtools/records/cursors/db_record.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/company_file.h"
#include "support/recorders.h"
#include "support/scripted_database.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_auto_iterator.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/record_files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The fixture gives file 101 text keys. File 100 is not listed there and proves to have long keys,
// since 65535 and -1 are different keys in it.
constexpr int16_t kNumbers = 100, kTexts = 101;

// Four bytes of room, and a log of how it was released.
struct SpyBuffer : DBBuf {
  void* GetReadBufferPtr(int16_t* size) override {
    *size = sizeof bytes;
    return bytes;
  }
  bool ReleaseAndFlipReadBufferPtr(bool, int16_t size) override { return Released("whole", size); }
  bool ReleaseAndFlipReadBufferPtrNoDyn(bool, int16_t size) override { return Released("header", size); }
  bool ReleaseArrayAndFlipReadBufferPtr(bool, int16_t size, int16_t) override {
    return Released("array", size);
  }
  // Every kind of release ends here, which keeps the log in the order of the calls. The answer
  // stands for the conversion: with converts false, the record was read but its bytes count as not
  // converted.
  bool Released(const std::string& how, int16_t size) {
    releases.push_back(how + " " + std::to_string(size));
    return converts;
  }

  char bytes[4] = {};
  bool converts = true;
  std::vector<std::string> releases;
};

struct SpyHook : DBCallback {
  // Writes are logged and refused by the same rule as reads, so sizes holds both kinds in call
  // order.
  bool BeforeWrite(void*, int16_t size) override { return AfterRead(nullptr, size); }
  bool AfterRead(void*, int16_t size) override {
    sizes.push_back(size);
    return accepts;
  }

  bool accepts = true;
  std::vector<int> sizes;
};

// The text is a copy because the buffer needs writable bytes, and it must stay under 32768 bytes
// to fit the size.
bool WriteText(DBRecord&& record, std::string text) {
  NoFlipRecordBuffer buffer(text.data(), static_cast<int16_t>(text.size()));
  return record.Write(buffer);
}

// Anything but kIODone reads as "missing", so an error and an absent record look alike here; tests
// that must tell them apart call Read themselves.
std::string ReadText(DBRecord&& record) {
  char text[400];
  NoFlipRecordBuffer buffer(text, sizeof text);
  return record.Read(buffer) == kIODone ? std::string(text, buffer.GetExtractedSize()) : "missing";
}

class Record : public testing::Test {
 protected:
  Support::OpenCompany m_company{{.keyKinds = {{kTexts, kTextKey}}}};
  Support::EventRecorder m_events;
  Support::MessageBoxRecorder m_boxes;
};

// How much of a key counts depends on the file. Text keys match on 79 characters, so the 82
// written here are found by the first 79, while 78 are another key. kListsFile keeps 16 bits,
// where 65535 and -1 are the same. kLinesFile ignores the key, so 12345, 0 and 7 all lead to
// record 1.
TEST_F(Record, IsFoundUnderEachFormOfItsKey) {
  const std::string longName(79, 'n');
  WriteText({kTexts, TextKey((longName + "cut").c_str()), 1}, "text");
  WriteText({kListsFile, 65535, 1}, "short");
  WriteText({kNumbers, 65535, 1}, "long");
  WriteText({kLinesFile, 12345, 1}, "line");

  EXPECT_EQ(ReadText({kTexts, TextKey(longName.c_str()), 1}), "text");
  EXPECT_EQ(ReadText({kTexts, TextKey(longName.c_str() + 1), 1}), "missing");
  EXPECT_EQ(ReadText({kListsFile, -1, 1}), "short");
  EXPECT_EQ(ReadText({kNumbers, 65535, 1}), "long");
  EXPECT_EQ(ReadText({kNumbers, -1, 1}), "missing");
  EXPECT_EQ(ReadText({kLinesFile, 0, 1}), "line");

  DBRecord line(kLinesFile, 7, 1);
  EXPECT_TRUE(line.Exists());
  EXPECT_EQ(line.Delete(), kIODone);
  EXPECT_EQ(line.Delete(), kIONotFound);
  EXPECT_FALSE(line.Exists());
  EXPECT_EQ(GetLastDbResult(), kDBNotFound);
}

TEST_F(Record, EveryReadStaysInsideTheAreaAndReportsAFailedConversion) {
  // The text has 20 bytes but the spy has room for 4, so 4 is the size that the releases and the
  // hook must show.
  WriteText({kNumbers, 0, 1}, "longer than the area");
  DBRecord record(kNumbers, 0, 1);
  SpyHook hook;
  SpyBuffer buffer;
  buffer.converts = false;
  record.InstallCallbacks(&hook);
  int16_t size = 0;

  const IOReturnTag results[] = {record.Read(buffer),         record.ReadPartial(buffer),
                                 record.ReadHeader(buffer),   record.ReadHeaderAndDynArray(buffer),
                                 record.ReadArray(buffer, 2), record.ReadGetSize(buffer, &size)};
  // 0x1064 is 0x64, or 100, with the bit for a failed conversion added. ReadArray answers plain
  // 100: it does not report that its buffer failed to convert.
  EXPECT_THAT(results, ElementsAre(0x1064, 0x1064, 0x1064, 0x1064, 100, 0x1064));
  EXPECT_THAT(buffer.releases,
              ElementsAre("whole 4", "whole 4", "header 4", "whole 4", "array 4", "whole 4"));
  EXPECT_THAT(hook.sizes, ElementsAre(4, 4, 4, 4, 4));
  EXPECT_EQ(size, 4);
}

// A refusal by the hook looks to the caller like a missing record: kIONotFound, and a size of 0 in
// place of the 9 set before. The buffer is released even then, once for each read and with size 0.
TEST_F(Record, AMissingOrRefusedRecordReleasesNothing) {
  WriteText({kNumbers, 0, 1}, "ab");
  DBRecord present(kNumbers, 0, 1), missing(kNumbers, 0, 2);
  SpyHook hook;
  hook.accepts = false;
  present.InstallCallbacks(&hook);
  SpyBuffer buffer;
  NullRecordBuffer nothing;
  int16_t size = 9;

  EXPECT_EQ(present.Read(buffer), kIONotFound);
  EXPECT_EQ(present.ReadGetSize(buffer, &size), kIONotFound);
  EXPECT_EQ(missing.ReadGetSize(buffer, &size), kIONotFound);
  EXPECT_EQ(size, 0);
  EXPECT_THAT(buffer.releases, ElementsAre("whole 0", "whole 0", "whole 0"));

  // With a NullRecordBuffer there is nothing to fill, so even a missing record gives kIODone; only
  // the last database result still tells that it was not there.
  EXPECT_EQ(missing.Read(nothing), kIODone);
  EXPECT_EQ(GetLastDbResult(), kDBNotFound);
  EXPECT_EQ(present.ReadGetSize(buffer, nullptr), kIOFailed);
  EXPECT_TRUE(m_events.HasFailedCheck("pSize"));

  // A stale success must not pass for that of a read that was never made.
  NoFlipRecordBuffer noRoom(buffer.bytes, 0);
  SetLastDbResult(kDBOk);
  EXPECT_EQ(present.ReadGetSize(noRoom, &size), kIOFailed);
}

TEST_F(Record, RefusedAndEmptyWritesReachNoSession) {
  DBRecord record(kNumbers, 0, 1);
  SpyHook hook;
  record.InstallCallbacks(&hook);
  char bytes[4] = {};
  NoFlipRecordBuffer buffer(bytes, sizeof bytes);
  NullRecordBuffer nothing;
  // kDBRetry serves as a mark: a write that reached the database would replace it.
  SetLastDbResult(kDBRetry);

  EXPECT_TRUE(record.Write(nothing));
  EXPECT_TRUE(record.WriteArray(nothing, 3));
  // The array has 4 bytes. The write is refused before the hook is asked, which is why sizes stays
  // empty.
  buffer.SetBufSize(5);
  EXPECT_FALSE(record.Write(buffer));
  EXPECT_THAT(hook.sizes, IsEmpty());

  hook.accepts = false;
  buffer.SetBufSize(4);
  EXPECT_FALSE(record.Write(buffer));
  EXPECT_EQ(GetLastDbResult(), kDBRetry);
  EXPECT_FALSE(record.Exists());
  EXPECT_THAT(m_boxes.boxes, IsEmpty());
}

// Unlike a refused write, one that fails in the database leaves an event with the result, file,
// key, record and size, and shows a box. With no company file open, a delete gives kIOFailed
// rather than kIONotFound.
TEST_F(Record, AFailedWriteIsLoggedAndShown) {
  Host::CloseCompanyFile();
  EXPECT_FALSE(WriteText({kNumbers, 5, 6}, "abc"));
  EXPECT_TRUE(m_events.Has("result -2, file 100, key 5, record 6, 3 bytes"));
  EXPECT_THAT(m_boxes.Texts(), ElementsAre(HasSubstr("C = 88")));
  EXPECT_EQ(DBRecord(kNumbers, 5, 6).Delete(), kIOFailed);
}

// The 258 bytes are zeros but for one 'A', so the stored bytes show the scrambling itself.
// Positions 0 and 256 both hold zero, yet they are stored as 5A and 5B, so the pattern does not
// simply repeat after 256 bytes.
TEST_F(Record, TheTransactionHookScramblesTheStoredCopyOnly) {
  CTxnCallback scrambler;
  DBRecord record(kNumbers, 0, 1);
  record.InstallCallbacks(&scrambler);
  std::string plain(258, '\0');
  plain[1] = 'A';
  std::string memory = plain;
  NoFlipRecordBuffer buffer(memory.data(), 258);

  ASSERT_TRUE(record.Write(buffer));
  EXPECT_EQ(memory, plain);
  // This record has no hook and returns the bytes as stored; the read with the hook below has to
  // turn them back.
  const std::string stored = ReadText({kNumbers, 0, 1});
  EXPECT_EQ(stored.substr(0, 4) + stored.substr(255), "\x5A\x40\xA8\x4F\xB3\x5B\x02");

  memory.assign(258, '?');
  ASSERT_EQ(record.Read(buffer), kIODone);
  EXPECT_EQ(memory, plain);
}

// As another server may answer. The host's own refuses a file that gives one of its files such a kind.
TEST_F(Record, AnUnknownKindOfKeyFailsEveryOperationWhateverTheLastResult) {
  struct Walk : DBAutoKeyIterator {
    using DBAutoKeyIterator::DBAutoKeyIterator;
    bool HandleRecord() override { return true; }
  };
  Support::ScriptedDatabase unknownKeys;
  unknownKeys.keyKind = DBKeyKind{7};
  SpyBuffer buffer;
  int16_t size;
  const auto record = [&] { return DBRecord(&unknownKeys, kNumbers, 1, 1, kDataSourceOfFile); };
  const struct {
    std::function<int()> run;
    const char* code;
  } operations[] = {
      {[&] { return record().Read(buffer); }, "C = 317"},
      {[&] { return record().ReadGetSize(buffer, &size); }, "C = 317"},
      {[&] { return record().Delete(); }, "C = 317"},
      {[&] { return record().Exists(); }, "C = 317"},
      {[&] { return WriteText(record(), "x"); }, "C = 317"},
      {[&] { return Walk(buffer, &unknownKeys, kNumbers, 1).Iterate(); }, "C = 317"},
      {[&] { return DBIndex(&unknownKeys, kNumbers, kDataSourceOfFile).Find(buffer, 1, 1); }, "C = 338"},
      {[&] { return DBKey(&unknownKeys, kNumbers, 1, kDataSourceOfFile).First(buffer); }, "C = 338"},
      {[&] { return DBKey(&unknownKeys, kNumbers, 1, kDataSourceOfFile).Last(buffer); }, "C = 338"},
      {[&] { return DBKey(&unknownKeys, kNumbers, 1, kDataSourceOfFile).Find(buffer, 1); }, "C = 338"},
  };
  for (const auto& [run, code] : operations) {
    m_boxes.boxes.clear();
    // The last result says success before each operation, so the 0 and the box must come from the
    // unknown kind of key. ElementsAre with a single matcher also demands exactly one box.
    SetLastDbResult(kDBOk);
    EXPECT_EQ(run(), 0);
    EXPECT_THAT(m_boxes.Texts(), ElementsAre(HasSubstr(code)));
  }
}

// Each read sees what was committed before it, by another connection or in an earlier opening, and what its
// own open transaction wrote; reads of other files, of missing records and of damaged ones come between.
TEST_F(Record, EachReadSeesWhatWasDoneBeforeIt) {
  WriteText({kNumbers, 1, 1}, "number");
  WriteText({kTexts, TextKey("a"), 1}, "text");
  WriteText({kListsFile, 1, 1}, "short");
  // Lives outside the table because it must stay open across steps. Ending it by reset commits
  // nothing: "mine" is gone and 42 is back. While a read transaction is open, a change by another
  // connection stays unseen, so "later" appears only after the reset.
  std::optional<Support::GlobalTransaction> transaction;
  const auto byOther = [](const char* sql) { return [sql] { Support::TamperWithCompanyFile(sql); }; };
  const auto reopen = [](const char* sql) {
    return [sql] {
      // The file is closed first, so that the change falls between two openings and the next read
      // cannot lean on anything kept from before.
      Host::CloseCompanyFile();
      Support::TamperWithCompanyFile(sql);
      ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenExclusive), kDBOk);
    };
  };
  // The order of the steps matters, as each starts from the data that the ones before it left. The
  // number 42 is stored as an integer and reads as the text "42".
  const struct {
    std::function<void()> before;
    int16_t file;
    const char* key;  // Of a file with text keys, or else null for 1.
    int32_t number;
    const char* expected;
  } steps[] = {
      {nullptr, kNumbers, nullptr, 1, "number"},
      {nullptr, kTexts, "a", 1, "text"},
      {nullptr, kNumbers, nullptr, 2, "missing"},
      {nullptr, kListsFile, nullptr, 1, "short"},
      {nullptr, kNumbers, nullptr, 1, "number"},
      {byOther("UPDATE records SET data = CAST('changed' AS BLOB) WHERE file = 100"), kNumbers, nullptr, 1,
       "changed"},
      {byOther("INSERT INTO records VALUES(100, 1, 2, CAST('added' AS BLOB))"), kNumbers, nullptr, 2,
       "added"},
      {nullptr, kTexts, "a", 1, "text"},
      {byOther("DELETE FROM records WHERE file = 100 AND number = 1"), kNumbers, nullptr, 1, "missing"},
      {byOther("UPDATE records SET data = 42 WHERE file = 100"), kNumbers, nullptr, 2, "42"},
      {[&] {
         transaction.emplace(Support::GlobalTransaction::kWrite);
         WriteText({kNumbers, 1, 2}, "mine");
       },
       kNumbers, nullptr, 2, "mine"},
      {nullptr, kTexts, "a", 1, "text"},
      {[&] { transaction.reset(); }, kNumbers, nullptr, 2, "42"},
      {reopen("UPDATE records SET data = CAST('reopened' AS BLOB) WHERE file = 101"), kTexts, "a", 1,
       "reopened"},
      {nullptr, kNumbers, nullptr, 2, "42"},
      {[&] { transaction.emplace(Support::GlobalTransaction::kRead); }, kNumbers, nullptr, 2, "42"},
      {byOther("UPDATE records SET data = CAST('later' AS BLOB) WHERE file = 100"), kNumbers, nullptr, 2,
       "42"},
      {[&] { transaction.reset(); }, kNumbers, nullptr, 2, "later"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].before) steps[i].before();
    const intptr_t key = steps[i].key ? TextKey(steps[i].key) : 1;
    EXPECT_EQ(ReadText({steps[i].file, key, steps[i].number}), steps[i].expected);
  }
}

// A plain read hands the stored bytes to the buffer where they stand, and a buffer of plain fields converts
// them there; a derived record object still has them copied to the buffer's area first. Both ways give the
// same answers, bytes and sizes, for records short and long, damaged and missing, and for every kind of
// buffer.
TEST_F(Record, AReadInPlaceAnswersAsAReadIntoTheArea) {
  struct ReadIntoArea : DBRecord {
    using DBRecord::DBRecord;
  };
  struct Plain {
    int32_t number;
    int16_t count;
    char memo[6];
  };
  static VXDataDict fields[] = {
      {VXDL_FIELD_LONG, 0, offsetof(Plain, number)},
      {VXDL_FIELD_SHORT, 0, offsetof(Plain, count)},
      {VXDL_FIELD_STRING, sizeof(Plain::memo), offsetof(Plain, memo)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(Plain));
  struct DerivedBuffer : DataDictRecordBuffer {
    using DataDictRecordBuffer::DataDictRecordBuffer;
  };
  // Record 3 holds 42, 7 and "abc" for the three fields; record 4 has 14 bytes, with a memo of 8
  // letters for a field of 6. Record 1 is empty, 5 is an integer and 6 a text instead of a blob,
  // and 7 has 40000 bytes, more than an int16_t can hold. Record 0 is not inserted and stands for
  // the missing one.
  Support::TamperWithCompanyFile(
      "INSERT INTO records VALUES(100, 1, 1, X''), (100, 1, 2, X'01020304'), (100, 1, 3, "
      "X'2A000000070061626300'),"
      " (100, 1, 4, X'2A00000007006162636465666768'), (100, 1, 5, 42), (100, 1, 6, 'text'),"
      " (100, 1, 7, zeroblob(40000)), (101, 'a', 1, X'AABBCCDDEE')");

  struct Outcome {
    int result, lastResult, size;
    std::vector<std::string> releases;
    std::string bytes;
    bool operator==(const Outcome&) const = default;
  };
  const auto read = [](DBRecord&& record, int bufferKind) {
    SetLastDbResult(kDBFailed);
    Plain plain;
    // The fill shows which bytes a read left alone, and it also covers any padding, which is
    // compared byte by byte below.
    std::memset(&plain, 0x55, sizeof plain);
    char raw[6] = {};
    SpyBuffer spy;
    spy.converts = bufferKind != 1;
    NoFlipRecordBuffer noFlip(raw, sizeof raw);
    DataDictRecordBuffer byDictionary(&plain, dictionary);
    DerivedBuffer derived(&plain, dictionary);
    // bufferKind is the index: 0 is a spy that converts, 1 one that fails to, 2 the raw bytes, 3
    // and 4 the fields by dictionary.
    DBBuf* buffers[] = {&spy, &spy, &noFlip, &byDictionary, &derived};
    Outcome outcome;
    outcome.result = record.Read(*buffers[bufferKind]);
    outcome.lastResult = GetLastDbResult();
    outcome.size = record.GetCurRecSize();
    outcome.releases = spy.releases;
    outcome.bytes = std::string(spy.bytes, sizeof spy.bytes) + std::string(raw, sizeof raw) +
                    std::string(reinterpret_cast<const char*>(&plain), sizeof plain) +
                    std::to_string(noFlip.GetExtractedSize()) + "," +
                    std::to_string(byDictionary.GetExtractedSize()) + "," +
                    std::to_string(derived.GetExtractedSize());
    return outcome;
  };
  for (int bufferKind = 0; bufferKind < 5; ++bufferKind) {
    for (int32_t number = 0; number <= 7; ++number) {
      SCOPED_TRACE(testing::Message() << "buffer " << bufferKind << ", record " << number);
      const Outcome inPlace = read({kNumbers, 1, number}, bufferKind);
      EXPECT_EQ(inPlace, read(ReadIntoArea(nullptr, kNumbers, 1, number, kDataSourceOfFile), bufferKind));
      EXPECT_EQ(inPlace.result, number == 0       ? kIONotFound
                                : bufferKind == 1 ? kIODone | kIONotConverted
                                                  : kIODone);
    }
    const Outcome text = read({kTexts, TextKey("a"), 1}, bufferKind);
    EXPECT_EQ(text, read(ReadIntoArea(nullptr, kTexts, TextKey("a"), 1, kDataSourceOfFile), bufferKind));
    // The record has 5 bytes: the spy of kinds 0 and 1 has room for 4, the other areas for 6 or
    // more.
    EXPECT_EQ(text.size, bufferKind < 2 ? 4 : 5);
  }
}

}  // namespace

// Only the whole-record operations of transaction files, and the cursors of their adapters, leave the session
// for the adapters; and only in objects that leave that choice to the kind of file.
TEST(RecordRoutes, OnlySomeOperationsOnTransactionFilesOfAnSqlFileGoToTheAdapters) {
  Support::OpenCompany company({.kind = DBMgr::kSqlFile});
  Support::MessageBoxRecorder boxes;
  char text[8] = {};
  NoFlipRecordBuffer buffer(text, sizeof text);
  int16_t size = 0;
  for (const int16_t file : {kLinksFile, kHeadersFile, kMemorizedFile, kLinesFile}) {
    SCOPED_TRACE(file);
    const auto bySession = [&] { return DBRecord(nullptr, file, 0, 5, kDataSourceSession); };
    ASSERT_TRUE(WriteText(bySession(), "abc"));
    EXPECT_EQ(ReadText(bySession()), "abc");
    EXPECT_TRUE(bySession().Exists());

    // The record was written through the session, so finding it shows that the session was asked.
    // Read and Exists miss it, because they go to the adapters; ReadPartial and ReadGetSize find
    // it, with the 3 bytes of "abc".
    DBRecord byFile(file, 0, 5);
    EXPECT_EQ(ReadText({file, 0, 5}), "missing");
    EXPECT_FALSE(byFile.Exists());
    EXPECT_EQ(byFile.ReadPartial(buffer), kIODone);
    EXPECT_EQ(byFile.ReadGetSize(buffer, &size), kIODone);
    EXPECT_EQ(size, 3);

    DBIndex index(file), indexBySession(nullptr, file, kDataSourceSession);
    DBKey key(file, 0), keyBySession(nullptr, file, 0, kDataSourceSession);
    // Each comparison says for which files the cursor still runs in the session: DBIndex for
    // kMemorizedFile alone, DBKey for kHeadersFile and kLinesFile. For kLinksFile both go to the
    // adapters and do not see record 5.
    EXPECT_EQ(index.First(buffer) == kIODone, file == kMemorizedFile);
    EXPECT_EQ(key.First(buffer) == kIODone, file == kHeadersFile || file == kLinesFile);
    EXPECT_TRUE(indexBySession.First(buffer) == kIODone && indexBySession.GetRecNum() == 5);
    EXPECT_TRUE(keyBySession.Last(buffer) == kIODone && keyBySession.GetRecNum() == 5);
    EXPECT_EQ(bySession().Delete(), kIODone);
  }
  EXPECT_THAT(boxes.boxes, IsEmpty());

  // Without records of the key, the step back from behind it is taken for one onto another key.
  EXPECT_EQ(DBKey(kNumbers, 9).Last(buffer), kIONotFound);
  EXPECT_EQ(GetLastDbResult(), kDBPastEnd);
}
