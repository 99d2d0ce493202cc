// What the cursors make of the answers that another database server may give.
#include <gtest/gtest.h>

#include <deque>

#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"

namespace {

constexpr int32_t kKey = 4;

// A manager with one session, whose reads and moves give the queued answers and then 21.
class ScriptedDatabase : public IDBManager, public IVDBSession {
 public:
  std::deque<int> answers;
  bool isPositioned = true;
  int32_t currentKey = kKey;

 private:
  VXDBRetCode Answer() {
    if (answers.empty()) return kDBNotFound;
    const int answer = answers.front();
    answers.pop_front();
    return static_cast<VXDBRetCode>(answer);
  }

  VXDBRetCode Read(int16_t, const void*, int32_t, void*, int16_t, DBReadMode, bool) override {
    return Answer();
  }
  VXDBRetCode FirstInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode NextInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode PrevInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode LastInIndex(int16_t, void*, int16_t) override { return Answer(); }
  VXDBRetCode FirstWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode NextWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode PrevWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  VXDBRetCode LastWithKey(int16_t, const void*, void*, int16_t) override { return Answer(); }
  bool StillPositioned() override { return isPositioned; }
  const void* GetCurrentKey() override { return &currentKey; }
  DBKeyKind GetKeyKind(int16_t) override { return kLongKey; }
  IVDBSession* GetSession(IVDBSession*) override { return this; }
  IDBManager* GetManager() override { return this; }

  // The rest plays no part.
  int32_t Open(OpenMode, int32_t, const char*, uint32_t, bool) override { return {}; }
  int32_t Create(OpenMode, const char*, uint32_t, uint32_t, uint32_t, uint32_t) override { return {}; }
  VXDBRetCode Finish(bool, bool) override { return {}; }
  const char* GetDataFilePath() override { return {}; }
  bool IsNative() override { return {}; }
  void ReleaseSession(IVDBSession*) override {}
  DBMgr::IFileManager* GetSource() override { return {}; }
  void Prepare() override {}
  VXDBRetCode Write(int16_t, const void*, int32_t, const void*, int16_t, bool) override { return {}; }
  VXDBRetCode Delete(int16_t, const void*, int32_t, bool) override { return {}; }
  int16_t GetRecordSize(DBSizeSelector) override { return {}; }
  void SetUpCursor() override {}
  void TearDownCursor() override {}
  int32_t GetCurrentRecNum() override { return {}; }
  const char* GetCurrentKeyText() override { return {}; }
  VXDBRetCode Walk(int16_t, void*, int16_t, DBWalkCallback, IteratorType) override { return {}; }
  int32_t SetSemaphore(const char*, int32_t, int32_t) override { return {}; }
  void ClearSemaphore(const char*, int32_t, int32_t) override {}
  int32_t TestSemaphore(const char*, int32_t, int32_t) override { return {}; }
  int32_t SetSemaphores(const char* const*, const int32_t*, int32_t, int32_t) override { return {}; }
  void ClearSemaphores(const char* const*, const int32_t*, int32_t, int32_t) override {}
  bool UserStillAttached(int32_t, const char*) override { return {}; }
  int32_t GetAvailableRecNum() override { return {}; }
  void GetAvailableRecNums(uint32_t, std::vector<int32_t>&) override {}
  int32_t GetLastRecNum() override { return {}; }
  int32_t GetAvailableInventoryRecNum() override { return {}; }
  void GetAvailableInventoryRecNums(uint32_t, std::vector<int32_t>&) override {}
  int32_t GetLastInventoryRecNum() override { return {}; }
  int32_t Compress(void*, const DataListField*) override { return {}; }
  VXDBRetCode Decompress(const void*, int32_t, const DataListField*) override { return {}; }
  int32_t GetDecompressedLength() override { return {}; }
};

class CursorAnswers : public testing::Test {
 protected:
  // What `move` makes of each answer, from a cursor that stands on a record.
  std::vector<int> Results(const std::function<IOReturnTag()>& move) {
    std::vector<int> results;
    for (const int answer : {0, 2, 20, 21, 22, 23, 24, 25}) {
      m_database.answers = {0, 0, answer};
      m_index.First(m_buffer);
      m_key.First(m_buffer);
      results.push_back(move());
    }
    return results;
  }

  ScriptedDatabase m_database;
  DBIndex m_index{&m_database, 100, kDataSourceOfFile};
  DBKey m_key{&m_database, 100, kKey, kDataSourceOfFile};
  NullRecordBuffer m_buffer;
};

using Row = std::vector<int>;

TEST_F(CursorAnswers, EachMoveHasItsOwnMap) {
  EXPECT_EQ(Results([&] { return m_index.First(m_buffer); }), (Row{100, 0, 0, 2, 0, 0, 102, 0}));
  EXPECT_EQ(Results([&] { return m_index.Next(m_buffer); }), (Row{100, 0, 0, 2, 0, 102, 0, 0}));
  EXPECT_EQ(Results([&] { return m_index.Prev(m_buffer); }), (Row{100, 0, 0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Results([&] { return m_index.Last(m_buffer); }), (Row{100, 0, 0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Results([&] { return m_index.Find(m_buffer, kKey, 1); }), (Row{100, 0, 2, 2, 101, 2, 102, 2}));
  EXPECT_EQ(Results([&] { return m_key.First(m_buffer); }), (Row{100, 0, 2, 2, 100, 2, 2, 2}));
  EXPECT_EQ(Results([&] { return m_key.Next(m_buffer); }), (Row{100, 0, 0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Results([&] { return m_key.Prev(m_buffer); }), (Row{100, 0, 0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Results([&] { return m_key.Last(m_buffer); }), (Row{100, 0, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(Results([&] { return m_key.Find(m_buffer, 1); }), (Row{100, 0, 0, 2, 0, 0, 0, 0}));
}

// After a 0 the step itself follows, and is answered 21.
TEST_F(CursorAnswers, AStepFromALostPlaceFollowsTheAnswerOfTheResynchronisation) {
  m_database.isPositioned = false;
  for (DBManualIterator* cursor : std::initializer_list<DBManualIterator*>{&m_index, &m_key}) {
    EXPECT_EQ(Results([&] { return cursor->Next(m_buffer); }), (Row{2, 0, 2, 0, 100, 0, 100, 0}));
    EXPECT_EQ(Results([&] { return cursor->Prev(m_buffer); }), (Row{2, 0, 2, 0, 2, 0, 2, 0}));
  }
}

TEST_F(CursorAnswers, LastStepsBackFromBehindTheKeyButNotOntoAnother) {
  m_database.answers = {24, 0};
  EXPECT_EQ(m_key.Last(m_buffer), kIODone);

  m_database.answers = {24, 0};
  m_database.currentKey = kKey - 1;
  EXPECT_EQ(m_key.Last(m_buffer), kIONotFound);
  EXPECT_EQ(GetLastDbResult(), kDBPastEnd);
}

}  // namespace
