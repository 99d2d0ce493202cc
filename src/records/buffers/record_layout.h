// A field dictionary with everything worked out that does not depend on the record: widths, the ends of
// arrays, and where counts and bit containers are found.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "vxtools/records/buffers/field_traits.h"
#include "vxtools/records/imports/field_dictionary.h"

// The parameter of an entry.
constexpr int16_t InfoOf(const VXDataDict& entry) { return static_cast<int16_t>(entry.info); }

constexpr bool IsFixedArray(VXDataDictType type) {
  return type == VXDL_FIELD_ARRAY_FIXED || type == VXDL_FIELD_ARRAY_FIXED_PTR;
}

constexpr bool IsDynamicArray(VXDataDictType type) {
  return type == VXDL_FIELD_ARRAY_DYNAMIC || type == VXDL_FIELD_ARRAY_DYNAMIC_PTR ||
         type == VXDL_FIELD_ARRAY_RESIZED_PTR;
}

struct FieldLayout;

// The fields of a record, or of one element of an array.
using LevelLayout = std::vector<FieldLayout>;

inline constexpr int16_t kNoCountSlot = -1;

struct FieldLayout {
  VXDataDictType type;
  FieldKind kind;
  uint8_t containerWidth = 0;  // Of a bit field's group.
  int16_t info = 0;
  uint16_t offset = 0;

  // A dynamic array and the field before it that stores its count share a slot, in which a walk over stored
  // bytes keeps the count.
  int16_t countSlot = kNoCountSlot;

  int32_t diskWidth = 0;
  int32_t memWidth = 1;  // 1 also where the width is unknown or there is none: the offset must be inside.

  // Arrays only.
  int32_t elementSize = 0;
  int32_t room = INT32_MAX;  // From `offset` to the next field or the end of the enclosing element.
  DataDictResizer resizer = nullptr;
  LevelLayout element;

  bool IsBehindPointer() const { return type != VXDL_FIELD_ARRAY_FIXED && type != VXDL_FIELD_ARRAY_DYNAMIC; }
};

// Bytes that a read moves from the stored record into memory as they stand.
struct CopiedRun {
  uint16_t disk;
  uint16_t mem;
  uint16_t size;
};

// A 2-byte number, which a write stores as 0 when it was never set.
struct ShortField {
  uint16_t disk;
  uint16_t mem;
};

// How to convert a whole record whose fields are all numbers and bytes in the machine's order: copy the runs.
// It applies when the stored bytes hold every field and the memory reaches `memNeeded`. A write must also
// look at the 2-byte numbers, which it can do after the copies only where no two fields share memory.
struct PlainRecord {
  std::vector<CopiedRun> runs;
  std::vector<ShortField> shorts;
  int32_t storedSize = 0;
  int32_t memNeeded = 0;
  bool canWrite = true;
};

struct RecordLayout {
  // Of the entries from `first` up to `end`, the first that closes their level.
  explicit RecordLayout(const VXDataDict* first);

  LevelLayout fields;
  const VXDataDict* end;
  int16_t countSlots = 0;
  bool isDynamic = false;
  bool hasFaultyArray = false;
  bool announcesChanges = false;  // A list element or attributes take their number, or a resizer runs.
  std::optional<uint16_t> modTimeOffset;
  std::optional<PlainRecord> plain;
};
