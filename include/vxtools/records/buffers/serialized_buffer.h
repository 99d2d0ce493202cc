// A bounded stream of values that is stored and loaded as one record. docs/formats.md has the encodings.
//
// Nothing is reported at either end. An insertion that does not fit is dropped, and an extraction past the
// data leaves its target as it was; a value of several parts (TString, GUID, colour) goes part by part, and
// so can be cut. Size the stream for what it must hold.
#pragma once

#include <cstdint>
#include <vector>

#include "vxplatform/types.h"
#include "vxtools/export.h"
#include "vxtools/records/buffers/db_buf.h"

namespace Util {
class TString;
}
class DateType32;
struct GlueColorTag;

// A copy has its own bytes.
class VXTOOLS_API SerializedRecordBuffer : public DBBuf {
 public:
  enum FlippedType { kFlipped };

  // In the byte order of the open data file.
  explicit SerializedRecordBuffer(int16_t capacity = MAX_CI_RECORD_SIZE);
  // In the order that is not the machine's.
  SerializedRecordBuffer(FlippedType, int16_t capacity);

  bool IsNative() const { return m_native; }

  // All `count` bytes, or none and false. An insertion ends the data after it.
  bool InsertBytes(const void* data, int32_t count);
  bool ExtractBytes(void* data, int32_t count);

  // Takes the characters up to a NUL or the end of the data, and always terminates them. For data that is
  // not trusted, `text` needs room for the capacity and a NUL.
  void ExtractString(char* text);

  void Clear();
  void RewindReadPointer() { m_readPosition = 0; }
  void RewindWritePointer() { m_writePosition = 0; }

  // A store leaves the stream empty, and a load replaces what it held.
  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void ReleaseFlippedWriteBufferPtr(bool flip) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;

 private:
  friend class StreamDecoder;

  SerializedRecordBuffer(int16_t capacity, bool native);

  std::vector<char> m_bytes;
  int32_t m_readPosition = 0;
  int32_t m_writePosition = 0;
  int32_t m_end = 0;
  bool m_native;
};

VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, char value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, uint8_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, int16_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, uint16_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, int32_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, uint32_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, uint64_t value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, float value);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, const GlueColorTag& color);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, const GUID& guid);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, const char* text);
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, const Util::TString& text);
// Normalises `date` unless it is null.
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, DateType32& date);
// The record's stored form, with no length before it.
VXTOOLS_API SerializedRecordBuffer& operator<<(SerializedRecordBuffer& stream, DBBuf& record);

VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, char& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, uint8_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, int16_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, uint16_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, int32_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, uint32_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, uint64_t& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, float& value);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, GlueColorTag& color);
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, GUID& guid);
// ExtractString.
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, char* text);
// Past the data, the text becomes empty.
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, Util::TString& text);
// Also reads the 16-bit dates of old records.
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, DateType32& date);
// Takes as many bytes as the record has room for, or none; so it suits the records of a fixed size.
VXTOOLS_API SerializedRecordBuffer& operator>>(SerializedRecordBuffer& stream, DBBuf& record);
