// Bucket: a buffer in which blobs are built from bytes and from the typed values of list fields.
//
// Offsets stay good as it grows; pointers do not. A call that fails answers kBucketFailure or false and
// changes nothing; one made before Alloc, or with an offset out of range, also fails a check. A copy has its
// own block.
#pragma once

#include <cstdint>

#include "vxtools/containers/byte_block.h"
#include "vxtools/export.h"

namespace VxEnumerations {

// With each type, what Bucket::AppendObject takes for a value.
enum ListFieldType : int32_t {
  kListFieldNone = 0,
  kListFieldText = 1,        // The address of a text.
  kListFieldLong = 2,        // The 32-bit number itself.
  kListFieldShort = 3,       // The 16-bit number itself.
  kListFieldAmount = 4,      // The address of a BalType.
  kListFieldDate = 5,        // The address of 4 bytes.
  kListFieldShortValue = 6,  // The address of 2 bytes.
  kListFieldLongValue = 7,   // The address of 4 bytes.
  kListFieldFloat = 9,       // The address of 4 bytes.
  kListFieldRecNum = 10,     // The address of 4 bytes.
  kListFieldLongText = 11,   // The address of a text.
};

}  // namespace VxEnumerations

inline constexpr uint32_t kBucketFailure = 0xFFFFFFFF;

class VXTOOLS_API Bucket {
 public:
  // Starts afresh, with room for `chunkSize` bytes (above 0) to begin with.
  bool Alloc(uint32_t chunkSize);

  // Forgets the bytes and keeps the block.
  void ClearBuffer();

  // Hands the block to the caller, who frees it through the memory manager. The bucket is then as new.
  void* ReleaseDataHandle();

  // These answer the offset of the new bytes. Insertion may be at the end; replacement begins before it.
  uint32_t AddBytes(const void* src, uint32_t count);
  uint32_t InsertBytes(uint32_t offset, const void* src, uint32_t count);
  uint32_t ReplaceBytes(uint32_t offset, uint32_t oldCount, const void* src, uint32_t newCount);

  // A count that reaches past the end fails a check, and the bytes up to the end are deleted.
  bool DeleteBytes(uint32_t offset, uint32_t count);

  // Appends a zero byte when the size is odd.
  void EvenAddr();

  // Appends the type in 4 bytes and then the value; a text keeps its NUL, and is followed by EvenAddr. Of an
  // unknown type only those 4 bytes are appended: it is reported as an error, and answers false.
  bool AppendObject(VxEnumerations::ListFieldType type, intptr_t value);

  // Stores the offset of the value that was appended last (0 for none), and answers whether it is of `type`.
  bool GetOffsetOfLastAppend(VxEnumerations::ListFieldType type, uint32_t& offset) const;
  void ResetOffsetOfLastAppendedObject();

  // Null without a block. The offset is not checked.
  char* GetPtr(uint32_t offset) const;

  bool Allocated() const { return m_block.GetData() != nullptr; }
  // The bytes in use.
  uint32_t GetSize() const { return m_block.GetSize(); }

  // The block moves only when it grows, so there is nothing to lock.
  void Lock() {}
  void Unlock() {}

 private:
  ByteBlock m_block;
  uint32_t m_lastOffset = 0;
  VxEnumerations::ListFieldType m_lastType = VxEnumerations::kListFieldNone;
};
