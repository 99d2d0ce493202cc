#include "vxtools/records/buffers/tagged_buffers.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "records/buffers/field_conversion.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/bits.h"
#include "vxtools/core/errors.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/buffers/plain_buffers.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/data_file.h"

namespace {

constexpr int16_t kErrorWrongDirection = 315;
constexpr uint32_t kBucketChunkSize = 500;

struct BlobHeader {
  static constexpr uint16_t kMark = 0x0105, kVersion = 1;

  uint16_t mark = kMark;
  uint16_t headerSize = sizeof(BlobHeader);
  uint16_t version = kVersion;
  uint16_t total = 0;
  uint16_t foreignTotal = 0;  // Where some writers of the other byte order keep the total.
};
static_assert(sizeof(BlobHeader) == 10);

struct RecordHeader {
  static constexpr uint16_t kMark = 0x0705;

  uint16_t mark = kMark;
  uint16_t id = 0;
  uint16_t length = 0;
  uint16_t subId = 0;
};
static_assert(sizeof(RecordHeader) == 8);

// Both headers are nothing but 16-bit fields.
template <typename Header>
Header Flipped(Header header) {
  for (size_t field = 0; field < sizeof header; field += sizeof(uint16_t)) {
    SwapBytes(reinterpret_cast<char*>(&header) + field, sizeof(uint16_t));
  }
  return header;
}

// The size of the blob, or 0 unless it has a valid header, which is then in the machine's order.
uint16_t CheckBlobHeader(char* blob) {
  auto header = LoadAs<BlobHeader>(blob);
  if (Flipped(header).mark == BlobHeader::kMark) {
    header = Flipped(header);
    if (header.foreignTotal != 0) header.total = std::exchange(header.foreignTotal, 0);
    StoreAs(blob, header);
  }
  const bool valid = header.mark == BlobHeader::kMark && header.headerSize == sizeof header &&
                     header.version == BlobHeader::kVersion && header.total >= sizeof header;
  return valid ? header.total : 0;
}

[[noreturn]] void FailInWrongDirection(const Util::SourceContext& where = Util::SourceContext::Here()) {
  FatalErrorHandler(kModuleTaggedBuffers, where, kErrorWrongDirection, 0);
}

}  // namespace

UTagBufWriter::UTagBufWriter() : m_native(IsDataFileNative()) {}

bool UTagBufWriter::Alloc() {
  const BlobHeader header{.total = sizeof(BlobHeader)};
  return m_bucket.Alloc(kBucketChunkSize) && m_bucket.AddBytes(&header, sizeof header) != kBucketFailure;
}

bool UTagBufWriter::AddRecord(const UTag& tag, DBBuf& record) {
  int16_t length = 0;
  const void* data = record.GetFlippedWriteBufferPtr(!m_native, &length);
  const bool added = length >= 0 && Append(tag, data, data != nullptr ? length : int16_t{0});
  record.ReleaseFlippedWriteBufferPtr(!m_native);
  return added;
}

bool UTagBufWriter::Append(const UTag& tag, const void* data, int16_t length) {
  RecordHeader header{.id = tag.id, .length = static_cast<uint16_t>(length), .subId = tag.subId};
  if (!m_native) header = Flipped(header);
  if (m_bucket.GetSize() + sizeof header + length > size_t{MAX_CI_RECORD_SIZE}) return false;

  const uint32_t start = m_bucket.AddBytes(&header, sizeof header);
  if (start == kBucketFailure) return false;
  if (length > 0 && m_bucket.AddBytes(data, length) == kBucketFailure) {
    m_bucket.DeleteBytes(start, sizeof header);
    return false;
  }
  WriteHeader(false);
  return true;
}

void UTagBufWriter::WriteHeader(bool flip) {
  if (m_bucket.GetSize() < sizeof(BlobHeader)) return;
  const BlobHeader header{.total = static_cast<uint16_t>(m_bucket.GetSize())};
  StoreAs(m_bucket.GetPtr(0), flip ? Flipped(header) : header);
}

void* UTagBufWriter::GetFlippedWriteBufferPtr(bool flip, int16_t* size) {
  const int16_t bucketSize = GetSize();
  VX_VERIFY(bucketSize < MAX_CI_RECORD_SIZE);
  WriteHeader(flip);
  *size = bucketSize;
  return m_bucket.GetPtr(0);
}

void UTagBufWriter::ReleaseFlippedWriteBufferPtr(bool) { WriteHeader(false); }

void* UTagBufWriter::GetReadBufferPtr(int16_t*) { FailInWrongDirection(); }

bool UTagBufWriter::ReleaseAndFlipReadBufferPtr(bool, int16_t) { FailInWrongDirection(); }

int16_t UTagBufWriter::GetWriteBufferUsedSize() { return GetSize(); }

UTagBufReader::UTagBufReader() { Allocate(MAX_CI_RECORD_SIZE); }

UTagBufReader::UTagBufReader(void* blob) {
  if (blob != nullptr) Start(static_cast<char*>(blob), UINT16_MAX);
}

// One read, since between two of them another user could replace the blob.
UTagBufReader::UTagBufReader(bool, int16_t file, intptr_t key, int32_t recordNumber) {
  const DiskBuffer stored;
  NoFlipRecordBuffer record(stored.Get(), MAX_CI_RECORD_SIZE);
  if (DBRecord(file, key, recordNumber).Read(record) != kIODone) return;
  if (!Start(stored.Get(), record.GetExtractedSize())) return;

  Allocate(static_cast<int16_t>(m_end - stored.Get()));
  std::copy_n(stored.Get(), m_bufferSize, m_buffer.get());
  Start(m_buffer.get(), m_bufferSize);
}

void UTagBufReader::Allocate(int16_t size) {
  m_buffer.reset(static_cast<char*>(Util::GetMemoryManager().Allocate(size)));
  m_bufferSize = m_buffer ? size : int16_t{0};
}

bool UTagBufReader::Start(char* blob, int32_t available) {
  const uint16_t total = available >= int32_t{sizeof(BlobHeader)} ? CheckBlobHeader(blob) : 0;
  const bool valid = total != 0 && total <= available;
  m_position = valid ? blob + sizeof(BlobHeader) : nullptr;
  m_end = valid ? blob + total : nullptr;
  m_pendingLength = 0;
  return valid;
}

bool UTagBufReader::GetNextTag(UTag& tag) {
  const auto left = static_cast<size_t>(m_end - m_position);
  if (m_pendingLength > 0 || left < sizeof(RecordHeader)) return false;

  // A record's data was flipped together with its header, whatever became of the blob's.
  auto header = LoadAs<RecordHeader>(m_position);
  m_pendingIsFlipped = header.mark != RecordHeader::kMark;
  if (m_pendingIsFlipped) header = Flipped(header);
  if (header.mark != RecordHeader::kMark || header.length > left - sizeof header) return false;

  m_position += sizeof header;
  m_pendingLength = header.length;
  tag = {.id = header.id, .subId = header.subId, .length = header.length};
  return true;
}

bool UTagBufReader::GetNextRecord(DBBuf& record) {
  const int32_t length = m_pendingLength;
  const void* data = GetNextRecordPtr();
  if (data == nullptr) return false;

  int16_t room = 0;
  if (void* area = record.GetReadBufferHeaderPtr(&room); area != nullptr && room > 0) {
    const auto size = static_cast<int16_t>(std::min<int32_t>(room, length));
    std::memcpy(area, data, size);
    record.ReleaseAndFlipReadBufferHeaderPtr(m_pendingIsFlipped, size);
  }

  void* area = record.GetReadBufferPtr(&room);
  const bool fits = area != nullptr && room >= length;
  if (fits) std::memcpy(area, data, length);
  return record.ReleaseAndFlipReadBufferPtr(m_pendingIsFlipped, static_cast<int16_t>(fits ? length : 0)) &&
         fits;
}

void* UTagBufReader::GetNextRecordPtr() {
  if (m_pendingLength == 0) return nullptr;
  return std::exchange(m_position, m_position + std::exchange(m_pendingLength, 0));
}

void* UTagBufReader::GetFlippedWriteBufferPtr(bool, int16_t*) { FailInWrongDirection(); }

void UTagBufReader::ReleaseFlippedWriteBufferPtr(bool) { FailInWrongDirection(); }

void* UTagBufReader::GetReadBufferPtr(int16_t* size) {
  VX_VERIFY(m_bufferSize != 0);
  *size = m_bufferSize;
  return m_buffer.get();
}

bool UTagBufReader::ReleaseAndFlipReadBufferPtr(bool, int16_t size) {
  return Start(m_buffer.get(), std::min(size, m_bufferSize));
}
