#include "vxtools/records/buffers/serialized_buffer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/bits.h"
#include "vxtools/core/color.h"
#include "vxtools/records/data_file.h"
#include "vxtools/values/date_type.h"

// Looks at the data that is still to be read.
class StreamDecoder {
 public:
  explicit StreamDecoder(SerializedRecordBuffer& stream) : m_stream(stream) {}

  std::string_view Unread() const {
    const int32_t start = std::min(m_stream.m_readPosition, m_stream.m_end);
    return {m_stream.m_bytes.data() + start, static_cast<size_t>(m_stream.m_end - start)};
  }

  void Skip(size_t count) { m_stream.m_readPosition += static_cast<int32_t>(count); }

  // The number at `offset` of the unread data, which stays unread.
  template <typename Number>
  std::optional<Number> Peek(size_t offset = 0) const {
    Number value;
    if (Unread().size() < offset + sizeof value) return std::nullopt;
    std::memcpy(&value, Unread().data() + offset, sizeof value);
    if (!m_stream.IsNative()) SwapBytes(&value, sizeof value);
    return value;
  }

  // Takes at most `limit` characters, up to and including a NUL, and answers those before it.
  std::string_view TakeText(size_t limit = std::string_view::npos) {
    const std::string_view available = Unread().substr(0, limit);
    const std::string_view text = available.substr(0, available.find('\0'));
    Skip(std::min(text.size() + 1, available.size()));
    return text;
  }

 private:
  SerializedRecordBuffer& m_stream;
};

namespace {

using Stream = SerializedRecordBuffer;

// The null date as day 1 of no month: the reader takes a day of 0 for the sign of an old date.
constexpr uint32_t kStoredNullDate = 1;

template <typename Number>
Stream& InsertNumber(Stream& stream, Number value) {
  if (!stream.IsNative()) SwapBytes(&value, sizeof value);
  stream.InsertBytes(&value, sizeof value);
  return stream;
}

template <typename Number>
Stream& ExtractNumber(Stream& stream, Number& value) {
  if (stream.ExtractBytes(&value, sizeof value) && !stream.IsNative()) SwapBytes(&value, sizeof value);
  return stream;
}

// Whether a word can be the low half of a packed date.
bool HoldsDayAndMonth(uint16_t word) {
  constexpr int kLongestMonth = 31;
  const int day = word & 0xFF, month = word >> 8;
  return month <= kMonthsPerYear && day >= 1 && day <= kLongestMonth;
}

// A stream that is not native has the year first.
bool NextDateIsPacked(const StreamDecoder& decoder, uint16_t firstWord, bool native) {
  if (native) return HoldsDayAndMonth(firstWord);
  const auto secondWord = decoder.Peek<uint16_t>(sizeof firstWord);
  return firstWord <= kHighYear && secondWord && HoldsDayAndMonth(*secondWord);
}

}  // namespace

SerializedRecordBuffer::SerializedRecordBuffer(int16_t capacity)
    : SerializedRecordBuffer(capacity, IsDataFileNative()) {}

SerializedRecordBuffer::SerializedRecordBuffer(FlippedType, int16_t capacity)
    : SerializedRecordBuffer(capacity, false) {}

SerializedRecordBuffer::SerializedRecordBuffer(int16_t capacity, bool native) : m_native(native) {
  if (VX_VERIFY_AS(capacity >= 0, "m_pBuf")) m_bytes.resize(capacity);
}

bool SerializedRecordBuffer::InsertBytes(const void* data, int32_t count) {
  if (count < 0 || count > std::ssize(m_bytes) - m_writePosition) return false;
  if (count > 0) std::memmove(m_bytes.data() + m_writePosition, data, count);
  m_writePosition += count;
  m_end = m_writePosition;
  return true;
}

bool SerializedRecordBuffer::ExtractBytes(void* data, int32_t count) {
  if (count < 0 || count > m_end - m_readPosition) return false;
  if (count > 0) std::memcpy(data, m_bytes.data() + m_readPosition, count);
  m_readPosition += count;
  return true;
}

void SerializedRecordBuffer::ExtractString(char* text) {
  const std::string_view taken = StreamDecoder(*this).TakeText();
  text[taken.copy(text, taken.size())] = '\0';
}

void SerializedRecordBuffer::Clear() {
  std::ranges::fill(m_bytes, '\0');
  m_readPosition = m_writePosition = m_end = 0;
}

void* SerializedRecordBuffer::GetFlippedWriteBufferPtr(bool, int16_t* size) {
  *size = AsRecordSize(m_end);
  return m_bytes.data();
}

void SerializedRecordBuffer::ReleaseFlippedWriteBufferPtr(bool) { Clear(); }

void* SerializedRecordBuffer::GetReadBufferPtr(int16_t* size) {
  Clear();
  *size = static_cast<int16_t>(m_bytes.size());
  return m_bytes.data();
}

bool SerializedRecordBuffer::ReleaseAndFlipReadBufferPtr(bool, int16_t size) {
  m_end = std::clamp<int32_t>(size, 0, static_cast<int32_t>(m_bytes.size()));
  m_readPosition = 0;
  return true;
}

Stream& operator<<(Stream& stream, char value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, uint8_t value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, int16_t value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, uint16_t value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, int32_t value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, uint32_t value) { return InsertNumber(stream, value); }
Stream& operator<<(Stream& stream, uint64_t value) { return InsertNumber(stream, value); }

Stream& operator>>(Stream& stream, char& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, uint8_t& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, int16_t& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, uint16_t& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, int32_t& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, uint32_t& value) { return ExtractNumber(stream, value); }
Stream& operator>>(Stream& stream, uint64_t& value) { return ExtractNumber(stream, value); }

// Files hold floats in the order of the machine that wrote them, whatever the order of the file.
Stream& operator<<(Stream& stream, float value) {
  stream.InsertBytes(&value, sizeof value);
  return stream;
}

Stream& operator>>(Stream& stream, float& value) {
  stream.ExtractBytes(&value, sizeof value);
  return stream;
}

Stream& operator<<(Stream& stream, const GlueColorTag& color) {
  return stream << color.red << color.green << color.blue;
}

Stream& operator>>(Stream& stream, GlueColorTag& color) {
  return stream >> color.red >> color.green >> color.blue;
}

Stream& operator<<(Stream& stream, const GUID& guid) {
  stream << guid.Data1 << guid.Data2 << guid.Data3;
  for (const uint8_t byte : guid.Data4) stream << byte;
  return stream;
}

Stream& operator>>(Stream& stream, GUID& guid) {
  stream >> guid.Data1 >> guid.Data2 >> guid.Data3;
  for (uint8_t& byte : guid.Data4) stream >> byte;
  return stream;
}

Stream& operator<<(Stream& stream, const char* text) {
  stream.InsertBytes(text, static_cast<int32_t>(strnlen(text, INT16_MAX)) + 1);
  return stream;
}

Stream& operator>>(Stream& stream, char* text) {
  stream.ExtractString(text);
  return stream;
}

Stream& operator<<(Stream& stream, const Util::TString& text) {
  stream << static_cast<int16_t>(text.Length());
  return text.IsEmpty() ? stream : stream << text.c_str();
}

Stream& operator>>(Stream& stream, Util::TString& text) {
  int16_t length = 0;
  stream >> length;
  text = length > 0 ? StreamDecoder(stream).TakeText(length + 1) : std::string_view();
  return stream;
}

Stream& operator<<(Stream& stream, DateType32& date) {
  if (!date.IsZero()) date.Normalize();
  return stream << (date.IsZero() ? kStoredNullDate : date.Get());
}

Stream& operator>>(Stream& stream, DateType32& date) {
  StreamDecoder decoder(stream);
  const auto firstWord = decoder.Peek<uint16_t>();
  if (!firstWord) return stream;

  if (!NextDateIsPacked(decoder, *firstWord, stream.IsNative())) {
    DateType16 old;
    old.Set(*firstWord);
    date.Set(old);
    decoder.Skip(sizeof old);
  } else if (uint32_t packed = 0; decoder.Peek<uint32_t>()) {
    stream >> packed;
    date.Set(packed == kStoredNullDate ? uint32_t{0} : packed);
  }
  return stream;
}

Stream& operator<<(Stream& stream, DBBuf& record) {
  const bool flip = !stream.IsNative();
  int16_t bufSize = 0;
  const void* pWriteBuf = record.GetFlippedWriteBufferPtr(flip, &bufSize);
  if (VX_VERIFY(pWriteBuf) && VX_VERIFY_AS(bufSize > 0, "bufSize")) stream.InsertBytes(pWriteBuf, bufSize);
  record.ReleaseFlippedWriteBufferPtr(flip);
  return stream;
}

Stream& operator>>(Stream& stream, DBBuf& record) {
  int16_t bufSize = 0;
  void* pReadBuf = record.GetReadBufferPtr(&bufSize);
  if (!VX_VERIFY(pReadBuf) || !VX_VERIFY(bufSize != 0)) return stream;
  const bool copied = stream.ExtractBytes(pReadBuf, bufSize);
  record.ReleaseAndFlipReadBufferPtr(!stream.IsNative(), copied ? bufSize : int16_t{0});
  return stream;
}
