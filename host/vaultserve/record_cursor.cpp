/*
 * Reads, writes, deletes and walks records addressed by file, key and number in one SQLite table.
 * Single reads and writes rerun kept statements, whereas a walk keeps its own statement in m_scan
 * and the address it stands on in m_place. A move starts a scan, loads its next row into m_row,
 * and makes that row the place once it proves sound and within the key asked for. A later step
 * goes on with the same statement while no write has been counted and the direction is unchanged;
 * otherwise it seeks again from m_place.
 */
#include "vaultserve/record_cursor.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Vaultserve {
namespace {

// A walk from (key, number) on is two statements: the rest of that key, then the keys beyond it. Each is
// a plain range of the primary key, which SQLite steps through without comparing a row value at each row.
constexpr char kRestOfKeyForward[] =
    "SELECT key, number, data FROM records WHERE file = ? AND key = ? AND number >= ? ORDER BY number";
constexpr char kRestOfKeyBackward[] =
    "SELECT key, number, data FROM records WHERE file = ? AND key = ? AND number <= ? ORDER BY number DESC";
// The strict comparison leaves out the starting key, whose rows the first statement has already
// given, so no row comes twice.
constexpr char kLaterKeysForward[] =
    "SELECT key, number, data FROM records WHERE file = ? AND key > ? ORDER BY key, number";
constexpr char kLaterKeysBackward[] =
    "SELECT key, number, data FROM records WHERE file = ? AND key < ? ORDER BY key DESC, number DESC";
// Must match the order of the columns that the four statements above select.
enum ScanColumn { kKeyColumn, kNumberColumn, kDataColumn };

void BindKey(Query& query, const RecordKey& key) {
  if (key.isText) {
    query.Bind(key.text);
  } else {
    query.Bind(key.number);
  }
}

void BindAddress(Query& query, const RecordAddress& address) {
  query.Bind(address.file);
  BindKey(query, address.key);
  query.Bind(address.number);
}

template <class Number>
int32_t NumberAt(const void* key) {
  uint32_t bits;
  std::memcpy(&bits, key, sizeof bits);
  return static_cast<Number>(bits);
}

// Refuses a stored integer beyond 32 bits: 4294967301 narrows to 5, which differs from what was
// stored. The number is overwritten even then.
bool LoadNumber(const Query& row, int column, int32_t& number) {
  const std::optional<int64_t> stored = row.IntegerIfAny(column);
  if (!stored) return false;
  number = static_cast<int32_t>(*stored);
  return *stored == number;
}

bool LoadKey(const Query& row, RecordKey& key) {
  if (LoadNumber(row, kKeyColumn, key.number)) {
    key.isText = false;
    key.text.clear();
    return true;
  }
  // An integer too large for a key gets here too, and is refused because it is not text. So is a
  // text with a zero byte, which could not be handed out whole as a C string.
  key.isText = row.IsText(kKeyColumn);
  key.number = 0;
  key.text = row.Text(kKeyColumn);
  return key.isText && key.text.size() <= RecordKey::kLongestText && key.text.find('\0') == std::string::npos;
}

// A walk copies an address at every step, and most keys are numbers: their empty texts need no copy.
void AssignAddress(RecordAddress& to, const RecordAddress& from) {
  to.file = from.file;
  to.number = from.number;
  to.key.isText = from.key.isText;
  to.key.number = from.key.number;
  if (!from.key.text.empty() || !to.key.text.empty()) to.key.text = from.key.text;
}

}  // namespace

std::optional<RecordKey> RecordKey::From(DBKeyKind kind, const void* key) {
  RecordKey recordKey;
  if (!recordKey.Assign(kind, key)) return std::nullopt;
  return recordKey;
}

// On a null key or an unknown kind it returns before touching any member, so the old key stays.
bool RecordKey::Assign(DBKeyKind kind, const void* key) {
  if (!key) return false;
  int32_t keyNumber = 0;
  switch (kind) {
    case kTextKey: {
      const auto* keyText = static_cast<const char*>(key);
      isText = true;
      number = 0;
      text.assign(keyText, strnlen(keyText, kLongestText));
      return true;
    }
    // The kind decides how the low bits are read: 0xFFFF becomes -1 as a short and 65535 as an
    // unsigned short.
    case kShortKey: keyNumber = NumberAt<int16_t>(key); break;
    case kUnsignedShortKey: keyNumber = NumberAt<uint16_t>(key); break;
    case kLongKey: keyNumber = NumberAt<int32_t>(key); break;
    default: return false;
  }
  isText = false;
  number = keyNumber;
  text.clear();
  return true;
}

VXDBRetCode RecordCursor::Read(const RecordAddress& address, RecordArea area) {
  Bytes record;
  const VXDBRetCode result = StartRead(address, area.data ? area.size : int16_t{0}, record);
  // The bytes belong to the statement's row, so they are copied before EndRead ends its run.
  // Without an area nothing is copied, but the stored size is still set.
  if (result == kDBOk && m_deliveredSize > 0) std::memcpy(area.data, record.data(), m_deliveredSize);
  EndRead();
  return result;
}

VXDBRetCode RecordCursor::StartRead(const RecordAddress& address, int16_t capacity, Bytes& record) {
  Query& read =
      m_read.For(m_sql, "SELECT data FROM records WHERE file = ? AND key = ? AND number = ?", address.file);
  BindKey(read, address.key);
  read.Bind(address.number);
  if (!read.Next()) return read.WhyNoRow();
  record = read.Blob(0);
  SetSizes(record.size(), capacity);
  return kDBOk;
}

// So that no snapshot is held between reads.
void RecordCursor::EndRead() {
  if (m_read.query) m_read.query->EndRun();
}

// Hands back the statement ready for its key to be bound next. For the same file as last time,
// binding resumes at the second parameter and the file stays bound. The text counts only when the
// statement is made, so one KeptByFile must serve one text.
Query& RecordCursor::KeptByFile::For(Connection& sql, const char* text, int16_t file) {
  constexpr int kKeyParameter = 2;
  if (!query || !query->Rerun(boundFile == file ? kKeyParameter : 1)) {
    query.emplace(sql, text);
    query->Keep();
    query->Bind(file);
  } else if (boundFile != file) {
    query->Bind(file);
  }
  boundFile = file;
  return *query;
}

VXDBRetCode RecordCursor::Write(const RecordAddress& address, Bytes data) {
  Query& write = m_write.For(m_sql, "INSERT OR REPLACE INTO records VALUES(?, ?, ?, ?)", address.file);
  BindKey(write, address.key);
  write.Bind(address.number);
  write.BindInPlace(data);
  return write.Finish();
}

VXDBRetCode RecordCursor::Delete(const RecordAddress& address) {
  Query removal(m_sql, "DELETE FROM records WHERE file = ? AND key = ? AND number = ?");
  BindAddress(removal, address);
  if (removal.Finish() != kDBOk) return removal.Result();
  // Deleting no row is a success to SQLite, so the count of changed rows tells whether the record
  // was there.
  return m_sql.ChangedRows() > 0 ? kDBOk : kDBNotFound;
}

VXDBRetCode RecordCursor::MoveToEnd(int16_t file, const RecordKey* withinKey, Direction direction,
                                    RecordArea area) {
  // Record numbers have 32 bits, so these limits let in every number of the key.
  const int64_t beyondNumbers = direction == kForward ? INT64_MIN : INT64_MAX;
  if (withinKey) {
    StartScanAt(file, {ScanStart::kAtKey, *withinKey}, beyondNumbers, direction);
  } else {
    StartScanAt(file, {direction == kForward ? ScanStart::kBeforeEveryKey : ScanStart::kAfterEveryKey},
                beyondNumbers, direction);
  }
  return LandOnNextRow(withinKey, area);
}

VXDBRetCode RecordCursor::MoveTo(const RecordAddress& address, RecordArea area) {
  StartScanAt(address.file, {ScanStart::kAtKey, address.key}, address.number, kForward);
  return LandOnNextRow(nullptr, area);
}

VXDBRetCode RecordCursor::Step(Direction direction, const RecordKey* withinKey, RecordArea area) {
  if (IsScanCurrent() && direction == m_scanDirection) return LandOnNextRow(withinKey, area);

  // Copied, because landing overwrites m_place and the check below needs the old address.
  const RecordAddress from = m_place;
  // Widened before adding, so that a step past number 2147483647 does not overflow.
  StartScanAt(from.file, {ScanStart::kAtKey, from.key}, int64_t{from.number} + direction, direction);
  const VXDBRetCode result = LandOnNextRow(withinKey, area);

  // In a damaged index a seek can lead back, and a walk would never end.
  if (result == kDBOk && (direction == kForward ? m_place <= from : m_place >= from)) {
    StandNowhere();
    return kDBDamaged;
  }
  return result;
}

// False means that nothing was done and the walk has not moved. True means that step.result holds
// the outcome, the end of the walk included. The record and key text are lent, not copied: they
// last no longer than the scan's row and m_place stay as they are.
bool RecordCursor::StepInPlace(Direction direction, int16_t capacity, DBOpenStep& step) {
  if (!IsScanCurrent() || direction != m_scanDirection || !m_sql.InTransaction()) return false;

  step.result = LoadNextRow(nullptr);
  if (step.result != kDBOk) {
    StandNowhere();
    return true;
  }
  const Bytes record = m_scan->Blob(kDataColumn);
  SetSizes(record.size(), capacity);
  AssignAddress(m_place, m_row);
  m_hasPlace = true;

  step.record = record.data();
  step.size = m_deliveredSize;
  step.recordNumber = m_place.number;
  step.key = m_place.key.Form();
  step.keyText = m_place.key.text.c_str();
  return true;
}

void RecordCursor::StandOn(const RecordAddress& address) {
  m_scan.reset();
  m_place = address;
  m_hasPlace = true;
}

// Leaves the address in m_place as it was; Clear wipes that too.
void RecordCursor::StandNowhere() {
  m_scan.reset();
  m_hasPlace = false;
}

void RecordCursor::Clear() {
  StandNowhere();
  m_place.file = 0;
  m_place.number = 0;
  m_place.key.isText = false;
  m_place.key.number = 0;
  m_place.key.text.clear();
  m_deliveredSize = m_storedSize = 0;
}

bool RecordCursor::IsOnRecord() {
  if (!m_hasPlace) return false;
  // With no write counted since the scan began, the row it stands on must still be there.
  if (IsScanCurrent()) return true;

  Query record(m_sql, "SELECT 1 FROM records WHERE file = ? AND key = ? AND number = ?");
  BindAddress(record, m_place);
  return record.Next();
}

void RecordCursor::StartScanAt(int16_t file, ScanStart start, int64_t number, Direction direction) {
  m_scanStart = std::move(start);
  m_scanDirection = direction;
  m_isInLaterKeys = false;
  m_scan.emplace(m_sql, direction == kForward ? kRestOfKeyForward : kRestOfKeyBackward, file);
  BindScanStart();
  m_scan->Bind(number);
  m_writeCountAtScan = m_sql.WriteCount();
  // The statements do not select the file, so it is set here for all rows of the scan;
  // StartLaterKeys binds it again.
  m_row.file = file;
}

// Leaves m_writeCountAtScan alone, so a write made during the first statement still makes the
// whole scan stale.
void RecordCursor::StartLaterKeys() {
  m_isInLaterKeys = true;
  m_scan.emplace(m_sql, m_scanDirection == kForward ? kLaterKeysForward : kLaterKeysBackward, m_row.file);
  BindScanStart();
}

void RecordCursor::BindScanStart() {
  switch (m_scanStart.kind) {
    case ScanStart::kAtKey: return BindKey(*m_scan, m_scanStart.key);
    // Lower than any 32-bit key and equal to none, so the first statement finds nothing and the
    // second begins at the lowest key.
    case ScanStart::kBeforeEveryKey: return m_scan->Bind(INT64_MIN);
    case ScanStart::kAfterEveryKey: return m_scan->Bind(Bytes());  // A blob sorts after numbers and texts.
  }
}

bool RecordCursor::IsScanCurrent() const {
  return m_scan && m_scan->IsRunning() && m_writeCountAtScan == m_sql.WriteCount();
}

VXDBRetCode RecordCursor::LandOnNextRow(const RecordKey* withinKey, RecordArea area) {
  VXDBRetCode result = LoadNextRow(withinKey);
  // Needed where the scan began at another key or has run on past this one.
  if (result == kDBOk && withinKey && m_row.key != *withinKey) result = kDBNotFound;
  if (result != kDBOk) {
    StandNowhere();
    return result;
  }

  Deliver(m_scan->Blob(kDataColumn), area);
  AssignAddress(m_place, m_row);
  m_hasPlace = true;
  // Outside a transaction an open statement would keep its read snapshot, so the next step seeks
  // again from m_place. This has to follow Deliver, which copies from the row.
  if (!m_sql.InTransaction()) m_scan.reset();
  return kDBOk;
}

// Every step of a walk runs this, so it is part of each.
[[gnu::always_inline]] inline VXDBRetCode RecordCursor::LoadNextRow(const RecordKey* withinKey) {
  // Runs the body at most once without returning. Forward from key 5, number 8, the first
  // statement gives the rest of key 5; when it ends, the second goes on with the keys above 5.
  while (!m_scan->Next()) {
    if (m_scan->Result() != kDBOk || m_isInLaterKeys) return m_scan->WhyNoRow();
    // A walk within the starting key has nothing to look for beyond it.
    if (withinKey && m_scanStart.kind == ScanStart::kAtKey && *withinKey == m_scanStart.key) {
      return kDBNotFound;
    }
    StartLaterKeys();
  }
  return LoadKey(*m_scan, m_row.key) && LoadNumber(*m_scan, kNumberColumn, m_row.number) ? kDBOk : kDBDamaged;
}

void RecordCursor::Deliver(Bytes record, RecordArea area) {
  SetSizes(record.size(), area.data ? area.size : int16_t{0});
  if (m_deliveredSize > 0) std::memcpy(area.data, record.data(), m_deliveredSize);
}

// A record of 40000 bytes read into 100 counts as 32767 stored and 100 delivered; a negative
// capacity delivers nothing.
void RecordCursor::SetSizes(size_t stored, int16_t capacity) {
  m_storedSize = static_cast<int16_t>(std::min<size_t>(stored, INT16_MAX));
  m_deliveredSize = std::clamp<int16_t>(capacity, 0, m_storedSize);
}

}  // namespace Vaultserve
