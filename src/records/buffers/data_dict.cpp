/*
 * Converts records between their layout in memory and their stored form, guided by a dictionary of
 * field entries. DataDictInfo prepares the dictionary once, adjusting offsets and then building a
 * shared layout, and its methods hand that layout to a writer, a reader or the byte flipper.
 * DataDictRecordBuffer adds a disk area and the caller's memory: Store measures and then writes,
 * Load reads back, and both try a shorter path for a single plain record first. The free functions
 * at the top do the same work for callers that hold just a dictionary.
 */
#include "vxtools/records/buffers/data_dict.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "records/buffers/field_conversion.h"
#include "records/buffers/record_layout.h"
#include "records/buffers/record_walks.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/imports/list_element.h"

namespace {

// A faulty array would lose its elements, or the fields after it.
int16_t SizeToStore(const RecordLayout& layout, RecordMemory memory) {
  return layout.hasFaultyArray ? kRefusedRecordSize : AsRecordSize(StoredSize({layout.fields, memory}));
}

// Giving a list element its record number would otherwise announce a change to every view of its list. A
// layout without such fields needs no pause.
class ListRefreshPause {
 public:
  explicit ListRefreshPause(const RecordLayout& layout) : m_isPaused(layout.announcesChanges) {
    if (m_isPaused) EdListRefreshSuspendNotification();
  }
  ~ListRefreshPause() {
    if (m_isPaused) EdListRefreshResumeNotification();
  }
  // A copy would resume the notification a second time.
  ListRefreshPause(const ListRefreshPause&) = delete;
  ListRefreshPause& operator=(const ListRefreshPause&) = delete;

 private:
  bool m_isPaused;
};

void LogFaultyDictionary(const char* name, const char* fault) {
  VX_LOG_ERROR(Util::kLevelFailedCheck, "%s: %s", name != nullptr ? name : "", fault);
}

// The level that `context` stands on, which is moved to its end.
Elements TakeLevel(const RecordLayout& layout, VXDataDictParseContext& context, const void* mem,
                   const void* memEnd, int count) {
  // The index has to move before the entry does, since the distance is taken from the old entry:
  // from entry 5 to a level end at entry 9 it grows by 4.
  context.index += static_cast<int>(layout.end - context.entry);
  context.entry = layout.end;
  const int64_t size = mem != nullptr ? static_cast<const char*>(memEnd) - static_cast<const char*>(mem) : 0;
  if (layout.end->type != VXDL_FIELD_ARRAY_END) return {layout.fields, {mem, size}};
  // A level closed by an array end is an array: count is raised to at least 1, and the end entry's
  // info gives the size of an element in memory.
  return {layout.fields, {mem, size}, std::max(count, 1), static_cast<uint16_t>(InfoOf(*layout.end))};
}

}  // namespace

// Turns offsets that are relative to nested groups into offsets from the start of the record,
// writing them into the dictionary itself. With a group at 100, one inside it at 20 and a field at
// 4, the field ends up at 124.
void OneTimeAdjustOffsets(VXDataDict* dict) {
  std::array<uint16_t, OFFSET_STACK_MAX + 1> bases{};
  int stack = 0;
  for (VXDataDict* entry = dict; entry->type != VXDL_FIELD_END; ++entry) {
    if (entry->type == VXDL_FIELD_BITS_BEGIN || entry->type == VXDL_FIELD_BITS_END) continue;
    if (entry->type != VXDL_FIELD_OFFSET_GROUP) {
      if (stack > 0) entry->offset += bases[stack];
    } else if (InfoOf(*entry) == kOffsetGroupApplied) {
      // An opening entry already marked as applied shows that an earlier pass did the work. Adding
      // the bases again would shift each grouped field twice; entries before the first group need
      // no change.
      return;
    } else if (InfoOf(*entry) == kOffsetGroupOpen) {
      if (!VX_VERIFY(stack < OFFSET_STACK_MAX)) return;
      bases[stack + 1] = bases[stack] + entry->offset;
      ++stack;
      // The mark replaces the opening kind, which is why it is set after the group's own offset
      // was added to the bases.
      entry->info = kOffsetGroupApplied;
    } else if (InfoOf(*entry) == kOffsetGroupClose) {
      if (!VX_VERIFY(stack > 0)) return;
      --stack;
    }
  }
}

// Adds up the stored size with one level per open array. A fixed array of 3 elements with fields
// of 4 and 2 bytes collects 6 on its own level and adds 18 to the level around it. A dynamic array
// counts as 0 elements here, as its size depends on the record.
int16_t DataDictDiskSize(const VXDataDict* dict, const char* name) {
  struct Level {
    int64_t count, size;
  };
  std::vector<Level> levels(1);
  bool hasExtraEnd = false;
  for (const VXDataDict* entry = dict; entry->type != VXDL_FIELD_END; ++entry) {
    if (IsFixedArray(entry->type) || IsDynamicArray(entry->type)) {
      levels.push_back({IsFixedArray(entry->type) ? static_cast<uint16_t>(entry->info) : 0, 0});
    } else if (entry->type != VXDL_FIELD_ARRAY_END) {
      levels.back().size += DataDictEntryToDiskSize(entry);
    } else {
      if (InfoOf(*entry) == 0)
        LogFaultyDictionary(name, "VXDL_FIELD_ARRAY_END with no array size in info field");
      if (levels.size() == 1) {
        hasExtraEnd = true;
        // The outermost level must stay, because the sums below always go to the last level, so an
        // end without a beginning is passed over.
        continue;
      }
      const Level array = levels.back();
      levels.pop_back();
      // Stopping just above the record limit keeps nested products from overflowing and still
      // leaves the sum too large.
      levels.back().size += std::min<int64_t>(array.count * array.size, MAX_CI_RECORD_SIZE + 1);
    }
  }
  if (levels.size() > 1) {
    LogFaultyDictionary(name, "starting VXDL_FIELD_ARRAY_ with No ending VXDL_FIELD_ARRAY_END");
  }
  if (hasExtraEnd) LogFaultyDictionary(name, "extra VXDL_FIELD_ARRAY_END");
  return AsRecordSize(levels.back().size);
}

int16_t DataDictDynDiskSize(const VXDataDict* dict, const void* mem, int32_t memSize) {
  return SizeToStore(RecordLayout(dict), {mem, memSize});
}

void* SwapDataDictRecord(const VXDataDict* dict, void* disk, bool toStored) {
  return FlipRecord(RecordLayout(dict), static_cast<char*>(disk), toStored);
}

char* CopyMemToDisk(void* mem, const void* memEnd, char* disk, VXDataDictParseContext& context, int count,
                    int* fieldsLeft) {
  // The layout has to be built before TakeLevel runs, because that moves context.entry to the end
  // of the level.
  const RecordLayout layout(context.entry);
  RecordWriter writer(disk, false, *fieldsLeft);
  writer.Write(TakeLevel(layout, context, mem, memEnd, count));
  *fieldsLeft = writer.FieldsLeft();
  return writer.Position();
}

const char* CopyDiskToMem(void* mem, const void* memEnd, const char* disk, const char* diskEnd,
                          VXDataDictParseContext& context, int count, bool fillDynamic, bool memPresent,
                          int* fieldsConverted) {
  const RecordLayout layout(context.entry);
  RecordReader reader(layout, disk, diskEnd, false, !fillDynamic);
  // The fields converted are added to the caller's count, so it can run on over several calls,
  // while the context is left at the end of this level.
  reader.Read(TakeLevel(layout, context, memPresent ? mem : nullptr, memEnd, count));
  *fieldsConverted += reader.FieldsConverted();
  return reader.Position();
}

DataDictInfo::DataDictInfo(VXDataDict* dict, int32_t memSize) : m_pDataDict(dict), m_memSize(memSize) {
  if (dict == nullptr) return;
  // The layout is built from the entries, so their offsets must be final by then. Without a
  // dictionary there is no layout, which the methods below test for.
  OneTimeAdjustOffsets(dict);
  m_diskSize = DataDictDiskSize(dict, nullptr);
  m_layout = std::make_shared<RecordLayout>(dict);
}

int16_t DataDictInfo::GetDynDiskSize(const void* mem, int32_t memSize) const {
  // The size worked out in the constructor holds for each record unless the layout has a dynamic
  // or faulty array; then the record itself is measured.
  if (!m_layout || (!m_layout->isDynamic && !m_layout->hasFaultyArray)) return m_diskSize;
  return SizeToStore(*m_layout, {mem, MemSizeOr(memSize)});
}

bool DataDictInfo::IsDynamic() const { return m_layout && m_layout->isDynamic; }

char* DataDictInfo::MemToDisk(char* disk, void* mem, int32_t memSize) const {
  int diskSize = 0;
  return MemToDisk(disk, mem, memSize, kAllFields, &diskSize);
}

char* DataDictInfo::MemToDisk(char* disk, void* mem, int32_t memSize, int numFields, int* pDiskSize) const {
  // A missing pDiskSize is reported, but the conversion goes on without it.
  const bool wantsSize = VX_VERIFY_AS(pDiskSize != nullptr, "pDiskSize != 0");
  if (wantsSize) *pDiskSize = 0;
  if (!VX_VERIFY(m_pDataDict)) return nullptr;

  RecordWriter writer(disk, false, numFields);
  writer.Write({m_layout->fields, {mem, MemSizeOr(memSize)}});
  if (wantsSize) *pDiskSize = static_cast<int>(writer.Position() - disk);
  return writer.Position();
}

void* DataDictInfo::DiskToMem(void* mem, const char* disk, int16_t diskSize, int32_t memSize,
                              bool noDyn) const {
  int fields = 0;
  return DiskToMem(mem, disk, diskSize, memSize, &fields, noDyn);
}

void* DataDictInfo::DiskToMem(void* mem, const char* disk, int16_t diskSize, int32_t memSize,
                              int* pNumFieldsTransferred, bool noDyn) const {
  const bool wantsCount = VX_VERIFY_AS(pNumFieldsTransferred != nullptr, "pNumFieldsTransferred != 0");
  if (wantsCount) *pNumFieldsTransferred = 0;
  if (!VX_VERIFY(m_pDataDict)) return nullptr;

  // Must stand before the reader's work and lasts until the return, so the whole conversion runs
  // under the pause.
  const ListRefreshPause pause(*m_layout);
  // A negative size counts as 0, or the end would lie before the start.
  RecordReader reader(*m_layout, disk, disk + std::max<int16_t>(diskSize, 0), false, noDyn);
  reader.Read({m_layout->fields, {mem, MemSizeOr(memSize)}});
  if (wantsCount) *pNumFieldsTransferred = reader.FieldsConverted();
  return mem;
}

void* DataDictInfo::Swap(void* disk, bool toStored) const { return SwapArray(disk, 1, toStored); }

void* DataDictInfo::SwapArray(void* disk, int count, bool toStored) const {
  if (!m_layout) return nullptr;
  // FlipRecord returns where the next record begins, which becomes the start of the next round. A
  // count of 0 returns the pointer unchanged.
  for (; count > 0; --count) disk = FlipRecord(*m_layout, static_cast<char*>(disk), toStored);
  return disk;
}

int32_t DataDictInfo::GetModTime(const void* mem, int32_t memSize) const {
  // kNoModTime stands for three cases: no layout, a layout without such a field, and a record too
  // short to hold it.
  if (!m_layout || !m_layout->modTimeOffset) return kNoModTime;
  const char* field = RecordMemory(mem, MemSizeOr(memSize)).At(*m_layout->modTimeOffset, sizeof(int32_t));
  return field != nullptr ? LoadAs<int32_t>(field) : kNoModTime;
}

void* DataDictRecordBuffer::GetFlippedWriteBufferPtr(bool flip, int16_t* size) {
  *size = Store(flip, 1, m_memSize);
  return m_disk.Get();
}

void* DataDictRecordBuffer::GetArrayFlippedWriteBufferPtr(bool flip, int16_t* size, int16_t count) {
  *size = Store(flip, count, ArrayElementSize());
  return m_disk.Get();
}

void* DataDictRecordBuffer::GetReadBufferPtr(int16_t* size) {
  *size = MAX_CI_RECORD_SIZE;
  return m_disk.Get();
}

bool DataDictRecordBuffer::ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) {
  return Load(flip, size, 1, m_memSize, false);
}

// A record of plain fields is copied straight from where it is stored. A class derived from this one may look
// at the bytes in the area, so it gets them there.
bool DataDictRecordBuffer::ReleaseAndFlipReadBufferPtrFrom(bool flip, void* area, const void* stored,
                                                           int16_t size) {
  if (!flip && size > 0 && m_info.m_layout && typeid(*this) == typeid(DataDictRecordBuffer)) {
    const auto* bytes = static_cast<const char*>(stored);
    if (ReadPlainRecord(*m_info.m_layout, bytes, bytes + size, {m_mem, m_memSize})) {
      // Load is not called on this path, so the size it would note is noted here.
      m_extractedSize = size;
      return true;
    }
  }
  return DBBuf::ReleaseAndFlipReadBufferPtrFrom(flip, area, stored, size);
}

bool DataDictRecordBuffer::ReleaseArrayAndFlipReadBufferPtr(bool flip, int16_t size, int16_t count) {
  return Load(flip, size, count, ArrayElementSize(), false);
}

bool DataDictRecordBuffer::ReleaseAndFlipReadBufferPtrNoDyn(bool flip, int16_t size) {
  return Load(flip, size, 1, m_memSize, true);
}

int32_t DataDictRecordBuffer::GetModTime() { return m_info.GetModTime(m_mem, m_memSize); }

void* DataDictRecordBuffer::GetDataBuf() { return m_mem; }

// In an array each record may reach no further than its own element: with 300 bytes for three
// records of 100, each is handled as 100.
int32_t DataDictRecordBuffer::ArrayElementSize() const { return std::min(m_memSize, m_info.GetMemSize()); }

int16_t DataDictRecordBuffer::Store(bool flip, int count, int32_t memSize) {
  if (!VX_VERIFY_AS(m_info.m_pDataDict != nullptr, "m_pDataDict")) return 0;

  int32_t total = 0;
  for (int index = 0; index < count; ++index) {
    const int16_t size = m_info.GetDynDiskSize(m_info.RecordAt(m_mem, index), memSize);
    total += size;
    // All records are measured before the area is touched, so a refusal leaves its content as it
    // was and the writer below never runs past its end.
    if (size < 0 || total > MAX_CI_RECORD_SIZE) return kRefusedRecordSize;
  }

  // Bytes that no field writes are stored as zero and not as remains of an earlier record.
  std::memset(m_disk.Get(), 0, total);
  const RecordLayout& layout = *m_info.m_layout;
  // The short path serves one unflipped record whose fixed size equals the measured one. If it
  // declines, the general writer does the whole record.
  if (!flip && count == 1 && layout.plain && layout.plain->storedSize == total &&
      WritePlainRecord(layout, {m_mem, memSize}, m_disk.Get())) {
    return static_cast<int16_t>(total);
  }
  // One writer serves all records, so each begins where the one before ended.
  RecordWriter writer(m_disk.Get(), flip, kAllFields);
  for (int index = 0; index < count; ++index) {
    writer.Write({m_info.m_layout->fields, {m_info.RecordAt(m_mem, index), memSize}});
  }
  return static_cast<int16_t>(total);
}

bool DataDictRecordBuffer::Load(bool flip, int16_t size, int count, int32_t memSize, bool noDyn) {
  m_extractedSize = size;
  // An empty or negative size counts as success: the caller's memory is left alone, and
  // m_extractedSize already holds the size given.
  if (size <= 0 || !VX_VERIFY_AS(m_info.m_pDataDict != nullptr, "m_pDataDict")) return true;

  const RecordLayout& layout = *m_info.m_layout;
  const char* end = m_disk.Get() + std::min(size, MAX_CI_RECORD_SIZE);
  if (!flip && count == 1 && ReadPlainRecord(layout, m_disk.Get(), end, {m_mem, memSize})) return true;

  const ListRefreshPause pause(layout);
  RecordReader reader(layout, m_disk.Get(), end, flip, noDyn);
  // The loop ends with the stored bytes, so if three records are wanted and the bytes end after
  // two, the third keeps its content.
  for (int index = 0; index < count && reader.Position() < end; ++index) {
    reader.Read({layout.fields, {m_info.RecordAt(m_mem, index), memSize}});
  }
  return true;
}
