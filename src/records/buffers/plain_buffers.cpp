/*
 * Record buffers that hand out their memory directly and convert it in place: one leaves it alone,
 * one changes line ends, and one reverses numbers by a flip string. For a write, the getter
 * converts to the stored form and the release converts back, so the memory must not be used as
 * ordinary data in between. For a read, the conversion happens on release, which also records the
 * size that arrived.
 */
#include "vxtools/records/buffers/plain_buffers.h"

#include <algorithm>
#include <cstring>

#include "vxbasekit/ops.h"
#include "vxtools/core/text.h"

void NoFlipRecordBuffer::SetBufSize(int16_t newBufSize) {
  // Limits later writes alone; a read is still offered the full m_realBufSize.
  m_bufSize = VX_VERIFY(newBufSize <= m_realBufSize) ? newBufSize : kRefusedRecordSize;
}

void* NoFlipRecordBuffer::GetFlippedWriteBufferPtr(bool, int16_t* size) {
  *size = m_bufSize;
  return m_data;
}

void* NoFlipRecordBuffer::GetReadBufferPtr(int16_t* size) {
  *size = m_realBufSize;
  return m_data;
}

bool NoFlipRecordBuffer::ReleaseAndFlipReadBufferPtr(bool, int16_t size) {
  m_extractedSize = size;
  return true;
}

void* StringRecordBuffer::GetFlippedWriteBufferPtr(bool flip, int16_t* size) {
  if (flip && m_mode == kLinesEndWithLF) ReplaceChar(m_text, '\n', '\r');
  // The size is taken after this, because the text can shrink: "a\r\nb" needs 5 bytes with its
  // terminator, "a\rb" needs 4.
  if (flip && m_mode != kLinesEndWithLF) ConvertCRLFToCR(m_text);
  *size = AsRecordSize(static_cast<int64_t>(std::strlen(m_text)) + 1);
  return m_text;
}

void StringRecordBuffer::ReleaseFlippedWriteBufferPtr(bool flip) {
  if (flip) ExpandLineEnds();
}

void* StringRecordBuffer::GetReadBufferPtr(int16_t* size) {
  *size = m_bufSize;
  return m_text;
}

bool StringRecordBuffer::ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) {
  m_extractedSize = size;
  const int delivered = std::min(size, m_bufSize);
  if (delivered <= 0) return true;

  // Text can arrive without a terminator, which the line-end conversion and strlen need. In a
  // buffer of 10, 4 bytes are terminated at index 4, while a full 10 lose their last byte to it.
  if (std::memchr(m_text, '\0', delivered) == nullptr) m_text[std::min(delivered, m_bufSize - 1)] = '\0';
  if (flip) ExpandLineEnds();
  // Turning CR into CRLF lengthens the text, so the size is counted again. Swapping one character
  // for another keeps it.
  if (flip && m_mode != kLinesEndWithLF) m_extractedSize = static_cast<int16_t>(std::strlen(m_text) + 1);
  return true;
}

void StringRecordBuffer::ExpandLineEnds() {
  if (m_mode == kLinesEndWithLF) {
    ReplaceChar(m_text, '\r', '\n');
  } else {
    ConvertCRToCRLF(m_text, m_bufSize);
  }
}

void* FlipStringArrayBuffer::GetFlippedWriteBufferPtr(bool flip, int16_t* size) {
  *size = AsRecordSize(TotalSize());
  if (flip && *size > 0) m_info->SwapArray(m_data, m_count, true);
  return m_data;
}

void FlipStringArrayBuffer::ReleaseFlippedWriteBufferPtr(bool flip) {
  // The same test as in the getter, so that exactly what was reversed there is reversed back. The
  // count must not change in between.
  if (flip && AsRecordSize(TotalSize()) > 0) m_info->SwapArray(m_data, m_count, false);
}

void* FlipStringArrayBuffer::GetReadBufferPtr(int16_t* size) {
  *size = static_cast<int16_t>(std::clamp<int32_t>(TotalSize(), 0, MAX_CI_RECORD_SIZE));
  return m_data;
}

bool FlipStringArrayBuffer::ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) {
  // A read that delivered nothing leaves the structures as they were.
  if (flip && size > 0 && m_count > 0) m_info->SwapArray(m_data, m_count, false);
  m_extractedSize = size;
  return true;
}

int32_t FlipStringArrayBuffer::TotalSize() const { return m_info->GetBufferSize() * m_count; }
