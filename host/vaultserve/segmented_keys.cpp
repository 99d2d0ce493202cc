/*
 * Keeps an ordered index of lines in the table key_entries: SQLite does the searching, and a
 * collation defined here does the comparing. Each stored image is led by its key number, which
 * tells the collation how to compare the rest. Finding, stepping and walking all come down to
 * one-row queries handed to Land, which reads the line's record if asked and moves the place. That
 * place is held half in m_place and half in the record cursor, and counts only while the two
 * agree.
 */
#include "vaultserve/segmented_keys.h"

#include <sqlite3.h>

#include <utility>

#include "vaultserve/session.h"
#include "vxtools/records/imports/btreekit.h"
#include "vxtools/records/record_files.h"
#include "vxtools/records/segmented_keys/key_image.h"
#include "vxtools/values/amount_keys.h"

namespace Vaultserve {

// Only texts can have a collation, so the images are stored as texts.
const char kSegmentedKeyTables[] = R"(
  CREATE TABLE key_entries(
    key INTEGER, image TEXT COLLATE segments, number INTEGER, PRIMARY KEY(key, image, number)) WITHOUT ROWID;
  CREATE INDEX key_entries_by_line ON key_entries(number);
)";

namespace {

using enum RecordCursor::Direction;

// Image and number are sorted in the same direction, so the table's primary key can serve the
// order and one seek finds the row.
#define VX_SEEK(condition, order) \
  "SELECT image, number FROM key_entries WHERE key = ? " condition " ORDER BY " order " LIMIT 1"
constexpr char kSeekFirst[] = VX_SEEK("", "image, number");
constexpr char kSeekLast[] = VX_SEEK("", "image DESC, number DESC");
// The pair compares by image first, then by number: sought from (A, 7), it finds (A, 7), or else
// (A, 9), or else the first entry of a later image.
constexpr char kSeekFrom[] = VX_SEEK("AND (image, number) >= (?, ?)", "image, number");
constexpr char kSeekBackFrom[] = VX_SEEK("AND (image, number) <= (?, ?)", "image DESC, number DESC");
#undef VX_SEEK

// Until the application has registered its comparator, the one that it is going to register keeps the order.
AmountComparator RegisteredAmountOrder() {
  // Looked up at every comparison, so a comparator registered after the connection was opened
  // still takes effect.
  const AmountComparator registered = CBTreeKitManager::GetAmountKeyCallBack().compare;
  return registered ? registered : BalComparePtr;
}

int CompareStoredImages(std::string_view a, std::string_view b) {
  // Without a common key number there are no common segments to compare by, so plain bytes decide.
  if (a.empty() || b.empty() || a.front() != b.front()) return a.compare(b);
  return CompareKeyImages(SegmentsOfKey(a.front()), a.substr(1), b.substr(1),
                          {.compareAmounts = RegisteredAmountOrder(), .ordersFlagWords = true});
}

int Collate(void*, int sizeA, const void* a, int sizeB, const void* b) {
  return CompareStoredImages({static_cast<const char*>(a), static_cast<size_t>(sizeA)},
                             {static_cast<const char*>(b), static_cast<size_t>(sizeB)});
}

// The length that the image's own bytes give must match what is stored behind the key number.
bool IsWhole(std::string_view stored) {
  return stored.size() > 1 && KeyImageLength(stored.data() + 1) == stored.size() - 1;
}

bool IsKey(int keyNumber) { return !SegmentsOfKey(keyNumber).empty(); }

RecordAddress AddressOfLine(int32_t number) { return {kLinesFile, {.isText = true}, number}; }

}  // namespace

// A collation belongs to a connection and is not kept in the file, so each connection needs this
// before it makes or searches the tables.
VXDBRetCode TeachKeyOrder(Connection& sql) {
  return sqlite3_create_collation(sql.Handle(), "segments", SQLITE_UTF8, nullptr, Collate) == SQLITE_OK
             ? kDBOk
             : kDBFailed;
}

SegmentedKeys& SegmentedKeys::Of(IVDBSession& session) { return static_cast<Session&>(session).Keys(); }

// The key number takes one char in front: key 5 gives a char of value 5, then the image. The
// caller passes no size, so the length comes from the image itself.
SegmentedKeys::Entry::Entry(int keyNumber, const void* keyImage, int32_t recordNumber)
    : keyNumber(keyNumber), image(1, static_cast<char>(keyNumber)), number(recordNumber) {
  const auto* bytes = static_cast<const char*>(keyImage);
  image.append(bytes, KeyImageLength(bytes));
}

// Replaces all that was indexed for the line. The switches are taken out before the work starts,
// so they are used up even when it fails.
VXDBRetCode SegmentedKeys::IndexLine(int32_t number, std::span<const KeyEntry> entries) {
  const std::set<int> switchedOff = std::exchange(m_switchedOff, {});
  return m_sql.Atomically([&] {
    VXDBRetCode result = ForgetLine(number);
    for (const auto& [keyNumber, image] : entries) {
      if (result == kDBOk && !switchedOff.contains(keyNumber)) result = Add({keyNumber, image, number});
    }
    return result;
  });
}

VXDBRetCode SegmentedKeys::ForgetLine(int32_t number) {
  return m_sql.Run("DELETE FROM key_entries WHERE number = ?", number);
}

void SegmentedKeys::Clear() {
  if (!m_switchedOff.empty()) m_switchedOff.clear();
  m_place.keyNumber = 0;
}

// Lands on the first entry at or after the one sought. If an image has records 5 and 9, seeking 7
// lands on 9 and answers kDBOnLaterRecord; with no such entry left under that image, it lands on a
// later one and answers kDBOnLaterKey.
VXDBRetCode SegmentedKeys::FindInKey(int keyNumber, const void* keyImage, int32_t recordNumber, void* data,
                                     int16_t size) {
  const Entry sought(keyNumber, keyImage, recordNumber);
  Query seek(m_sql, kSeekFrom, keyNumber, sought.image, recordNumber);
  if (const VXDBRetCode result = Land(seek, keyNumber, {data, size}); result != kDBOk) return result;

  if (CompareStoredImages(m_place.image, sought.image) != 0) return kDBOnLaterKey;
  return m_place.number == recordNumber ? kDBOk : kDBOnLaterRecord;
}

VXDBRetCode SegmentedKeys::FirstInKey(int keyNumber, void* data, int16_t size) {
  Query seek(m_sql, kSeekFirst, keyNumber);
  return Land(seek, keyNumber, {data, size});
}

VXDBRetCode SegmentedKeys::LastInKey(int keyNumber, void* data, int16_t size) {
  Query seek(m_sql, kSeekLast, keyNumber);
  return Land(seek, keyNumber, {data, size});
}

VXDBRetCode SegmentedKeys::NextInKey(int keyNumber, void* data, int16_t size) {
  // The copy matters: Land overwrites m_place, and Step afterwards compares the new place with the
  // old one.
  return HasPlaceIn(keyNumber) ? Step(Entry(m_place), kForward, {data, size}) : kDBNotFound;
}

VXDBRetCode SegmentedKeys::PrevInKey(int keyNumber, void* data, int16_t size) {
  return HasPlaceIn(keyNumber) ? Step(Entry(m_place), kBackward, {data, size}) : kDBNotFound;
}

// A place outlives the deletion of its entry, so the table is asked as well.
bool SegmentedKeys::StillPositionedOn(const void* keyImage, int keyNumber, int32_t recordNumber) {
  return HasPlaceIn(keyNumber) && m_place.number == recordNumber &&
         CompareStoredImages(m_place.image, Entry(keyNumber, keyImage, recordNumber).image) == 0 &&
         m_sql.Integer("SELECT 1 FROM key_entries WHERE key = ? AND image = ? AND number = ?", keyNumber,
                       m_place.image, recordNumber);
}

// The walk keeps a place of its own, since the callback may move the session.
VXDBRetCode SegmentedKeys::WalkKey(int keyNumber, void* data, int16_t size, DBKeyWalkCallback callback,
                                   IteratorType type) {
  if (!HasPlaceIn(keyNumber) || !callback) return kDBBadArgument;

  const std::string firstImage = m_place.image;
  VXDBRetCode result = data ? m_records.Read(AddressOfLine(m_place.number), {data, size}) : kDBOk;
  while (result == kDBOk) {
    const Entry entry = m_place;
    // A walk of one key also hands over the first entry of another image before it stops: for
    // images A, A, B the callback runs three times.
    const bool isLast = type == kWalkKey && CompareStoredImages(entry.image, firstImage) != 0;
    if (!callback(GetCurrentKeyImage(), entry.number, data, data ? m_records.DeliveredSize() : 0) || isLast)
      break;
    result = Step(entry, kForward, {data, size});
  }
  // Running out of entries is the normal end of a walk.
  return result == kDBNotFound ? kDBOk : result;
}

// The switch holds for the next line that this session indexes, so it needs no description of that line.
void SegmentedKeys::SwitchPartialIndex(bool include, DataListField* /*fields*/, int indexNumber) {
  if (include) {
    m_switchedOff.erase(indexNumber);
  } else {
    m_switchedOff.insert(indexNumber);
  }
}

bool SegmentedKeys::AddToPartialIndex(int keyNumber, const void* keyImage, int32_t recordNumber,
                                      bool* wasThere) {
  // On failure wasThere is left as it was. A duplicate counts as success and shows only as no
  // changed row, so the count is read right after Add.
  if (!IsKey(keyNumber) || Add({keyNumber, keyImage, recordNumber}) != kDBOk) return false;
  *wasThere = m_sql.ChangedRows() == 0;
  return true;
}

// The record cursor must still stand on the line that m_place names; once it has moved elsewhere,
// the place in the key is lost.
bool SegmentedKeys::HasPlaceIn(int keyNumber) const {
  return m_place.keyNumber == keyNumber && m_records.HasPlace() &&
         m_records.Place() == AddressOfLine(m_place.number);
}

VXDBRetCode SegmentedKeys::Add(const Entry& entry) {
  return m_sql.Run("INSERT OR IGNORE INTO key_entries VALUES(?, ?, ?)", entry.keyNumber, entry.image,
                   entry.number);
}

VXDBRetCode SegmentedKeys::Step(const Entry& from, RecordCursor::Direction direction, RecordArea area) {
  // Moving the number by one excludes the entry itself: forward from 7 seeks at least 8 under the
  // same image, backward at most 6. The sum is made in 64 bits, since the number may be the
  // largest of its type.
  Query seek(m_sql, direction == kForward ? kSeekFrom : kSeekBackFrom, from.keyNumber, from.image,
             int64_t{from.number} + direction);
  if (const VXDBRetCode result = Land(seek, from.keyNumber, area); result != kDBOk) return result;

  // In a damaged index a seek can lead back, and a walk would never end.
  const int64_t order = CompareStoredImages(m_place.image, from.image);
  // Progress has the sign of the direction: going back from 9 to 6 under one image gives -3 * -1 =
  // 3, while landing on 9 again gives 0 and is damage.
  if ((order != 0 ? order : int64_t{m_place.number} - from.number) * direction > 0) return kDBOk;
  m_records.StandNowhere();
  return kDBDamaged;
}

// The cursor is taken off its record first and set on the line last, so any failure between leaves
// no place, even if m_place is already filled.
VXDBRetCode SegmentedKeys::Land(Query& seek, int keyNumber, RecordArea area) {
  m_records.StandNowhere();
  if (!seek.Next()) return seek.WhyNoRow();
  if (!IsWhole(seek.Text(0))) return kDBDamaged;

  m_place.keyNumber = keyNumber;
  m_place.image = seek.Text(0);
  m_place.number = static_cast<int32_t>(seek.Integer(1));

  const RecordAddress line = AddressOfLine(m_place.number);
  const VXDBRetCode result = area.data ? m_records.Read(line, area) : kDBOk;
  if (result == kDBOk) m_records.StandOn(line);
  // An entry whose line has no record means a damaged index, not the end of a search. Without a
  // data area the record is not read, so this goes unnoticed.
  return result == kDBNotFound ? kDBDamaged : result;
}

}  // namespace Vaultserve

ISegmentedKeySession& ISegmentedKeySession::Of(IVDBSession& session) {
  return Vaultserve::SegmentedKeys::Of(session);
}
