#include "records/buffers/record_walks.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "records/buffers/field_conversion.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/buffers/db_buf.h"

namespace {

int32_t FixedCount(const FieldLayout& array) { return static_cast<uint16_t>(array.info); }

std::optional<int32_t> CountInMemory(const FieldLayout& array, RecordMemory memory) {
  const char* count = memory.At(array.info, sizeof(int16_t));
  if (count == nullptr) return std::nullopt;
  return std::max<int32_t>(LoadAs<int16_t>(count), 0);
}

// The count that a stored field gives, from its bytes in the machine's order.
int16_t CountIn(const FieldLayout& field, const char* disk) {
  if (field.kind == FieldKind::kBytes) return LoadAs<uint8_t>(disk);
  return static_cast<int16_t>(LoadInteger(disk, field.diskWidth));
}

// As much of `count` elements as lies within the caller's memory.
RecordMemory MemoryOfElements(const FieldLayout& array, RecordMemory parent, int32_t count) {
  const char* field = parent.FieldAt(array);
  if (field == nullptr) return {};
  const int64_t wanted = int64_t{count} * array.elementSize;
  if (array.IsBehindPointer()) return {LoadAs<void*>(field), wanted};
  return {field, std::min({wanted, int64_t{array.room}, parent.size - array.offset})};
}

Elements ElementsToStore(const FieldLayout& array, RecordMemory parent) {
  int32_t count = 0;
  if (IsFixedArray(array.type)) {
    count = FixedCount(array);
  } else if (parent.FieldAt(array) != nullptr) {
    count = CountInMemory(array, parent).value_or(0);
  }
  return {array.element, MemoryOfElements(array, parent, count), count, array.elementSize};
}

// What a read needs of the stored bytes that are left before it takes `field`: at least 1, so that it stops
// at the end of the record. Entries that only mark something need no more than their width, and nor does a
// resized array whose count this level stores: its room must follow the count that was read, even when the
// record ends before the elements, or a later write would take elements from beyond the room.
int32_t BytesNeeded(const FieldLayout& field) {
  if (field.kind == FieldKind::kIgnored || field.kind == FieldKind::kBitsBegin) return field.diskWidth;
  if (field.type == VXDL_FIELD_ARRAY_RESIZED_PTR && field.countSlot != kNoCountSlot) return 0;
  return std::max<int32_t>({field.diskWidth, field.containerWidth, 1});
}

void CheckThatDynamicArrayHasMemory(RecordMemory memory) {
  const char* pMemPtr = memory.start;
  VX_VERIFY(pMemPtr);
}

class RecordFlipper {
 public:
  RecordFlipper(const RecordLayout& layout, char* disk, bool toStored)
      : m_disk(disk), m_toStored(toStored), m_counts(layout.countSlots) {}

  // False when the largest record ends within the elements.
  bool Flip(const LevelLayout& fields, int32_t count) {
    int bitPosition = 0;
    for (; count > 0; --count) {
      for (const FieldLayout& field : fields) {
        if (std::max<int32_t>(field.diskWidth, field.containerWidth) > m_bytesLeft) return false;
        if (field.kind == FieldKind::kArray && !Flip(field.element, CountOf(field))) return false;
        FlipAndKeepCount(field, bitPosition);
        m_disk += field.diskWidth;
        m_bytesLeft -= field.diskWidth;
      }
    }
    return true;
  }

  char* Position() const { return m_disk; }

 private:
  int32_t CountOf(const FieldLayout& array) const {
    if (IsFixedArray(array.type)) return FixedCount(array);
    return array.countSlot != kNoCountSlot ? m_counts[array.countSlot] : 0;
  }

  void FlipAndKeepCount(const FieldLayout& field, int& bitPosition) {
    const bool isCount = field.countSlot != kNoCountSlot;
    if (field.kind == FieldKind::kBitsBegin) {
      bitPosition = 0;
    } else if (field.kind == FieldKind::kBits || field.kind == FieldKind::kUnusedBits) {
      if (isCount) m_counts[field.countSlot] = static_cast<int16_t>(LoadBits(field, m_disk, bitPosition));
      bitPosition += field.info;
    } else if (CountsAsField(field.kind)) {
      if (!m_toStored) FlipField(field, m_disk);
      if (isCount) m_counts[field.countSlot] = CountIn(field, m_disk);
      if (m_toStored) FlipField(field, m_disk);
    }
  }

  char* m_disk;
  int32_t m_bytesLeft = MAX_CI_RECORD_SIZE;
  bool m_toStored;
  std::vector<int16_t> m_counts;
};

}  // namespace

int32_t StoredSize(Elements elements) {
  int32_t size = 0;
  for (; elements.count > 0; --elements.count, elements.memory.Advance(elements.stride)) {
    for (const FieldLayout& field : elements.fields) {
      size += field.kind == FieldKind::kArray ? StoredSize(ElementsToStore(field, elements.memory))
                                              : field.diskWidth;
      if (size > MAX_CI_RECORD_SIZE) return size;
    }
  }
  return size;
}

void RecordWriter::Write(Elements elements) {
  // It runs on from one element to the next, so an array of flags can share a container.
  int bitPosition = 0;
  for (; elements.count > 0; --elements.count, elements.memory.Advance(elements.stride)) {
    for (const FieldLayout& field : elements.fields) {
      if (m_fieldsLeft == 0) return;
      if (!CountsAsField(field.kind)) {
        WriteUncounted(field, elements.memory, bitPosition);
      } else if (char* mem = elements.memory.FieldAt(field)) {
        StoreField(field, mem, m_disk);
        if (m_flip) FlipField(field, m_disk);
        if (m_fieldsLeft > 0) --m_fieldsLeft;
      }
      m_disk += field.diskWidth;
    }
  }
}

void RecordWriter::WriteUncounted(const FieldLayout& field, RecordMemory memory, int& bitPosition) {
  switch (field.kind) {
    case FieldKind::kBitsBegin: bitPosition = 0; break;
    case FieldKind::kBits:
    case FieldKind::kUnusedBits: {
      const char* mem = field.kind == FieldKind::kBits ? memory.FieldAt(field) : nullptr;
      StoreBits(field, m_disk, bitPosition, mem != nullptr ? BitsInMemory(field, mem) : int16_t{0});
      bitPosition += field.info;
      break;
    }
    case FieldKind::kArray:
      if (IsDynamicArray(field.type)) CheckThatDynamicArrayHasMemory(memory);
      Write(ElementsToStore(field, memory));
      break;
    default: break;
  }
}

void RecordReader::Read(Elements elements) {
  int bitPosition = 0;
  for (; elements.count > 0; --elements.count, elements.memory.Advance(elements.stride)) {
    for (const FieldLayout& field : elements.fields) {
      // A bit field has no width of its own, and needs its container whole.
      if (m_diskEnd - m_disk < BytesNeeded(field)) {
        m_disk = m_diskEnd;
        return;
      }
      if (CountsAsField(field.kind)) {
        ReadField(field, elements.memory.FieldAt(field));
      } else {
        ReadUncounted(field, elements.memory, bitPosition);
      }
      m_disk += field.diskWidth;
    }
  }
}

inline void RecordReader::ReadField(const FieldLayout& field, char* mem) {
  const char* disk = m_disk;
  if (m_flip) [[unlikely]] {
    m_flipped.assign(disk, disk + field.diskWidth);
    FlipField(field, m_flipped.data());
    if (!m_flipped.empty()) disk = m_flipped.data();
  }
  if (field.countSlot != kNoCountSlot) m_counts[field.countSlot] = CountIn(field, disk);
  if (mem == nullptr) return;
  LoadField(field, mem, disk);
  ++m_fieldsConverted;
}

void RecordReader::ReadUncounted(const FieldLayout& field, RecordMemory memory, int& bitPosition) {
  switch (field.kind) {
    case FieldKind::kBitsBegin: bitPosition = 0; break;
    case FieldKind::kBits: {
      const uint16_t value = LoadBits(field, m_disk, bitPosition);
      if (char* mem = memory.FieldAt(field)) StoreInteger(mem, field.memWidth, value);
      if (field.countSlot != kNoCountSlot) m_counts[field.countSlot] = static_cast<int16_t>(value);
      [[fallthrough]];
    }
    case FieldKind::kUnusedBits: bitPosition += field.info; break;
    case FieldKind::kArray:
      if (IsDynamicArray(field.type)) return ReadDynamicArray(field, memory);
      Read({field.element, MemoryOfElements(field, memory, FixedCount(field)), FixedCount(field),
            field.elementSize});
      break;
    default: break;
  }
}

void RecordReader::ReadDynamicArray(const FieldLayout& array, RecordMemory memory) {
  if (!m_passingOver) CheckThatDynamicArrayHasMemory(memory);

  // A caller who has no place for the count is taken to have room for one element.
  const bool isResized = array.type == VXDL_FIELD_ARRAY_RESIZED_PTR;
  const std::optional<int32_t> known = CountInMemory(array, memory);
  const int32_t inMemory = known.value_or(isResized || memory.start == nullptr ? 0 : 1);
  // The stored count still keeps the fields after the array in step.
  const int32_t stored = !known && array.countSlot != kNoCountSlot ? m_counts[array.countSlot] : inMemory;

  char* field = memory.FieldAt(array);
  if (isResized && array.resizer != nullptr && field != nullptr && inMemory > 0) {
    StoreAs(field, array.resizer(static_cast<int16_t>(inMemory), LoadAs<void*>(field)));
  }

  const bool wasPassingOver = m_passingOver;
  m_passingOver |= m_noDyn && !isResized;
  Read({array.element, m_passingOver ? RecordMemory() : MemoryOfElements(array, memory, inMemory), stored,
        array.elementSize});
  m_passingOver = wasPassingOver;
}

bool WritePlainRecord(const RecordLayout& layout, RecordMemory memory, char* disk) {
  const std::optional<PlainRecord>& plain = layout.plain;
  if (!plain || !plain->canWrite || memory.size < plain->memNeeded) return false;
  for (const CopiedRun& run : plain->runs) CopyRun(disk + run.disk, memory.start + run.mem, run.size);
  for (const ShortField& field : plain->shorts) {
    char* mem = memory.start + field.mem;
    if (LoadAs<uint16_t>(mem) == kNeverSet) ClearUnsetField(mem, disk + field.disk);
  }
  return true;
}

char* FlipRecord(const RecordLayout& layout, char* disk, bool toStored) {
  RecordFlipper flipper(layout, disk, toStored);
  flipper.Flip(layout.fields, 1);
  return flipper.Position();
}
