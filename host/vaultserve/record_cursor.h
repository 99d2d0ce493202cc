// A session's access to the table of records: single records, and a place among them that can be moved.
//
// Inside a transaction a run of steps in one direction is one open statement, and one more once it leaves
// the key where it started. A write, a jump or a turn costs one seek. Outside a transaction every step is a
// seek, so that no snapshot is held between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vaultserve/connection.h"
#include "vxtools/records/imports/vaultserve_session.h"

namespace Vaultserve {

// A number or a text; all numbers come first, as they do in SQLite.
struct RecordKey {
  static constexpr size_t kLongestText = 79;

  // From what a session's caller passes. Nothing for a null key, and for a kind that records cannot have.
  static std::optional<RecordKey> From(DBKeyKind kind, const void* key);

  // The same in place, which keeps the room of the text; false, changing nothing, where From has nothing.
  bool Assign(DBKeyKind kind, const void* key);

  bool isText = false;
  int32_t number = 0;
  std::string text;

  // As a session hands it out: the number's 32 bits, or the text.
  const void* Form() const { return isText ? static_cast<const void*>(text.c_str()) : &number; }

  friend auto operator<=>(const RecordKey&, const RecordKey&) = default;
};

struct RecordAddress {
  int16_t file = 0;
  RecordKey key;
  int32_t number = 0;

  friend auto operator<=>(const RecordAddress&, const RecordAddress&) = default;
};

// Where a read puts the record.
struct RecordArea {
  void* data;
  int16_t size;
};

class RecordCursor {
 public:
  enum Direction { kBackward = -1, kForward = 1 };

  explicit RecordCursor(Connection& sql) : m_sql(sql) {}

  // These leave the place alone.
  VXDBRetCode Read(const RecordAddress& address, RecordArea area);

  // The same without the copy: the stored bytes stay valid until EndRead, which must come before any other
  // call. The sizes are those of a read into `capacity` bytes.
  VXDBRetCode StartRead(const RecordAddress& address, int16_t capacity, Bytes& record);
  void EndRead();

  VXDBRetCode Write(const RecordAddress& address, Bytes data);
  VXDBRetCode Delete(const RecordAddress& address);

  // The moves read the record that they reach. With `withinKey` a record of another key is not found. After
  // any answer but kDBOk the cursor stands on no record.

  // To the record at which a walk of the file in that direction starts.
  VXDBRetCode MoveToEnd(int16_t file, const RecordKey* withinKey, Direction direction, RecordArea area);

  // To the record at `address`, or else the first one after it.
  VXDBRetCode MoveTo(const RecordAddress& address, RecordArea area);

  // From the place, whether or not its record is still there.
  VXDBRetCode Step(Direction direction, const RecordKey* withinKey, RecordArea area);

  // Step, for a scan that is still open in a transaction and in that direction. It leaves the record where
  // it stands, and the sizes are those of a read into `capacity` bytes. False, having done nothing, for any
  // other step.
  bool StepInPlace(Direction direction, int16_t capacity, DBOpenStep& step);

  void StandOn(const RecordAddress& address);
  void StandNowhere();

  // Forgets the place and the sizes too.
  void Clear();

  // Whether the last move succeeded, and whether its record is still there.
  bool HasPlace() const { return m_hasPlace; }
  bool IsOnRecord();

  const RecordAddress& Place() const { return m_place; }

  int16_t DeliveredSize() const { return m_deliveredSize; }
  int16_t StoredSize() const { return m_storedSize; }

 private:
  // Where a scan starts: at a key, or beyond every key that a record may have.
  struct ScanStart {
    enum Kind { kAtKey, kBeforeEveryKey, kAfterEveryKey } kind;
    RecordKey key;
  };

  // From `number` within the start's key, then on into the keys beyond it.
  void StartScanAt(int16_t file, ScanStart start, int64_t number, Direction direction);
  void StartLaterKeys();
  void BindScanStart();
  bool IsScanCurrent() const;
  VXDBRetCode LandOnNextRow(const RecordKey* withinKey, RecordArea area);
  VXDBRetCode LoadNextRow(const RecordKey* withinKey);
  void Deliver(Bytes record, RecordArea area);
  void SetSizes(size_t stored, int16_t capacity);

  Connection& m_sql;
  RecordAddress m_place;
  bool m_hasPlace = false;

  // Reads and writes come one after another, mostly in one file: their statements are kept, each with the
  // file of its last run bound as its first parameter.
  struct KeptByFile {
    // Ready for the key to be bound.
    Query& For(Connection& sql, const char* text, int16_t file);

    std::optional<Query> query;
    int16_t boundFile = 0;
  };
  KeptByFile m_read, m_write;

  std::optional<Query> m_scan;
  ScanStart m_scanStart{ScanStart::kBeforeEveryKey};
  Direction m_scanDirection = kForward;
  bool m_isInLaterKeys = false;
  uint64_t m_writeCountAtScan = 0;
  RecordAddress m_row;  // Where the scan stands.

  int16_t m_deliveredSize = 0;
  int16_t m_storedSize = 0;
};

}  // namespace Vaultserve
