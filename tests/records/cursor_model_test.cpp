// Random walks of several cursors, among writes and deletes, against a sorted map.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_key.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_files.h"

namespace {

using Support::GlobalTransaction;

struct KeyFamily {
  const char* name;
  int16_t file;
  DBKeyKind kind;
  std::vector<intptr_t> keys;  // In the order that the file must keep.
};

void PrintTo(const KeyFamily& family, std::ostream* out) { *out << family.name; }

const KeyFamily kFamilies[] = {
    {"Short", 100, kShortKey, {-32768, -1, 0, 255, 32767}},
    {"UnsignedShort", 100, kUnsignedShortKey, {0, 255, 32767, -32768, -1}},
    {"Long", 100, kLongKey, {INT32_MIN, -1, 0, 65536, INT32_MAX}},
    {"Text",
     100,
     kTextKey,
     {TextKey(""), TextKey("10"), TextKey("9"), TextKey("Z'"), TextKey("a"), TextKey("ab"), TextKey("\xE9")}},
    {"Lines", kLinesFile, kTextKey, {TextKey("")}},
};

constexpr int32_t kNumbers[] = {INT32_MIN, -1, 0, 1, 2, 3, INT32_MAX};

// A key's rank in its family, and a record number.
using Place = std::pair<size_t, int32_t>;
using Model = std::map<Place, int32_t>;

struct Walker {
  std::unique_ptr<DBManualIterator> cursor;
  std::optional<size_t> key;  // Of a DBKey.
  std::optional<Place> place;
};

class CursorModel : public testing::TestWithParam<std::tuple<KeyFamily, DBMgr::FileKind>> {
 protected:
  CursorModel() {
    // The neighbouring files must never show.
    for (const int16_t file : {m_family.file - 1, m_family.file + 1}) DBRecord(file, 0, 0).Write(m_buffer);

    const auto add = [&](auto cursor, std::optional<size_t> key) {
      m_walkers.push_back({std::move(cursor), key});
    };
    for (int i = 0; i < 2; ++i) {
      const size_t key = i * (m_family.keys.size() / 2);
      add(std::make_unique<DBIndex>(nullptr, m_family.file, kDataSourceSession), std::nullopt);
      add(std::make_unique<DBKey>(nullptr, m_family.file, m_family.keys[key], kDataSourceSession), key);
    }
  }

  size_t Pick(size_t count) { return m_random() % count; }
  Place AnyPlace() { return {Pick(m_family.keys.size()), kNumbers[Pick(std::size(kNumbers))]}; }

  void ChangeARecord() {
    const Place place = AnyPlace();
    IDBManager* manager = m_transaction || Pick(2) ? nullptr : m_otherUser.get();
    DBRecord record(manager, m_family.file, m_family.keys[place.first], place.second, kDataSourceSession);
    if (Pick(3) == 0) {
      ASSERT_EQ(record.Delete(), m_model.erase(place) ? kIODone : kIONotFound);
    } else {
      m_model[place] = m_value = static_cast<int32_t>(m_random());
      ASSERT_TRUE(record.Write(m_buffer));
    }
  }

  void BeginOrEndATransaction() {
    if (!m_transaction) {
      m_transaction.emplace(Pick(2) ? GlobalTransaction::kRead : GlobalTransaction::kWrite);
      m_modelAtBegin = m_model;
      return;
    }
    if (Pick(2)) {
      ASSERT_EQ(m_transaction->Commit(), kDBOk);
    } else {
      m_model = m_modelAtBegin;
    }
    m_transaction.reset();
  }

  Model::iterator Before(Model::iterator at) { return at == m_model.begin() ? m_model.end() : std::prev(at); }

  void ExpectAt(Walker& walker, IOReturnTag result, Model::iterator at, IOReturnTag done = kIODone) {
    walker.place.reset();
    if (at == m_model.end() || (walker.key && at->first.first != *walker.key)) {
      ASSERT_EQ(result, kIONotFound);
      return;
    }
    ASSERT_EQ(result, done);
    ASSERT_EQ(m_value, at->second);
    ASSERT_EQ(walker.cursor->GetRecNum(), at->first.second);
    const intptr_t key = m_family.keys[at->first.first];
    if (m_family.kind == kTextKey) {
      ASSERT_STREQ(walker.cursor->GetStringKey(), reinterpret_cast<const char*>(key));
    } else {
      ASSERT_EQ(walker.cursor->GetLongKey(), key);
    }
    walker.place = at->first;
  }

  void Find(Walker& walker) {
    Place sought = AnyPlace();
    if (walker.key) {
      sought.first = *walker.key;
      return ExpectAt(walker, static_cast<DBKey&>(*walker.cursor).Find(m_buffer, sought.second),
                      m_model.find(sought));
    }
    const auto at = m_model.lower_bound(sought);
    const IOReturnTag done = at == m_model.end() || at->first == sought ? kIODone
                             : at->first.first == sought.first          ? kIODoneLaterRecord
                                                                        : kIODoneLaterKey;
    auto& index = static_cast<DBIndex&>(*walker.cursor);
    ExpectAt(walker, index.Find(m_buffer, m_family.keys[sought.first], sought.second), at, done);
  }

  void Jump(Walker& walker) {
    const auto first = m_model.lower_bound({walker.key.value_or(0), INT32_MIN});
    const auto end = walker.key ? m_model.upper_bound({*walker.key, INT32_MAX}) : m_model.end();
    switch (Pick(3)) {
      case 0: return ExpectAt(walker, walker.cursor->First(m_buffer), first);
      case 1: return ExpectAt(walker, walker.cursor->Last(m_buffer), Before(end));
      default: return Find(walker);
    }
  }

  void Move(Walker& walker) {
    const size_t choice = Pick(12);
    if (!walker.place || choice == 0) return Jump(walker);

    const Place place = *walker.place;
    if (choice == 1) {
      ASSERT_EQ(walker.cursor->Delete(), m_model.erase(place) ? kIODone : kIONotFound);
    } else if (choice < 8) {
      ExpectAt(walker, walker.cursor->Next(m_buffer), m_model.upper_bound(place));
    } else {
      const auto current = m_model.find(place);
      ExpectAt(walker, walker.cursor->Prev(m_buffer), current == m_model.end() ? current : Before(current));
    }
  }

  const KeyFamily& m_family = std::get<0>(GetParam());
  Support::OpenCompany m_company{
      kOpenShared, 1, {.kind = std::get<1>(GetParam()), .keyKinds = {{m_family.file, m_family.kind}}}};
  std::unique_ptr<IDBManager> m_otherUser = Support::ConnectAs(2);
  std::optional<GlobalTransaction> m_transaction;
  std::mt19937 m_random{20};
  Model m_model, m_modelAtBegin;
  int32_t m_value = 0;
  NoFlipRecordBuffer m_buffer{&m_value, sizeof m_value};
  std::vector<Walker> m_walkers;
};

TEST_P(CursorModel, RandomWalksMatchASortedMap) {
  Support::EventRecorder events;
  for (int step = 0; step < 8000 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    // Most of the time is spent inside transactions, where a write needs no trip to the disk.
    if (Pick(m_transaction ? 150 : 20) == 0) {
      BeginOrEndATransaction();
    } else if (Pick(6) == 0) {
      ChangeARecord();
    } else {
      Move(m_walkers[Pick(m_walkers.size())]);
    }
  }
  EXPECT_TRUE(events.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CursorModel,
                         testing::Combine(testing::ValuesIn(kFamilies),
                                          testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile)),
                         [](const auto& info) {
                           const bool isSql = std::get<1>(info.param) == DBMgr::kSqlFile;
                           return std::get<0>(info.param).name + std::string(isSql ? "InSqlFile" : "");
                         });

}  // namespace
