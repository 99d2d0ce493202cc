// Cursors and walks of one process while another process changes the records under them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_auto_iterator.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/cursors/db_record.h"

namespace {

using Support::GlobalTransaction;

constexpr int16_t kFile = 100;
constexpr int32_t kKeys = 4, kNumbers = 8;

// A key and a record number.
using Place = std::pair<int32_t, int32_t>;
using Model = std::map<Place, int32_t>;

// What the other process is asked to do: store `value` at a place, or delete it when `value` is 0.
int64_t Request(Place place, int32_t value) {
  return (int64_t{place.first} << 40) | (int64_t{place.second} << 20) | value;
}

bool Store(Place place, int32_t value) {
  NoFlipRecordBuffer buffer(&value, sizeof value);
  DBRecord record(kFile, place.first, place.second);
  return value == 0 ? record.Delete() != kIOFailed : record.Write(buffer);
}

void ChangeOnRequest(const Support::Channel& parent) {
  const Support::OpenCompany company(kOpenShared, 2);
  for (std::optional<int64_t> request = parent.Receive(); request; request = parent.Receive()) {
    const Place place(static_cast<int32_t>(*request >> 40), static_cast<int32_t>((*request >> 20) & 0xFFFFF));
    parent.Send(Store(place, static_cast<int32_t>(*request & 0xFFFFF)));
  }
}

struct CreatedFirst {
  CreatedFirst() { Support::CreateCompanyFile(); }
};

class OtherProcess : public testing::Test {
 public:
  size_t Pick(size_t count) { return m_random() % count; }
  Place AnyPlace() { return {static_cast<int32_t>(Pick(kKeys)), static_cast<int32_t>(1 + Pick(kNumbers))}; }

  // By the other process. What this one sees changes only when it holds no snapshot.
  void Change(Place place, int32_t value) {
    m_other.Send(Request(place, value));
    ASSERT_EQ(m_other.Receive(), 1);
    if (value == 0) {
      m_committed.erase(place);
    } else {
      m_committed[place] = value;
    }
    if (!m_snapshot) m_seen = m_committed;
  }
  void ChangeAnywhere() { Change(AnyPlace(), Pick(3) == 0 ? 0 : static_cast<int32_t>(1 + Pick(0xFFFFE))); }

  void BeginOrEndSnapshot() {
    if (m_snapshot) {
      m_snapshot.reset();
      m_seen = m_committed;
    } else {
      m_snapshot.emplace(GlobalTransaction::kRead);
    }
  }

  const CreatedFirst m_created;
  Support::ChildProcess m_other{ChangeOnRequest};
  const Support::OpenCompany m_company{kOpenShared, 1};
  Support::EventRecorder m_events;
  std::optional<GlobalTransaction> m_snapshot;
  std::mt19937 m_random{7};
  Model m_committed, m_seen;
  int32_t m_value = 0;
  NoFlipRecordBuffer m_buffer{&m_value, sizeof m_value};
};

// Where a cursor stands, as far as the model goes.
struct Walker {
  std::unique_ptr<DBManualIterator> cursor;
  std::optional<int32_t> key;  // Of a DBKey.
  std::optional<Place> place;
};

TEST_F(OtherProcess, CursorsFindTheirWayAmongItsInsertsAndDeletes) {
  std::vector<Walker> walkers;
  walkers.push_back({std::make_unique<DBIndex>(kFile), std::nullopt});
  walkers.push_back({std::make_unique<DBKey>(kFile, 1), 1});
  walkers.push_back({std::make_unique<DBKey>(kFile, 2), 2});

  const auto expectAt = [&](Walker& walker, IOReturnTag result, Model::iterator at) {
    walker.place.reset();
    if (at == m_seen.end() || (walker.key && at->first.first != *walker.key)) {
      ASSERT_EQ(result, kIONotFound);
      return;
    }
    ASSERT_EQ(result, kIODone);
    ASSERT_EQ(m_value, at->second);
    ASSERT_EQ(Place(walker.cursor->GetLongKey(), walker.cursor->GetRecNum()), at->first);
    walker.place = at->first;
  };
  const auto before = [&](Model::iterator at) { return at == m_seen.begin() ? m_seen.end() : std::prev(at); };

  for (int step = 0; step < 1500 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    Walker& walker = walkers[Pick(walkers.size())];
    const auto first = m_seen.lower_bound({walker.key.value_or(INT32_MIN), INT32_MIN});
    const auto end = walker.key ? m_seen.upper_bound({*walker.key, INT32_MAX}) : m_seen.end();
    const size_t choice = Pick(20);
    if (choice < 5) {
      ChangeAnywhere();
    } else if (choice == 5) {
      BeginOrEndSnapshot();
    } else if (!walker.place || choice == 6) {
      expectAt(walker, walker.cursor->First(m_buffer), first);
    } else if (choice == 7) {
      expectAt(walker, walker.cursor->Last(m_buffer), before(end));
    } else if (choice < 15) {
      expectAt(walker, walker.cursor->Next(m_buffer), m_seen.upper_bound(*walker.place));
    } else {
      const auto current = m_seen.find(*walker.place);
      expectAt(walker, walker.cursor->Prev(m_buffer), current == m_seen.end() ? current : before(current));
    }
  }
  EXPECT_TRUE(m_events.events.empty());
}

// Each record is handed over once, in order: those that the other process deletes before the walk gets to
// them are not, and those that it adds ahead of the walk are.
TEST_F(OtherProcess, AWalkNeitherSkipsNorRepeatsARecordWhileItChangesTheRest) {
  struct Walk : DBAutoIndexIterator {
    Walk(OtherProcess& test, NoFlipRecordBuffer& buffer) : DBAutoIndexIterator(buffer, kFile), test(test) {}

    bool HandleRecord() override {
      const Place place(GetLongKey(), GetRecNum());
      const auto expected = last ? test.m_seen.upper_bound(*last) : test.m_seen.begin();
      EXPECT_NE(expected, test.m_seen.end());
      if (expected == test.m_seen.end()) return false;
      EXPECT_EQ(place, expected->first);
      EXPECT_EQ(test.m_value, expected->second);
      last = place;
      ++handled;

      // Somewhere behind the walk, at its place or ahead of it.
      for (int i = 0; i < 2; ++i) test.ChangeAnywhere();
      return !testing::Test::HasFailure();
    }

    OtherProcess& test;
    std::optional<Place> last;
    int handled = 0;
  };

  for (int round = 0; round < 6 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 12; ++i) ChangeAnywhere();
    if (round % 2 == 1) BeginOrEndSnapshot();
    if (m_seen.empty()) continue;

    Walk walk(*this, m_buffer);
    EXPECT_EQ(walk.Iterate(), kIODone);
    ASSERT_TRUE(walk.last);
    EXPECT_EQ(m_seen.upper_bound(*walk.last), m_seen.end()) << "the walk ended early";
    if (m_snapshot) {
      EXPECT_EQ(walk.handled, static_cast<int>(m_seen.size()));
      BeginOrEndSnapshot();
    }
  }
  EXPECT_TRUE(m_events.events.empty());
}

// A record read by its address is what the other process saved last, unless a snapshot is held: then it is
// what was saved before the snapshot began.
TEST_F(OtherProcess, ARecordReadFindsItsLatestSaveOrElseNothing) {
  for (int step = 0; step < 1500 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    const size_t choice = Pick(10);
    if (choice < 3) {
      ChangeAnywhere();
    } else if (choice == 3) {
      BeginOrEndSnapshot();
    } else {
      const Place place = AnyPlace();
      m_value = -1;
      const IOReturnTag result = DBRecord(kFile, place.first, place.second).Read(m_buffer);
      const auto seen = m_seen.find(place);
      ASSERT_EQ(result, seen == m_seen.end() ? kIONotFound : kIODone);
      ASSERT_EQ(m_value, seen == m_seen.end() ? -1 : seen->second);
    }
  }
  EXPECT_TRUE(m_events.events.empty());
}

}  // namespace
