// A session's access to the segmented-key indexes over the lines of an indexed file.
//
// All keys share one table. Its images are ordered by a collation that compares them segment by segment, so
// every connection that touches the table must have been taught that order. Each move is one seek.
#pragma once

#include <set>
#include <span>
#include <string>

#include "vaultserve/record_cursor.h"
#include "vxtools/records/imports/vaultserve_segmented_keys.h"

namespace Vaultserve {

extern const char kSegmentedKeyTables[];

VXDBRetCode TeachKeyOrder(Connection& sql);

struct KeyEntry {
  int keyNumber;
  const char* image;
};

class SegmentedKeys final : public ISegmentedKeySession {
 public:
  static SegmentedKeys& Of(IVDBSession& session);

  // `records` is the session's own place, which follows the entry stood on.
  SegmentedKeys(Connection& sql, RecordCursor& records) : m_sql(sql), m_records(records) {}

  // Replaces all the entries of a line, leaving out the indexes that have been switched off for it.
  VXDBRetCode IndexLine(int32_t number, std::span<const KeyEntry> entries);
  VXDBRetCode ForgetLine(int32_t number);

  // Forgets the switches and the place.
  void Clear();

  VXDBRetCode FindInKey(int keyNumber, const void* keyImage, int32_t recordNumber, void* data,
                        int16_t size) override;
  VXDBRetCode FirstInKey(int keyNumber, void* data, int16_t size) override;
  VXDBRetCode NextInKey(int keyNumber, void* data, int16_t size) override;
  VXDBRetCode PrevInKey(int keyNumber, void* data, int16_t size) override;
  VXDBRetCode LastInKey(int keyNumber, void* data, int16_t size) override;
  bool StillPositionedOn(const void* keyImage, int keyNumber, int32_t recordNumber) override;
  char* GetCurrentKeyImage() override { return m_place.image.data() + 1; }
  VXDBRetCode WalkKey(int keyNumber, void* data, int16_t size, DBKeyWalkCallback callback,
                      IteratorType type) override;
  void SwitchPartialIndex(bool include, DataListField* fields, int indexNumber) override;
  bool AddToPartialIndex(int keyNumber, const void* keyImage, int32_t recordNumber, bool* wasThere) override;

 private:
  struct Entry {
    Entry() = default;
    Entry(int keyNumber, const void* keyImage, int32_t recordNumber);

    int keyNumber = 0;
    std::string image = std::string(2, '\0');  // As it is stored: the key number in one byte, then the image.
    int32_t number = 0;
  };

  bool HasPlaceIn(int keyNumber) const;
  VXDBRetCode Add(const Entry& entry);
  VXDBRetCode Step(const Entry& from, RecordCursor::Direction direction, RecordArea area);
  VXDBRetCode Land(Query& query, int keyNumber, RecordArea area);

  Connection& m_sql;
  RecordCursor& m_records;
  Entry m_place;
  std::set<int> m_switchedOff;
};

}  // namespace Vaultserve
