// Inside a transaction a cursor steps through a run of records where the database holds them; outside one,
// or with a hook, every step seeks and copies. Both ways must hand over the same records, sizes and answers.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"

namespace {

using Support::GlobalTransaction;

constexpr int16_t kFile = 100;

struct Entry {
  int32_t account;
  int16_t view;
  uint32_t date;
  char memo[12];
  int32_t modTime;
};
constexpr int16_t kStoredEntry = 4 + 2 + 4 + 12 + 4;

const DataDictInfo& EntryDictionary() {
  static VXDataDict fields[] = {
      {VXDL_FIELD_LONG, 0, offsetof(Entry, account)},
      {VXDL_FIELD_SHORT, 0, offsetof(Entry, view)},
      {VXDL_FIELD_ULONG, 0, offsetof(Entry, date)},
      {VXDL_FIELD_STRING, sizeof(Entry::memo), offsetof(Entry, memo)},
      {VXDL_FIELD_MOD_TIME, 0, offsetof(Entry, modTime)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(Entry));
  return dictionary;
}

// A buffer of a derived class, which looks at the bytes in its area before they are converted.
struct WatchingBuffer : DataDictRecordBuffer {
  explicit WatchingBuffer(Entry& entry) : DataDictRecordBuffer(&entry, EntryDictionary()) {}
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override {
    int16_t capacity = 0;
    const auto* area = static_cast<const char*>(GetReadBufferPtr(&capacity));
    seen.assign(area, area + size);
    return DataDictRecordBuffer::ReleaseAndFlipReadBufferPtr(flip, size);
  }
  std::string seen;
};

struct PassAll : DBCallback {
  bool BeforeWrite(void*, int16_t) override { return true; }
  bool AfterRead(void*, int16_t) override { return true; }
};

// What one move shows: its answer, the place, the sizes and the structure as the buffer left it.
struct Seen {
  int result, lastResult;
  int32_t key, number;
  int16_t size;
  std::array<char, sizeof(Entry)> memory;
  std::string inArea;

  friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "result " << seen.result << " (" << seen.lastResult << ") at " << seen.key << "/" << seen.number
       << ", " << seen.size << " bytes";
}

enum class Way { kSeeking, kInPlace, kInPlaceWithHook, kInPlaceWatched, kSeekingCut, kInPlaceCut };

class CursorSteps : public testing::Test {
 protected:
  // Keys 1 to 4 with several numbers each, in records that hold every field, end early, hold nothing or run
  // on beyond the last field.
  CursorSteps() {
    for (int32_t key = 1; key <= 4; ++key) {
      for (int32_t number = 1; number <= 5; ++number) {
        if ((key + number) % 4 == 0) continue;
        std::string bytes(kLengths[(key * 5 + number) % std::size(kLengths)], '\0');
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(key * 31 + number * 7 + i);
        if (number == 2 && bytes.size() >= 6) std::memcpy(&bytes[4], "\xCD\xCD", 2);
        NoFlipRecordBuffer buffer(bytes.data(), static_cast<int16_t>(bytes.size()));
        EXPECT_TRUE(DBRecord(kFile, key, number).Write(buffer));
        m_places.emplace_back(key, number);
      }
    }
    // A record object stores no empty record.
    Support::TamperWithCompanyFile("INSERT OR REPLACE INTO records VALUES(100, 3, 9, x'')");
    m_places.emplace_back(3, 9);
    std::ranges::sort(m_places);
  }

  // `moves` are F(irst), L(ast), N(ext), P(rev), or a digit pair: Find at that key and number.
  std::vector<Seen> Walk(Way way, const std::string& moves) {
    std::optional<GlobalTransaction> snapshot;
    if (way != Way::kSeeking && way != Way::kSeekingCut) snapshot.emplace(GlobalTransaction::kRead);
    Entry entry;
    std::memset(&entry, 0x5A, sizeof entry);
    DataDictRecordBuffer plain(&entry, EntryDictionary());
    WatchingBuffer watched(entry);
    NoFlipRecordBuffer cut(&entry, 7);  // Shorter than most records.
    const bool isCut = way == Way::kSeekingCut || way == Way::kInPlaceCut;
    DBBuf& buffer = way == Way::kInPlaceWatched ? watched : isCut ? cut : static_cast<DBBuf&>(plain);
    PassAll hook;
    DBIndex index(kFile);
    if (way == Way::kInPlaceWithHook) index.InstallCallbacks(&hook);

    std::vector<Seen> seen;
    for (size_t i = 0; i < moves.size(); ++i) {
      IOReturnTag result = kIOFailed;
      switch (moves[i]) {
        case 'F': result = index.First(buffer); break;
        case 'L': result = index.Last(buffer); break;
        case 'N': result = index.Next(buffer); break;
        case 'P': result = index.Prev(buffer); break;
        default: result = index.Find(buffer, moves[i] - '0', moves[i + 1] - '0'); ++i;
      }
      Seen move{result, GetLastDbResult(), index.GetLongKey(), index.GetRecNum(), index.GetCurRecSize(), {},
                {}};
      std::memcpy(move.memory.data(), &entry, sizeof entry);
      if (way == Way::kInPlaceWatched) move.inArea = std::exchange(watched.seen, {});
      seen.push_back(move);
    }
    return seen;
  }

  static constexpr size_t kLengths[] = {kStoredEntry, 10, kStoredEntry + 14, 3, kStoredEntry - 1};

  Support::OpenCompany m_company{{.keyKinds = {{kFile, kLongKey}}}};
  Support::EventRecorder m_events;                    // Steps beyond the end fail a check, either way.
  std::vector<std::pair<int32_t, int32_t>> m_places;  // In the order of the file.
};

const std::string kMoves[] = {
    "FNNNNNNNNNNNNNNNNNNNNN",
    "LPPPPPPPPPPPPPPPPPPPPP",
    "23NNNPPNNNN",
    "25NNPPPPNN",
    "11PN",
    "45PPNNN",
    "33NPNPNNNPPP",
    "FNNLPPFN",
    "41NNNNN",
};

TEST_F(CursorSteps, AStepInPlaceShowsWhatASeekingStepShows) {
  for (const std::string& moves : kMoves) {
    SCOPED_TRACE(moves);
    const std::vector<Seen> seeking = Walk(Way::kSeeking, moves);
    EXPECT_EQ(Walk(Way::kInPlace, moves), seeking);
    EXPECT_EQ(Walk(Way::kInPlaceWithHook, moves), seeking);
    EXPECT_EQ(Walk(Way::kInPlaceCut, moves), Walk(Way::kSeekingCut, moves));

    // A derived buffer finds the bytes in its area, as it always has.
    const std::vector<Seen> watched = Walk(Way::kInPlaceWatched, moves);
    ASSERT_EQ(watched.size(), seeking.size());
    for (size_t i = 0; i < watched.size(); ++i) {
      EXPECT_EQ(watched[i].memory, seeking[i].memory) << i;
      EXPECT_EQ(watched[i].inArea.size(), DeliveredRecord(static_cast<IOReturnTag>(seeking[i].result))
                                              ? static_cast<size_t>(seeking[i].size)
                                              : 0)
          << i;
    }
  }

  // And the walk itself goes through the file in order.
  const std::vector<Seen> forward = Walk(Way::kInPlace, "F" + std::string(m_places.size(), 'N'));
  ASSERT_EQ(forward.size(), m_places.size() + 1);
  for (size_t i = 0; i < m_places.size(); ++i) {
    EXPECT_EQ(forward[i].result & ~kIONotConverted, kIODone);
    EXPECT_EQ(std::pair(forward[i].key, forward[i].number), m_places[i]);
  }
  EXPECT_EQ(forward.back().result, kIONotFound);
}

// A row that the file cannot hold ends a run of steps at the same step either way.
TEST_F(CursorSteps, ADamagedRowIsFoundWhereTheUsualStepFindsIt) {
  for (const char* address : {"2, 2.5", "2.5, 1", "printf('%80c', 'k'), 1", "2, 1 << 40", "x'01', 1"}) {
    SCOPED_TRACE(address);
    Support::TamperWithCompanyFile(std::string("DELETE FROM records WHERE typeof(key) <> 'integer' OR "
                                               "typeof(number) <> 'integer' OR number > 99; "
                                               "INSERT INTO records VALUES(100, ") +
                                   address + ", x'0102')");
    const std::vector<Seen> withHook = Walk(Way::kInPlaceWithHook, "FNNNNNNNNNNNNNNNNNNNNN");
    EXPECT_EQ(Walk(Way::kInPlace, "FNNNNNNNNNNNNNNNNNNNNN"), withHook);
    EXPECT_EQ(Walk(Way::kInPlaceWatched, "FNNNNNNNNNNNNNNNNNNNNN").back().result, withHook.back().result);
    EXPECT_EQ(withHook.back().lastResult, kDBDamaged);
  }
}

}  // namespace
