// What the cursors make of the answers that another database server may give.
#include <gtest/gtest.h>

#include "support/scripted_database.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"

namespace {

constexpr int32_t kKey = 4;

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

  CursorAnswers() { m_database.currentKey = kKey; }

  Support::ScriptedDatabase m_database;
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
