/*
 * Serves record, key, walk, semaphore and numbering calls over the database's one connection. A
 * call that names a record has AddressOf check it and keep it in m_asked, then passes it to the
 * cursor; a null address becomes the error from Refusal. The cursor holds the session's place,
 * which positioned reads and writes set, steps and walks start from, and LosePlace drops. Changes
 * that touch a second table run in one transaction with the record. Semaphores and record numbers
 * belong to the database, and calls for them are passed on.
 */
#include "vaultserve/session.h"

#include <algorithm>
#include <numeric>

#include "entrybase/time_activity.h"
#include "vaultserve/compressor.h"
#include "vaultserve/database.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/record_files.h"

namespace Vaultserve {
namespace {

using enum RecordCursor::Direction;

using enum RecordNumbers::Space;

// Takes a run of consecutive numbers: if Take answers 41 for a count of 3, `taken` becomes 41, 42,
// 43. A 0 from Take, or a count of 0, empties it, so the caller must look at the size.
void TakeNumbers(RecordNumbers& numbers, RecordNumbers::Space space, uint32_t count,
                 std::vector<int32_t>& taken) {
  const int32_t first = count > 0 ? numbers.Take(space, count) : 0;
  taken.resize(first == 0 ? 0 : count);
  // Counted in 64 bits because iota increments once more after the last element, which could
  // overflow an int32_t.
  std::iota(taken.begin(), taken.end(), int64_t{first});
}

// The spans view the caller's arrays, which must each hold `count` elements until the call ends. A
// negative count makes an empty batch.
SemaphoreTable::Batch SemaphoresOf(const char* const* names, const int32_t* values, int32_t count) {
  const size_t size = std::max(count, 0);
  return {{names, size}, {values, size}};
}

}  // namespace

Session::Session(Database& database)
    : m_database(database), m_cursor(database.Sql()), m_keys(database.Sql(), m_cursor) {}

bool Session::EndLoan() {
  if (--m_loans > 0) return false;
  // Reached by the last loan alone, so ending an earlier one does not disturb the place of those
  // that go on.
  m_cursor.Clear();
  m_keys.Clear();
  m_decompressedLength = 0;
  return true;
}

IDBManager* Session::GetManager() { return &m_database; }

// Null where there is none. Valid until the next call.
const RecordAddress* Session::AddressOf(int16_t file, const void* key, int32_t recordNumber) {
  if (!m_database.Sql().IsOpen() || !m_asked.key.Assign(m_database.GetKeyKind(file), key)) return nullptr;
  m_asked.file = file;
  m_asked.number = recordNumber;
  return &m_asked;
}

// Why there is no address.
VXDBRetCode Session::Refusal() const { return m_database.Sql().IsOpen() ? kDBBadArgument : kDBNotOpen; }

VXDBRetCode Session::Read(int16_t file, const void* key, int32_t recordNumber, void* data, int16_t size,
                          DBReadMode mode, bool position) {
  // Dropped before the address is checked, so a positioned read that fails leaves no old place to
  // step from.
  if (position) LosePlace();
  const RecordAddress* address = AddressOf(file, key, recordNumber);
  if (!address) return Refusal();

  if (mode == kReadExact || mode == kReadInKey) {
    const VXDBRetCode result = m_cursor.Read(*address, {data, size});
    if (position && result == kDBOk) m_cursor.StandOn(*address);
    return result;
  }
  if (mode != kReadInIndex && mode != kReadSavedPlace) return kDBBadArgument;

  const VXDBRetCode result =
      ReadNearest(*address, {data, size}, mode == kReadInIndex ? kDBNotFound : kDBPastEnd);
  // MoveTo moves the cursor even for a caller who wanted no place, so the place is dropped and the
  // former one is not restored. Exact reads without `position` do not come here.
  if (!position) LosePlace();
  return result;
}

bool Session::ReadStored(int16_t file, const void* key, int32_t recordNumber, int16_t capacity,
                         StoredTaker take, void* context, VXDBRetCode& result) {
  const RecordAddress* address = AddressOf(file, key, recordNumber);
  if (!address) {
    result = Refusal();
    return true;
  }
  // Even if `take` throws, no snapshot stays behind.
  const struct EndOfRead {
    RecordCursor& cursor;
    ~EndOfRead() { cursor.EndRead(); }
  } endOfRead{m_cursor};
  Bytes record;
  result = m_cursor.StartRead(*address, capacity, record);
  // Called before endOfRead closes the read, and only on kDBOk. The outcome goes into `result`, as
  // the return value is true on every path.
  if (result == kDBOk) take(context, record.data(), m_cursor.DeliveredSize());
  return true;
}

VXDBRetCode Session::ReadNearest(const RecordAddress& address, RecordArea area, VXDBRetCode answerAtEnd) {
  const VXDBRetCode result = m_cursor.MoveTo(address, area);
  if (result != kDBOk) return result == kDBNotFound ? answerAtEnd : result;

  // The landing is meant to be the first record at or after the address. Asked for key 5, number
  // 10: 5/10 gives kDBOk, 5/12 kDBOnLaterRecord and 6/3 kDBOnLaterKey, each with the cursor left
  // standing there. A record before the address contradicts the order, hence kDBDamaged.
  const RecordAddress& found = m_cursor.Place();
  if (found < address) {
    LosePlace();
    return kDBDamaged;
  }
  if (found.key != address.key) return kDBOnLaterKey;
  return found.number == address.number ? kDBOk : kDBOnLaterRecord;
}

VXDBRetCode Session::Write(int16_t file, const void* key, int32_t recordNumber, const void* data,
                           int16_t size, bool position) {
  const RecordAddress* address = AddressOf(file, key, recordNumber);
  if (!address) return Refusal();
  if (!data || size < 0 || size > MAX_CI_RECORD_SIZE) return kDBBadArgument;

  const VXDBRetCode result = Store(*address, BytesAt(data, size));
  // Set only once the record is stored; unlike Read, nothing drops the former place first.
  if (position && result == kDBOk) m_cursor.StandOn(*address);
  return result;
}

// In an SQL file a time activity is also published, in the same transaction, so that neither the
// record nor its published form is kept without the other.
VXDBRetCode Session::Store(const RecordAddress& address, Bytes record) {
  const bool isQueried = address.file == kTimeActivityFile && m_database.GetKind() == DBMgr::kSqlFile;
  if (!isQueried) return m_cursor.Write(address, record);

  Connection& sql = m_database.Sql();
  return sql.Atomically([&] {
    const VXDBRetCode written = m_cursor.Write(address, record);
    return written == kDBOk ? Entrybase::PublishTimeActivity(sql, address.key.number, address.number, record)
                            : written;
  });
}

VXDBRetCode Session::Delete(int16_t file, const void* key, int32_t recordNumber, bool position) {
  // A null key with number -1 and `position` means the record stood on, which must be in `file`.
  // In other calls `position` has no effect.
  if (position && !key && recordNumber == -1) {
    return HasPlaceIn(file) ? Erase(m_cursor.Place()) : Refusal();
  }
  const RecordAddress* address = AddressOf(file, key, recordNumber);
  return address ? Erase(*address) : Refusal();
}

// A line takes its segmented keys with it. A missing one does not fail the open transaction.
VXDBRetCode Session::Erase(const RecordAddress& address) {
  if (address.file != kLinesFile) return m_cursor.Delete(address);

  VXDBRetCode deleted = kDBOk;
  // kDBNotFound is held in `deleted`, outside the transaction, so that the keys of a line already
  // gone are still removed and the removal commits. The caller then hears kDBNotFound, unless the
  // transaction itself failed.
  const VXDBRetCode result = m_database.Sql().Atomically([&] {
    deleted = m_cursor.Delete(address);
    return deleted == kDBOk || deleted == kDBNotFound ? m_keys.ForgetLine(address.number) : deleted;
  });
  return result == kDBOk ? deleted : result;
}

int16_t Session::GetRecordSize(DBSizeSelector selector) {
  return selector == kStoredSize ? m_cursor.StoredSize() : m_cursor.DeliveredSize();
}

VXDBRetCode Session::FirstInIndex(int16_t file, void* data, int16_t size) {
  // The direction is the one in which reading would go on from that end: kForward gives the first
  // record, kBackward the last. A null key sets no limit.
  return m_cursor.MoveToEnd(file, nullptr, kForward, {data, size});
}

VXDBRetCode Session::NextInIndex(int16_t file, void* data, int16_t size) {
  return Step(file, nullptr, kForward, {data, size});
}

VXDBRetCode Session::PrevInIndex(int16_t file, void* data, int16_t size) {
  return Step(file, nullptr, kBackward, {data, size});
}

VXDBRetCode Session::LastInIndex(int16_t file, void* data, int16_t size) {
  return m_cursor.MoveToEnd(file, nullptr, kBackward, {data, size});
}

VXDBRetCode Session::FirstWithKey(int16_t file, const void* key, void* data, int16_t size) {
  return StartWithKey(file, key, kForward, {data, size});
}

VXDBRetCode Session::NextWithKey(int16_t file, const void* key, void* data, int16_t size) {
  return StepWithKey(file, key, kForward, {data, size});
}

VXDBRetCode Session::PrevWithKey(int16_t file, const void* key, void* data, int16_t size) {
  return StepWithKey(file, key, kBackward, {data, size});
}

VXDBRetCode Session::LastWithKey(int16_t file, const void* key, void* data, int16_t size) {
  return StartWithKey(file, key, kBackward, {data, size});
}

VXDBRetCode Session::StartWithKey(int16_t file, const void* key, RecordCursor::Direction direction,
                                  RecordArea area) {
  LosePlace();
  const RecordAddress* address = AddressOf(file, key, 0);
  return address ? m_cursor.MoveToEnd(file, &address->key, direction, area) : Refusal();
}

VXDBRetCode Session::StepWithKey(int16_t file, const void* key, RecordCursor::Direction direction,
                                 RecordArea area) {
  // The step starts from the current place; `key` only limits it, and the 0 goes unused.
  const RecordAddress* address = AddressOf(file, key, 0);
  return address ? Step(file, &address->key, direction, area) : Refusal();
}

VXDBRetCode Session::Step(int16_t file, const RecordKey* withinKey, RecordCursor::Direction direction,
                          RecordArea area) {
  if (HasPlaceIn(file)) return m_cursor.Step(direction, withinKey, area);
  return m_database.Sql().IsOpen() ? kDBNotFound : kDBNotOpen;
}

const void* Session::GetCurrentKey() { return m_cursor.Place().key.Form(); }

VXDBRetCode Session::Walk(int16_t file, void* data, int16_t size, DBWalkCallback callback,
                          IteratorType type) {
  if (!HasPlaceIn(file) || !callback) return Refusal();

  // A copy, since Place() changes with each step and the end of the key is judged against the
  // start.
  const RecordAddress start = m_cursor.Place();
  VXDBRetCode result = m_cursor.MoveTo(start, {data, size});
  while (result == kDBOk) {
    // A walk of one key also hands the callback the first record beyond it, then stops: from 5/1,
    // with 5/2 and 6/1 following, the callback is called three times.
    const bool isLast = type == kWalkKey && m_cursor.Place().key != start.key;
    if (!callback(GetCurrentKey(), GetCurrentRecNum(), data, m_cursor.DeliveredSize()) || isLast) break;
    result = m_cursor.Step(kForward, nullptr, {data, size});
  }
  return result == kDBNotFound ? kDBOk : result;
}

int32_t Session::SetSemaphore(const char* name, int32_t value, int32_t userId) {
  return SetSemaphores(&name, &value, userId, 1);
}

void Session::ClearSemaphore(const char* name, int32_t value, int32_t userId) {
  ClearSemaphores(&name, &value, userId, 1);
}

int32_t Session::TestSemaphore(const char* name, int32_t value, int32_t /*userId*/) {
  return m_database.Semaphores().Test(name, value);
}

int32_t Session::SetSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                               int32_t count) {
  return m_database.Semaphores().Set(SemaphoresOf(names, values, count), userId);
}

void Session::ClearSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                              int32_t count) {
  m_database.Semaphores().Clear(SemaphoresOf(names, values, count), userId);
}

bool Session::UserStillAttached(int32_t userId, const char* computerName) {
  return m_database.Users().IsUserAttached(userId, computerName);
}

int32_t Session::GetAvailableRecNum() { return m_database.Numbers().Take(kOrdinary, 1); }

void Session::GetAvailableRecNums(uint32_t count, std::vector<int32_t>& numbers) {
  TakeNumbers(m_database.Numbers(), kOrdinary, count, numbers);
}

int32_t Session::GetLastRecNum() { return m_database.Numbers().Last(kOrdinary); }

int32_t Session::GetAvailableInventoryRecNum() { return m_database.Numbers().Take(kInventory, 1); }

void Session::GetAvailableInventoryRecNums(uint32_t count, std::vector<int32_t>& numbers) {
  TakeNumbers(m_database.Numbers(), kInventory, count, numbers);
}

int32_t Session::GetLastInventoryRecNum() { return m_database.Numbers().Last(kInventory); }

int32_t Session::Compress(void* output, const DataListField* fields) {
  return Host::CompressFields(output, fields);
}

VXDBRetCode Session::Decompress(const void* input, int32_t size, const DataListField* fields) {
  const size_t length = std::max(size, 0);
  const std::optional<size_t> consumed =
      Host::DecompressFields({static_cast<const char*>(input), length}, fields);
  // Set on failure too, to 0, so that no earlier length is left behind. On success it is the count
  // that DecompressFields answers, taken here as the input consumed.
  m_decompressedLength = static_cast<int32_t>(consumed.value_or(0));
  return consumed ? kDBOk : kDBDamaged;
}

}  // namespace Vaultserve
