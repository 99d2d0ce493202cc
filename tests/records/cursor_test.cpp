#include <gmock/gmock.h>
#include <sqlite3.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/files/progress.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_auto_iterator.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/cursors/db_record.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int16_t kFile = 100, kTexts = 101;

// One number, which the buffer cannot convert when it is negative.
struct NumberBuffer : NoFlipRecordBuffer {
  NumberBuffer() : NoFlipRecordBuffer(&value, sizeof value) {}
  bool ReleaseAndFlipReadBufferPtr(bool, int16_t size) override { return size == 0 || value >= 0; }

  int32_t value = 0;
};

// Refuses the even numbers.
struct OddsOnly : DBCallback {
  bool BeforeWrite(void*, int16_t) override { return true; }
  bool AfterRead(void* data, int16_t) override { return *static_cast<int32_t*>(data) % 2 != 0; }
};

template <class Base>
struct Collector : Base {
  template <class... Key>
  explicit Collector(NumberBuffer& buffer, int16_t file, Key... key)
      : Base(buffer, file, key...), m_buffer(buffer) {}

  bool HandleRecord() override {
    values.push_back(m_buffer.value);
    return !then || then();
  }

  std::vector<int32_t> Run(IOReturnTag expected = kIODone) {
    values.clear();
    EXPECT_EQ(this->Iterate(), expected);
    return values;
  }

  std::function<bool()> then;
  std::vector<int32_t> values;
  NumberBuffer& m_buffer;
};
using IndexWalk = Collector<DBAutoIndexIterator>;
using KeyWalk = Collector<DBAutoKeyIterator>;

// Record n of key k holds the digits k and n.
class Cursors : public testing::Test {
 protected:
  Cursors() {
    for (const int32_t value : {11, 12, 13, 31, 32, 51}) Put(kFile, value / 10, value % 10, value);
  }

  void Put(int16_t file, intptr_t key, int32_t number, int32_t value) {
    NoFlipRecordBuffer buffer(&value, sizeof value);
    ASSERT_TRUE(DBRecord(file, key, number).Write(buffer));
  }

  std::vector<int32_t> Everything() { return IndexWalk(m_buffer, kFile).Run(); }

  Support::OpenCompany m_company{{.keyKinds = {{kFile, kUnsignedShortKey}, {kTexts, kTextKey}}}};
  Support::EventRecorder m_events;
  NumberBuffer m_buffer;
};

TEST_F(Cursors, WithoutACurrentRecordTheyNeitherStepNorDelete) {
  // This one runs onto the next key value when it looks for its vanished record.
  DBKey key(kFile, 1);
  ASSERT_EQ(key.Last(m_buffer), kIODone);
  DBRecord(kFile, 1, 3).Delete();
  EXPECT_EQ(key.Next(m_buffer), kIONotFound);
  EXPECT_EQ(key.GetShortKey(), 3);
  DBIndex unmoved(kFile);

  for (DBManualIterator* cursor : std::initializer_list<DBManualIterator*>{&key, &unmoved}) {
    m_events.events.clear();
    EXPECT_EQ(cursor->Next(m_buffer), kIOFailed);
    EXPECT_EQ(cursor->Prev(m_buffer), kIOFailed);
    EXPECT_EQ(cursor->Delete(), kIOFailed);
    EXPECT_EQ(m_events.Count("check for m_foundRecord failed"), 3);
  }
  EXPECT_THAT(Everything(), ElementsAre(11, 12, 31, 32, 51));
}

TEST_F(Cursors, AHookEndsTheWalkButAFailedConversionDoesNot) {
  Put(kFile, 1, 1, -1);
  OddsOnly hook;
  DBIndex index(kFile);
  DBKey key(kFile, 1);
  for (DBManualIterator* cursor : std::initializer_list<DBManualIterator*>{&index, &key}) {
    EXPECT_EQ(cursor->First(m_buffer), kIODone + kIONotConverted);
    EXPECT_EQ(cursor->Next(m_buffer), kIODone);
    EXPECT_EQ(cursor->Prev(m_buffer), kIODone + kIONotConverted);
    cursor->InstallCallbacks(&hook);
    EXPECT_EQ(cursor->Next(m_buffer), kIONotFound);
    EXPECT_EQ(cursor->Next(m_buffer), kIOFailed);
  }
  EXPECT_EQ(index.Find(m_buffer, 0, 0), kIODoneLaterKey + kIONotConverted);
}

TEST_F(Cursors, AKeyValueIsCountedAndDeletedAsAWhole) {
  int32_t first = -5, last = -5;
  DBKey absent(kFile, 2), present(kFile, 1);
  EXPECT_EQ(absent.Count(), 0);
  EXPECT_FALSE(absent.GetFirstRecNum(&first) || absent.GetLastRecNum(&last));
  EXPECT_EQ(GetLastDbResult(), kDBNotFound);
  EXPECT_EQ(first + last, -10);

  EXPECT_EQ(present.Count(), 3);
  EXPECT_TRUE(present.GetFirstRecNum(&first) && present.GetLastRecNum(&last));
  EXPECT_EQ(std::pair(first, last), std::pair(1, 3));
  present.DeleteAll();
  DBKey(kFile, 5).DeleteAll();
  EXPECT_THAT(Everything(), ElementsAre(31, 32));
}

TEST_F(Cursors, AHighShortKeyMustBeGivenSignExtended) {
  Put(kFile, 65535, 1, 1);
  Put(kFile, 65535, 2, 2);
  EXPECT_EQ(DBKey(kFile, -1).Count(), 2);
  EXPECT_EQ(DBKey(kFile, 65535).Count(), 1);
}

TEST_F(Cursors, AScanNeedsNoMoreMemoryForALargerFile) {
  const auto peakOfScan = [&](int records) {
    Support::TamperWithCompanyFile("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT " +
                                   std::to_string(records) +
                                   ") INSERT OR REPLACE INTO records SELECT 102, 0, i, zeroblob(600) FROM n");
    Support::GlobalTransaction snapshot(Support::GlobalTransaction::kRead);
    sqlite3_memory_highwater(true);
    EXPECT_EQ(DBKey(102, 0).Count(), records);
    return sqlite3_memory_highwater(false);
  };
  const int64_t justOverTheCache = peakOfScan(16'000);
  EXPECT_LT(peakOfScan(48'000), justOverTheCache * 11 / 10);
}

TEST_F(Cursors, WalksStartAndEndWhereTheirKeySays) {
  EXPECT_THAT(IndexWalk(m_buffer, kFile, 2).Run(), ElementsAre(31, 32, 51));
  EXPECT_THAT(IndexWalk(m_buffer, kFile, 6).Run(kIOFailed), IsEmpty());
  EXPECT_THAT(KeyWalk(m_buffer, kFile, 2).Run(kIOFailed), IsEmpty());
  EXPECT_THAT(KeyWalk(m_buffer, kFile, 5).Run(), ElementsAre(51));

  KeyWalk walk(m_buffer, kFile, 3);
  EXPECT_THAT(walk.Run(), ElementsAre(31, 32));
  EXPECT_EQ(walk.GetLongKey(), 5);
  EXPECT_EQ(walk.Delete(), kIOFailed);

  Put(kTexts, TextKey("ash"), 1, 1);
  Put(kTexts, TextKey("elm"), 1, 2);
  Put(kTexts, TextKey("oak"), 1, 3);
  EXPECT_THAT(IndexWalk(m_buffer, kTexts).Run(), ElementsAre(1, 2, 3));
  EXPECT_THAT(IndexWalk(m_buffer, kTexts, TextKey("birch")).Run(), ElementsAre(2, 3));
  EXPECT_THAT(KeyWalk(m_buffer, kTexts, TextKey("elm")).Run(), ElementsAre(2));
}

TEST_F(Cursors, AHandlerMayNestWalksWriteDeleteAndStop) {
  Support::GlobalTransaction transaction(Support::GlobalTransaction::kWrite);
  OddsOnly ignored;
  IndexWalk outer(m_buffer, kFile);
  outer.InstallCallbacks(&ignored);
  std::vector<size_t> leftInKey;
  outer.then = [&] {
    NumberBuffer buffer;
    leftInKey.push_back(KeyWalk(buffer, kFile, outer.GetLongKey()).Run().size());
    if (m_buffer.value == 13) Put(kFile, 2, 1, 21);
    return outer.Delete() == kIODone && m_buffer.value != 31;
  };
  EXPECT_THAT(outer.Run(), ElementsAre(11, 12, 13, 21, 31));
  EXPECT_THAT(leftInKey, ElementsAre(3, 2, 1, 1, 2));
  EXPECT_THAT(Everything(), ElementsAre(32, 51));

  SetUserAborted(true);
  EXPECT_THAT(IndexWalk(m_buffer, kFile).Run(kIOAborted), ElementsAre(32, 51));
  EXPECT_THAT(m_events.Texts(), IsEmpty());
}

TEST_F(Cursors, AnUnconvertibleRecordEndsTheProcessUnlessTheWalkIsTolerant) {
  Support::MessageBoxRecorder boxes;
  Put(kFile, 3, 2, -1);
  KeyWalk walk(m_buffer, kFile, 3);
  EXPECT_NE(Support::ExitCodeOf([&] { walk.Iterate(); }), Support::kDidNotExit);
  EXPECT_TRUE(m_events.Has("Error decompressing record.  Index: 100  Key: 3  Rec: 2\n"));
  EXPECT_TRUE(m_events.Has("C=102"));

  walk.SetFaultTolerant();
  EXPECT_THAT(walk.Run(), ElementsAre(31, -1));
}

}  // namespace
