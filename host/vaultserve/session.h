// The sessions that a Database lends. They all work on its one connection, and differ only in their place.
#pragma once

#include <optional>

#include "vaultserve/record_cursor.h"
#include "vaultserve/segmented_keys.h"
#include "vxtools/records/imports/vaultserve_session.h"

namespace Vaultserve {

class Database;

// Shares one cursor between records and segmented keys, so finding an entry in a key moves the
// session's place among the records too.
class Session final : public IVDBSession {
 public:
  // `database` must outlive the session, and its connection must already exist, since the cursor
  // and the keys take it here.
  explicit Session(Database& database);

  // EndLoan answers whether that was the last one, after which the session is as good as new.
  void BeginLoan() { ++m_loans; }
  bool EndLoan();

  // Drops the cursor's place, not the one that m_keys holds. While the file is open, NextInIndex
  // and PrevInIndex then answer kDBNotFound until another call sets a place.
  void LosePlace() { m_cursor.StandNowhere(); }

  SegmentedKeys& Keys() { return m_keys; }

  IDBManager* GetManager() override;

  VXDBRetCode Read(int16_t file, const void* key, int32_t recordNumber, void* data, int16_t size,
                   DBReadMode mode, bool position) override;
  bool ReadStored(int16_t file, const void* key, int32_t recordNumber, int16_t capacity, StoredTaker take,
                  void* context, VXDBRetCode& result) override;
  VXDBRetCode Write(int16_t file, const void* key, int32_t recordNumber, const void* data, int16_t size,
                    bool position) override;
  VXDBRetCode Delete(int16_t file, const void* key, int32_t recordNumber, bool position) override;
  int16_t GetRecordSize(DBSizeSelector selector) override;

  // This and TearDownCursor both just forget the place, so that no step goes on from an earlier
  // use.
  void SetUpCursor() override { LosePlace(); }
  void TearDownCursor() override { LosePlace(); }
  VXDBRetCode FirstInIndex(int16_t file, void* data, int16_t size) override;
  VXDBRetCode NextInIndex(int16_t file, void* data, int16_t size) override;
  VXDBRetCode PrevInIndex(int16_t file, void* data, int16_t size) override;
  VXDBRetCode LastInIndex(int16_t file, void* data, int16_t size) override;
  VXDBRetCode FirstWithKey(int16_t file, const void* key, void* data, int16_t size) override;
  VXDBRetCode NextWithKey(int16_t file, const void* key, void* data, int16_t size) override;
  VXDBRetCode PrevWithKey(int16_t file, const void* key, void* data, int16_t size) override;
  VXDBRetCode LastWithKey(int16_t file, const void* key, void* data, int16_t size) override;
  bool StillPositioned() override { return m_cursor.IsOnRecord(); }
  // False both when there is no place in `file` and when the cursor's own step answers so; unlike
  // NextInIndex, it returns no result code.
  bool StepOpenWalk(int16_t file, bool forward, int16_t capacity, DBOpenStep& step) override {
    return HasPlaceIn(file) &&
           m_cursor.StepInPlace(forward ? RecordCursor::kForward : RecordCursor::kBackward, capacity, step);
  }
  int32_t GetCurrentRecNum() override { return m_cursor.Place().number; }
  const void* GetCurrentKey() override;
  // Points into the cursor's place, so it must be used or copied before the place changes.
  const char* GetCurrentKeyText() override { return m_cursor.Place().key.text.c_str(); }
  VXDBRetCode Walk(int16_t file, void* data, int16_t size, DBWalkCallback callback,
                   IteratorType type) override;

  // Answers kSemaphoreSet, the id of the user in the way, or 0 when the table could not be used.
  int32_t SetSemaphore(const char* name, int32_t value, int32_t userId) override;
  void ClearSemaphore(const char* name, int32_t value, int32_t userId) override;
  // The user id is ignored, so a semaphore that the asker holds is reported like anyone else's.
  int32_t TestSemaphore(const char* name, int32_t value, int32_t userId) override;
  int32_t SetSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                        int32_t count) override;
  void ClearSemaphores(const char* const* names, const int32_t* values, int32_t userId,
                       int32_t count) override;
  bool UserStillAttached(int32_t userId, const char* computerName) override;

  int32_t GetAvailableRecNum() override;
  // Gives consecutive numbers, or an empty vector when none could be had.
  void GetAvailableRecNums(uint32_t count, std::vector<int32_t>& numbers) override;
  int32_t GetLastRecNum() override;
  int32_t GetAvailableInventoryRecNum() override;
  void GetAvailableInventoryRecNums(uint32_t count, std::vector<int32_t>& numbers) override;
  int32_t GetLastInventoryRecNum() override;

  int32_t Compress(void* output, const DataListField* fields) override;
  VXDBRetCode Decompress(const void* input, int32_t size, const DataListField* fields) override;
  // 0 after a failed Decompress and after the last loan ends.
  int32_t GetDecompressedLength() override { return m_decompressedLength; }

 private:
  const RecordAddress* AddressOf(int16_t file, const void* key, int32_t recordNumber);
  VXDBRetCode Refusal() const;
  // A place in another file counts as none, so a step cannot start from a record of the wrong
  // file.
  bool HasPlaceIn(int16_t file) const { return m_cursor.HasPlace() && m_cursor.Place().file == file; }

  VXDBRetCode Store(const RecordAddress& address, Bytes record);
  VXDBRetCode Erase(const RecordAddress& address);
  // `answerAtEnd` replaces kDBNotFound when no record lies at or after the address.
  VXDBRetCode ReadNearest(const RecordAddress& address, RecordArea area, VXDBRetCode answerAtEnd);
  VXDBRetCode StartWithKey(int16_t file, const void* key, RecordCursor::Direction direction, RecordArea area);
  VXDBRetCode StepWithKey(int16_t file, const void* key, RecordCursor::Direction direction, RecordArea area);
  // A null `withinKey` lets the step run on from one key to the next.
  VXDBRetCode Step(int16_t file, const RecordKey* withinKey, RecordCursor::Direction direction,
                   RecordArea area);

  Database& m_database;
  // Declared before m_keys, which is constructed with a reference to it.
  RecordCursor m_cursor;
  RecordAddress m_asked;  // Of the record that the call names: kept, so that a key's text keeps its room.
  SegmentedKeys m_keys;
  // Each BeginLoan needs its EndLoan: with two loans out, the first EndLoan lowers this to 1 and
  // clears nothing.
  int m_loans = 0;
  int32_t m_decompressedLength = 0;
};

}  // namespace Vaultserve
