// DBBuf: the way by which every record enters and leaves the company file.
//
// Record objects and cursors never look at a record's bytes. They ask a buffer for an area, let the database
// fill or store it, and then tell the buffer, which converts between the stored form and the caller's memory:
//
//   read    GetReadBufferPtr, then one of the Release...ReadBufferPtr... calls with the bytes that were read
//           (0 after a failed read, which converts nothing)
//   write   Get...FlippedWriteBufferPtr, then ReleaseFlippedWriteBufferPtr, whether or not the write worked
//
// `flip` is true when the data file is not in the machine's byte order. Buffers belong to the user-interface
// thread.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// The largest stored record.
inline constexpr int16_t MAX_CI_RECORD_SIZE = 30000;

// The size with which a buffer refuses to store a record. Any negative size must fail the write, whatever
// area comes with it; a null area or a size of 0 means that there is nothing to write, which is no failure.
inline constexpr int16_t kRefusedRecordSize = -1;

constexpr int16_t AsRecordSize(int64_t bytes) {
  return bytes >= 0 && bytes <= MAX_CI_RECORD_SIZE ? static_cast<int16_t>(bytes) : kRefusedRecordSize;
}

// The modification time of a record that has none.
inline constexpr int32_t kNoModTime = -1;

enum ModTimeCheckTag : int32_t {
  kModTimeAbsent = 0,  // The record has no such field, or holds kNoModTime in it.
  kModTimeDiffers = 1,
  kModTimeMatches = 2,
};

// The base class transfers nothing and converts nothing.
class VXTOOLS_API DBBuf {
 public:
  virtual ~DBBuf();

  // The record in stored form, and in `*size` its length. Valid until ReleaseFlippedWriteBufferPtr.
  virtual void* GetFlippedWriteBufferPtr(bool flip, int16_t* size);
  // The same for `count` records stored as one. A buffer that cannot do that answers null and leaves `*size`.
  virtual void* GetArrayFlippedWriteBufferPtr(bool flip, int16_t* size, int16_t count);
  // Ends a write, and restores the caller's memory if it was converted in place.
  virtual void ReleaseFlippedWriteBufferPtr(bool flip);

  // An area for the first `*size` bytes of a record in a tagged blob, filled before the record itself.
  virtual void* GetReadBufferHeaderPtr(int16_t* size);
  virtual bool ReleaseAndFlipReadBufferHeaderPtr(bool flip, int16_t size);

  // The area to read into, and in `*size` its capacity.
  virtual void* GetReadBufferPtr(int16_t* size);
  // Converts the `size` bytes that were read. False when they are no record of this kind.
  virtual bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size);
  // The same for bytes that the database holds at `stored`, no more than the area from GetReadBufferPtr
  // takes. This copies them to that `area` first; a buffer that can convert them where they stand need not.
  virtual bool ReleaseAndFlipReadBufferPtrFrom(bool flip, void* area, const void* stored, int16_t size);
  // The same for `count` records stored as one; false from a buffer that cannot do that.
  virtual bool ReleaseArrayAndFlipReadBufferPtr(bool flip, int16_t size, int16_t count);
  // Converts all but the variable-length parts, so that the caller can make room for them and then call
  // ReleaseAndFlipReadBufferPtr without reading again. False from a buffer that cannot do that.
  virtual bool ReleaseAndFlipReadBufferPtrNoDyn(bool flip, int16_t size);

  // Compares the modification time of the record in memory with `modTime`. kNoModTime matches nothing.
  virtual ModTimeCheckTag CheckModTime(int32_t modTime);
  virtual int32_t GetModTime();

 protected:
  DBBuf() = default;
  DBBuf(const DBBuf&) = default;
  DBBuf& operator=(const DBBuf&) = default;

  // Always false: a field that was never set is caught where it is converted (see data_dict.h).
  bool CheckForUninitializedData(void* data, uint16_t size);
};

// Moves a cursor over records without reading them.
class VXTOOLS_API NullRecordBuffer : public DBBuf {};

// The base of the buffers whose stored form is not compressed.
class VXTOOLS_API UncompressedRecordBuffer : public DBBuf {
 public:
  // How many bytes the last read delivered; 0 before the first.
  int16_t GetExtractedSize() const { return m_extractedSize; }

 protected:
  int16_t m_extractedSize = 0;
};
