// The walks over a record's layout. Each goes through `count` elements of one level; a record is a single
// element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "records/buffers/record_layout.h"

// The caller's memory from the start of a record or element to the end of what may be touched. Empty where
// the caller has none.
struct RecordMemory {
  RecordMemory() = default;
  RecordMemory(const void* first, int64_t bytes)
      : start(static_cast<char*>(const_cast<void*>(first))), size(first != nullptr ? bytes : 0) {}

  // Null unless all `width` bytes are inside.
  char* At(int32_t offset, int32_t width) const {
    return offset >= 0 && offset + width <= size ? start + offset : nullptr;
  }
  char* FieldAt(const FieldLayout& field) const { return At(field.offset, field.memWidth); }

  void Advance(int32_t bytes) {
    size -= bytes;
    if (size > 0) start += bytes;
  }

  char* start = nullptr;
  int64_t size = 0;
};

// Elements of one level, and their place in memory.
struct Elements {
  const LevelLayout& fields;
  RecordMemory memory;
  int32_t count = 1;
  int32_t stride = 0;
};

// The bytes that a RecordWriter takes for them; above MAX_CI_RECORD_SIZE, merely some number that is too.
int32_t StoredSize(Elements elements);

// From memory into cleared bytes.
class RecordWriter {
 public:
  RecordWriter(char* disk, bool flip, int fieldsLeft)
      : m_disk(disk), m_flip(flip), m_fieldsLeft(fieldsLeft) {}

  void Write(Elements elements);

  char* Position() const { return m_disk; }
  int FieldsLeft() const { return m_fieldsLeft; }

 private:
  void WriteUncounted(const FieldLayout& field, RecordMemory memory, int& bitPosition);

  char* m_disk;
  bool m_flip;
  int m_fieldsLeft;  // Negative for no limit.
};

// From stored bytes into memory. The bytes are left as they are, also when they are flipped.
class RecordReader {
 public:
  RecordReader(const RecordLayout& layout, const char* disk, const char* diskEnd, bool flip, bool noDyn)
      : m_disk(disk), m_diskEnd(diskEnd), m_flip(flip), m_noDyn(noDyn), m_counts(layout.countSlots) {}

  void Read(Elements elements);

  const char* Position() const { return m_disk; }
  int FieldsConverted() const { return m_fieldsConverted; }

 private:
  void ReadField(const FieldLayout& field, char* mem);
  void ReadUncounted(const FieldLayout& field, RecordMemory memory, int& bitPosition);
  void ReadDynamicArray(const FieldLayout& array, RecordMemory memory);

  const char* m_disk;
  const char* m_diskEnd;
  bool m_flip;
  bool m_noDyn;
  bool m_passingOver = false;  // Within elements that `noDyn` leaves out.
  int m_fieldsConverted = 0;
  std::vector<int16_t> m_counts;
  std::vector<char> m_flipped;
};

// Copies the first and the last `width` bytes of a run of `width` to 2 * `width`, which may overlap.
template <size_t kWidth>
inline void CopyEnds(char* to, const char* from, uint16_t size) {
  std::memcpy(to, from, kWidth);
  std::memcpy(to + size - kWidth, from + size - kWidth, kWidth);
}

// Most runs are a few numbers or a short text, which two copies of a fixed width move faster than a call
// would.
inline void CopyRun(char* to, const char* from, uint16_t size) {
  if (size >= 4 && size <= 8) {
    CopyEnds<4>(to, from, size);
  } else if (size > 8 && size <= 16) {
    CopyEnds<8>(to, from, size);
  } else if (size > 16 && size <= 32) {
    CopyEnds<16>(to, from, size);
  } else if (size > 32 && size <= 64) {
    CopyEnds<32>(to, from, size);
  } else {
    std::memcpy(to, from, size);
  }
}

// What a RecordReader without flipping does with a whole record of a plain layout, in a few copies. False,
// having done nothing, where that does not apply: the layout is not plain, the stored record is short, or
// the memory is. It is called for every record that a walk reads.
inline bool ReadPlainRecord(const RecordLayout& layout, const char* disk, const char* diskEnd,
                            RecordMemory memory) {
  const std::optional<PlainRecord>& plain = layout.plain;
  if (!plain || diskEnd - disk < plain->storedSize || memory.size < plain->memNeeded) return false;
  for (const CopiedRun& run : plain->runs) CopyRun(memory.start + run.mem, disk + run.disk, run.size);
  return true;
}

// What a RecordWriter without flipping or a limit does with a whole record of a plain layout, into cleared
// bytes. False, having done nothing, where that does not apply: the layout is not plain, its fields share
// memory, or the memory is short.
bool WritePlainRecord(const RecordLayout& layout, RecordMemory memory, char* disk);

// Reverses the stored record at `disk` in place, and answers the position after it.
char* FlipRecord(const RecordLayout& layout, char* disk, bool toStored);
