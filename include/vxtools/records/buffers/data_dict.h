// Converts records that a field dictionary describes (see imports/field_dictionary.h) between the caller's
// structure and the stored form: the fields in dictionary order, without gaps, each in its stored width.
//
// The two forms may be of different ages, and neither is an error:
//   - A stored record that ends early fills the fields that it holds whole. The others keep their values.
//   - A field that does not lie within the memory size, or lies behind a null pointer, is stored as zeros and
//     passed over by a read.
//
// A stored count is not trusted. A negative one counts as 0, and an array within the structure never reaches
// past the next field or the end of the memory. An array behind a pointer has the room that its owner gave
// it: read the count first (`noDyn`), or let a resizer do it. A resizer is called for each count above 0 that
// a read stores, even when the record ends before the elements.
//
// A 2-byte number that holds 0xCDCD, the mark of memory that was never set, is stored as 0 and becomes 0.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/imports/field_dictionary.h"

// How deep offset groups may nest.
inline constexpr int OFFSET_STACK_MAX = 16;

// For `numFields`. Fields are counted when they move bytes; so are bit containers and filler, but not the bit
// fields themselves.
inline constexpr int kAllFields = -1;

struct RecordLayout;

// A dictionary with the size of its structure. Making one works out the dictionary's widths, so keep it for
// as long as records of its kind are in use.
class VXTOOLS_API DataDictInfo {
 public:
  // Applies OneTimeAdjustOffsets to `dict`, which must outlive the object and not change any more. Without a
  // dictionary, conversions fail a check and answer null.
  DataDictInfo(VXDataDict* dict, int32_t memSize);

  VXDataDict* GetDict() const { return m_pDataDict; }
  int32_t GetMemSize() const { return m_memSize; }

  // DataDictDiskSize and DataDictDynDiskSize.
  int16_t GetDiskSize() const { return m_diskSize; }
  int16_t GetDynDiskSize(const void* mem, int32_t memSize = 0) const;

  // Whether any array takes its count from the record.
  bool IsDynamic() const;

  // Stores the record at `mem` in `disk`, which needs GetDynDiskSize cleared bytes, and answers the position
  // after it. Here and below, a `memSize` of 0 means GetMemSize.
  char* MemToDisk(char* disk, void* mem, int32_t memSize) const;
  char* MemToDisk(char* disk, void* mem, int32_t memSize, int numFields, int* pDiskSize) const;

  // Fills `mem` from `diskSize` stored bytes, and answers it. `noDyn` passes over the elements of the dynamic
  // arrays that have no resizer.
  void* DiskToMem(void* mem, const char* disk, int16_t diskSize, int32_t memSize, bool noDyn) const;
  void* DiskToMem(void* mem, const char* disk, int16_t diskSize, int32_t memSize, int* pNumFieldsTransferred,
                  bool noDyn) const;

  // SwapDataDictRecord, of one record and of `count` in a row.
  void* Swap(void* disk, bool toStored) const;
  void* SwapArray(void* disk, int count, bool toStored) const;

  // The record's VXDL_FIELD_MOD_TIME, or kNoModTime.
  int32_t GetModTime(const void* mem, int32_t memSize) const;

  // One of an array of structures; null when `first` is.
  void* RecordAt(void* first, int index) const {
    return first != nullptr ? static_cast<char*>(first) + int64_t{index} * m_memSize : nullptr;
  }

 private:
  friend class DataDictRecordBuffer;

  int32_t MemSizeOr(int32_t memSize) const { return memSize != 0 ? memSize : m_memSize; }

  VXDataDict* m_pDataDict;
  int16_t m_diskSize = 0;
  int32_t m_memSize;
  std::shared_ptr<const RecordLayout> m_layout;
};

// The record buffer for a structure with a dictionary. Reads always answer true. A write is refused when its
// stored form would exceed MAX_CI_RECORD_SIZE, or when the dictionary's arrays are faulty.
class VXTOOLS_API DataDictRecordBuffer : public UncompressedRecordBuffer {
 public:
  // `info` must outlive the buffer. A `memSize` of 0 means that of `info`.
  DataDictRecordBuffer(void* mem, const DataDictInfo& info, int32_t memSize = 0)
      : m_mem(mem), m_info(info), m_memSize(info.MemSizeOr(memSize)) {}

  // Points the buffer at another structure.
  void ResetData(void* mem) { m_mem = mem; }

  // In the array forms, the structures stand the memory size of `info` apart.
  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void* GetArrayFlippedWriteBufferPtr(bool flip, int16_t* size, int16_t count) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;
  bool ReleaseAndFlipReadBufferPtrFrom(bool flip, void* area, const void* stored, int16_t size) override;
  bool ReleaseArrayAndFlipReadBufferPtr(bool flip, int16_t size, int16_t count) override;
  bool ReleaseAndFlipReadBufferPtrNoDyn(bool flip, int16_t size) override;
  int32_t GetModTime() override;

  virtual void* GetDataBuf();

 private:
  int32_t ArrayElementSize() const;
  int16_t Store(bool flip, int count, int32_t memSize);
  bool Load(bool flip, int16_t size, int count, int32_t memSize, bool noDyn);

  DiskBuffer m_disk;
  void* m_mem;
  const DataDictInfo& m_info;
  int32_t m_memSize;
};

// Adds the offset of each offset group to the entries within it, and marks the dictionary so that this
// happens once. That includes the entries of array elements, and not the `info` of a dynamic array.
VXTOOLS_API void OneTimeAdjustOffsets(VXDataDict* dict);

// The stored size of a record whose dynamic arrays are empty; kRefusedRecordSize above MAX_CI_RECORD_SIZE.
// Arrays that are not closed, not opened or without an element size are logged under `name`.
VXTOOLS_API int16_t DataDictDiskSize(const VXDataDict* dict, const char* name);

// The functions below work the widths out at every call; DataDictInfo has the same for repeated use.

// The stored size of the record at `mem`; kRefusedRecordSize when a DataDictRecordBuffer would refuse it.
VXTOOLS_API int16_t DataDictDynDiskSize(const VXDataDict* dict, const void* mem, int32_t memSize);

// Reverses the numbers of a whole stored record in place, and answers the position after it. `toStored` says
// that they are in the machine's order now, which is how the counts of dynamic arrays can be read; such a
// count must be stored before its array. Never goes beyond MAX_CI_RECORD_SIZE bytes.
VXTOOLS_API void* SwapDataDictRecord(const VXDataDict* dict, void* disk, bool toStored);

// A place in a dictionary.
struct VXDataDictParseContext {
  const VXDataDict* entry;
  int index;
};

// Convert one level of a dictionary, and answer the stored position after it: a record (`count` 0), or the
// `count` elements of the array whose first entry `context` stands on. `context` is left on the entry that
// ends the level. `*fieldsLeft` falls, and `*fieldsConverted` rises, with every field.
VXTOOLS_API char* CopyMemToDisk(void* mem, const void* memEnd, char* disk, VXDataDictParseContext& context,
                                int count, int* fieldsLeft);
VXTOOLS_API const char* CopyDiskToMem(void* mem, const void* memEnd, const char* disk, const char* diskEnd,
                                      VXDataDictParseContext& context, int count, bool fillDynamic,
                                      bool memPresent, int* fieldsConverted);

// A developer's exercise, to be stepped through: takes a record with every family of field to its stored form
// and back. It reports nothing, and answers whether the record survived.
VXTOOLS_API bool DoDataDictTest();
