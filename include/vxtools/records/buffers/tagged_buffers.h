// A blob: several records of different kinds in one stored record, each behind a tag. docs/formats.md has the
// layout.
//
//   UTag tag;
//   while (reader.GetNextTag(tag)) {
//     if (tag.id == kAddressTag) reader.GetNextRecord(address); else reader.GetNextRecordPtr();
//   }
#pragma once

#include <cstdint>

#include "vxbasekit/memory.h"
#include "vxtools/containers/bucket.h"
#include "vxtools/export.h"
#include "vxtools/records/buffers/db_buf.h"

struct UTag {
  uint16_t id = 0;
  uint16_t subId = 0;
  uint16_t length = 0;  // Of the record's data. Only the reader fills it in.
};

// Builds a blob, and stores it as a record buffer. Reading into one is fatal. A copy has its own bytes.
class VXTOOLS_API UTagBufWriter : public DBBuf {
 public:
  // In the byte order of the open data file.
  UTagBufWriter();
  explicit UTagBufWriter(bool native) : m_native(native) {}

  // Starts an empty blob; call it before anything is added. False when there is no memory.
  bool Alloc();

  // Appends the stored form of `record`, which may be empty. False, with the blob unchanged, when the record
  // refuses to be stored, the blob would pass MAX_CI_RECORD_SIZE, or there is no memory.
  bool AddRecord(const UTag& tag, DBBuf& record);

  int16_t GetSize() const { return static_cast<int16_t>(m_bucket.GetSize()); }

  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void ReleaseFlippedWriteBufferPtr(bool flip) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

  virtual int16_t GetWriteBufferUsedSize();

 private:
  bool Append(const UTag& tag, const void* data, int16_t length);
  void WriteHeader(bool flip);

  Bucket m_bucket;
  bool m_native;
};

// Takes a blob of either byte order apart. One that is cut or is no blob has no tags, and a record that
// passes its end is not delivered. Storing a reader is fatal.
class VXTOOLS_API UTagBufReader : public DBBuf {
 public:
  // A record buffer to read a blob into. The blob itself tells its byte order, so `native` has no effect.
  UTagBufReader();
  explicit UTagBufReader(bool /*native*/) : UTagBufReader() {}

  // Over a whole blob in memory that stays the caller's. Its header is turned to the machine's order there.
  explicit UTagBufReader(void* blob);
  explicit UTagBufReader(const void* blob) = delete;

  // Reads the blob from the company file. `key` is as for DBRecord.
  UTagBufReader(bool ignored, int16_t file, intptr_t key, int32_t recordNumber);

  // False at the end, and while the data of the last tag has not been taken.
  bool GetNextTag(UTag& tag);

  // Take the data of the last tag, if it has any. A record that has too little room or cannot convert the
  // data answers false, and the data is passed over. The pointer is into the blob.
  bool GetNextRecord(DBBuf& record);
  void* GetNextRecordPtr();

  bool AtEnd() const { return m_position >= m_end; }
  char* GetDataRecordPtr() const { return m_position; }

  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void ReleaseFlippedWriteBufferPtr(bool flip) override;
  void* GetReadBufferPtr(int16_t* size) override;
  // False when the bytes are no whole blob.
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  void Allocate(int16_t size);
  bool Start(char* blob, int32_t available);

  Util::Block<char> m_buffer;
  int16_t m_bufferSize = 0;
  char* m_position = nullptr;
  char* m_end = nullptr;
  uint16_t m_pendingLength = 0;
  bool m_pendingIsFlipped = false;
};
