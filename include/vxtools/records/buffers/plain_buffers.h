// The record buffers that lend the caller's own memory to the database: raw bytes, one text, and structures
// described by a definition string. They own nothing, so copies share the caller's memory. A flipped write
// converts that memory in place and restores it at the release.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/buffers/flip_string.h"

// Bytes that are never converted.
class VXTOOLS_API NoFlipRecordBuffer : public UncompressedRecordBuffer {
 public:
  // `size` is both the room for a read and the length of a write.
  NoFlipRecordBuffer(void* data, int16_t size) : m_data(data), m_realBufSize(size), m_bufSize(size) {}

  // Sets the length of a write. More than the room fails a check, and writes are refused until a length
  // that fits is set: a record is never stored cut short.
  void SetBufSize(int16_t newBufSize);

  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  void* m_data;
  int16_t m_realBufSize;
  int16_t m_bufSize;
};

// How the text in memory ends its lines. A flipped text is stored with CR.
enum StringRecordBufferFlipMode : int32_t { kLinesEndWithLF = 0, kLinesEndWithCRLF = 1 };

// One text, stored with its NUL. A text that was read is always terminated within `bufSize`; one that has no
// room for its CR LF pairs keeps the stored CRs.
class VXTOOLS_API StringRecordBuffer : public UncompressedRecordBuffer {
 public:
  StringRecordBuffer(char* text, int16_t bufSize, StringRecordBufferFlipMode mode)
      : m_text(text), m_bufSize(bufSize), m_mode(mode) {}

  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void ReleaseFlippedWriteBufferPtr(bool flip) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  void ExpandLineEnds();

  char* m_text;
  int16_t m_bufSize;
  StringRecordBufferFlipMode m_mode;
};

// `count` structures as one record. More than MAX_CI_RECORD_SIZE bytes are refused.
class VXTOOLS_API FlipStringArrayBuffer : public UncompressedRecordBuffer {
 public:
  // `info` must outlive the buffer.
  FlipStringArrayBuffer(void* data, int16_t count, const FlipStringInfo& info)
      : m_data(data), m_info(&info), m_count(count) {}

  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void ReleaseFlippedWriteBufferPtr(bool flip) override;
  void* GetReadBufferPtr(int16_t* size) override;
  // Flips all the structures, however few were read; none when nothing was.
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  int32_t TotalSize() const;

  void* m_data;
  const FlipStringInfo* m_info;
  int16_t m_count;
};

// One structure.
class VXTOOLS_API FlipStringRecordBuffer : public FlipStringArrayBuffer {
 public:
  FlipStringRecordBuffer(void* data, const FlipStringInfo& info) : FlipStringArrayBuffer(data, 1, info) {}
};
