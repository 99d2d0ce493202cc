/*
 * Packs records for storage through a session's compressor and unpacks them again. A DataListInfo
 * owns a workspace, a flat disk image plus a field list whose addresses point into it, so each
 * record passes through that image on its way in or out. A CompressedRecordBuffer ties such an
 * info to the caller's memory, a session and an area for compressed bytes. Infos can be shared by
 * nested buffers: each later user works in a fresh workspace and must give the former one back, in
 * reverse order.
 */
#include "vxtools/records/buffers/compressed_buffer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/records/results.h"

namespace {

constexpr int16_t kErrorCompressionFailed = 42;

// What compression may add to a record.
constexpr int kMarginPerField = 2;
constexpr int kMarginPerRecord = 3;

}  // namespace

// The list holds addresses inside bytes, so the two are made, swapped and dropped together. When
// the caller supplied the buffer, ownBytes stays empty and the caller must keep that buffer alive.
struct DataListInfo::Workspace {
  std::vector<char> ownBytes;
  char* bytes;
  std::unique_ptr<DataListField[]> list;
};

DataListInfo::DataListInfo(VXDataDict* dict, int32_t memSize, ErrorCheckingType)
    : DataListInfo(dict, memSize, true, nullptr) {}

DataListInfo::DataListInfo(VXDataDict* dict, void* buffer, int16_t bufSize)
    : DataListInfo(dict, bufSize, false, buffer) {}

// NewWorkspace reads m_converting and m_bufferSize, so both must be initialized before
// m_workspace. When converting, the buffer has the dictionary's disk size, and a negative size
// counts as 0.
DataListInfo::DataListInfo(VXDataDict* dict, int32_t memSize, bool converting, void* buffer)
    : DataDictInfo(dict, memSize),
      m_converting(converting),
      m_bufferSize(static_cast<int16_t>(std::max<int32_t>(converting ? GetDiskSize() : memSize, 0))),
      m_workspace(NewWorkspace(buffer)) {
  if (!VX_VERIFY_AS(dict != nullptr, "m_pDataDict != NULL")) return;
  // A dictionary with 10 list fields and a 100-byte image gets 100 + 2 * 10 + 3 = 123 bytes, held
  // at INT16_MAX before the narrowing.
  const int64_t margin = int64_t{kMarginPerField} * GetNumDataListFields(dict) + kMarginPerRecord;
  m_compressedSize = static_cast<int16_t>(std::min<int64_t>(m_bufferSize + margin, INT16_MAX));
  m_canCompress = !IsDynamic() && GetDynDiskSize(nullptr) >= 0 && ListFitsBuffer();
}

DataListInfo::~DataListInfo() = default;

std::unique_ptr<DataListInfo::Workspace> DataListInfo::NewWorkspace(void* buffer) const {
  auto workspace = std::make_unique<Workspace>();
  // At least one byte is allotted, so the list has a real address to start from even for an empty
  // image.
  if (buffer == nullptr) workspace->ownBytes.resize(std::max<size_t>(m_bufferSize, 1));
  workspace->bytes = buffer != nullptr ? static_cast<char*>(buffer) : workspace->ownBytes.data();
  workspace->list.reset(CreateDATALISTFromDict(GetDict(), workspace->bytes, m_converting));
  return workspace;
}

bool DataListInfo::ListFitsBuffer() const {
  for (const DataListField* field = GetDataList(); field->letter != kDataListEnd; ++field) {
    if (field->address == nullptr) continue;
    // A field has to end inside the image: in 40 bytes, 4 bytes at offset 36 fit, but 8 bytes
    // there end at 44 and rule out compression.
    if (static_cast<char*>(field->address) - GetCompressionBuffer() + field->size > m_bufferSize)
      return false;
  }
  return true;
}

DataListField* DataListInfo::GetDataList() const { return m_workspace->list.get(); }

char* DataListInfo::GetCompressionBuffer() const { return m_workspace->bytes; }

char* DataListInfo::ClearDiskBuf() {
  return static_cast<char*>(std::memset(GetCompressionBuffer(), 0, m_bufferSize));
}

char* DataListInfo::ConvertMemToDisk(void* mem, int32_t memSize) {
  if (!m_converting) return static_cast<char*>(std::memmove(GetCompressionBuffer(), mem, m_bufferSize));
  char* disk = ClearDiskBuf();
  const int16_t size = GetDynDiskSize(mem, memSize);
  // A record whose size is refused or larger than the image is not converted, and the caller gets
  // the zeroed image.
  if (size >= 0 && size <= m_bufferSize) MemToDisk(disk, mem, memSize);
  return disk;
}

void* DataListInfo::ConvertDiskToMem(void* mem, int32_t memSize) {
  if (m_converting) {
    DiskToMem(mem, GetCompressionBuffer(), m_bufferSize, memSize, false);
  } else if (mem != nullptr) {
    std::memmove(mem, GetCompressionBuffer(), m_bufferSize);
  }
  return mem;
}

int32_t DataListInfo::Compress(void* mem, int32_t memSize, void* output, IVDBSession* session) {
  if (!m_canCompress || session == nullptr) return kRefusedRecordSize;
  // The compressor reads through the field list, which points into the image, so the record has to
  // be there first.
  ConvertMemToDisk(mem, memSize);
  return session->Compress(output, GetDataList());
}

bool DataListInfo::DecompressAndCopyData(const void* compressed, int16_t size, bool, void* mem,
                                         int32_t memSize, IVDBSession* session) {
  // The optional lives to the end of the function and keeps a borrowed session for as long as its
  // pointer is used.
  std::optional<BorrowedSession> borrowed;
  if (session == nullptr) session = borrowed.emplace().Get();

  ClearDiskBuf();
  const VXDBRetCode result =
      m_canCompress && session != nullptr ? session->Decompress(compressed, size, GetDataList()) : kDBFailed;
  SetLastDbResult(result);
  // The copy is made after a failure too, so the caller's record is overwritten in either case.
  // Since the image was cleared first, a record that was never unpacked comes from zeroed bytes.
  ConvertDiskToMem(mem, memSize);
  return result == kDBOk;
}

void* DataListInfo::StartUsingDataListInfo() {
  if (GetDict() == nullptr) return nullptr;
  std::unique_ptr<Workspace> saved;
  // The first user takes the workspace as it is and gets null. A second one gets a fresh
  // workspace, and ownership of the first one's passes out as a raw pointer, which only
  // StopUsingDataListInfo takes back.
  if (m_users > 0) saved = std::exchange(m_workspace, NewWorkspace(nullptr));
  ++m_users;
  return saved.release();
}

void DataListInfo::StopUsingDataListInfo(void* pSaveInfo) {
  if (m_users == 0) return;
  // With two users, the inner one's stop restores the saved workspace and the outer one's stop,
  // with its null pointer, just lowers the count to 0.
  if (m_users > 1) {
    if (!VX_VERIFY(pSaveInfo)) return;
    m_workspace.reset(static_cast<Workspace*>(pSaveInfo));
  }
  --m_users;
}

CompressedRecordBuffer::CompressedRecordBuffer(IDBManager* manager, void* mem, DataListInfo& info,
                                               int32_t memSize)
    : m_mem(mem),
      m_info(info),
      m_memSize(memSize),
      m_session(manager),
      m_saved(info.StartUsingDataListInfo()) {}

CompressedRecordBuffer::~CompressedRecordBuffer() { m_info.StopUsingDataListInfo(m_saved); }

int32_t CompressedRecordBuffer::Compress(int index, void* output) {
  const int32_t length = m_info.Compress(m_info.RecordAt(m_mem, index), m_memSize, output, m_session.Get());
  if (length < 0) {
    ErrorHandler(kModuleRecordBuffers, VX_HERE, kErrorCompressionFailed, length, kAbortNothing, kShowError);
  }
  return length;
}

void* CompressedRecordBuffer::GetFlippedWriteBufferPtr(bool, int16_t* size) {
  *size = 0;
  if (m_mem == nullptr) return nullptr;
  // A negative length is handed on as the size. It is held at INT16_MIN because the cast alone
  // could make it positive: -40000 would become 25536.
  const int32_t length = Compress(0, m_compressed.Get());
  *size = length < 0 ? static_cast<int16_t>(std::max<int32_t>(length, INT16_MIN)) : AsRecordSize(length);
  return m_compressed.Get();
}

void* CompressedRecordBuffer::GetArrayFlippedWriteBufferPtr(bool, int16_t* size, int16_t count) {
  *size = 0;
  if (m_mem == nullptr) return nullptr;

  // The compressor may use a whole buffer, so it cannot be pointed at the rest of ours.
  const DiskBuffer one;
  for (int index = 0; index < count && *size >= 0; ++index) {
    const int32_t length = Compress(index, one.Get());
    const int16_t total = length < 0 ? kRefusedRecordSize : AsRecordSize(int64_t{*size} + length);
    // The total is checked before the copy, so a record that was refused or no longer fits is not
    // appended; the negative size also ends the loop.
    if (total >= 0) std::memcpy(m_compressed.Get() + *size, one.Get(), length);
    *size = total;
  }
  return m_compressed.Get();
}

void* CompressedRecordBuffer::GetReadBufferPtr(int16_t* size) {
  *size = MAX_CI_RECORD_SIZE;
  return m_compressed.Get();
}

bool CompressedRecordBuffer::ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) {
  // Naming the class keeps the call on this version even if a derived class overrides the array
  // method.
  return CompressedRecordBuffer::ReleaseArrayAndFlipReadBufferPtr(flip, size, 1);
}

bool CompressedRecordBuffer::ReleaseArrayAndFlipReadBufferPtr(bool flip, int16_t size, int16_t count) {
  const int32_t end = std::min(size, MAX_CI_RECORD_SIZE);
  int32_t position = 0;
  for (int index = 0; index < count && position < end; ++index) {
    IVDBSession& session = m_session.Demand();
    if (!m_info.DecompressAndCopyData(m_compressed.Get() + position, static_cast<int16_t>(end - position),
                                      flip, m_info.RecordAt(m_mem, index), m_memSize, &session)) {
      return false;
    }
    // Compressed records vary in length, so the start of the next is known only after the one
    // before was unpacked. If the first two take 30 and 45 bytes, the third begins at 75. When the
    // bytes run out early, the remaining records are left as they were.
    position += session.GetDecompressedLength();
  }
  return true;
}

int32_t CompressedRecordBuffer::GetModTime() { return m_info.GetModTime(m_mem, m_memSize); }

void* CompressedRecordBuffer::GetDataPtr() { return m_mem; }

int16_t CompressBuffer(void* destination, CompressedRecordBuffer& buffer) {
  int16_t size = 0;
  const void* compressed = buffer.GetFlippedWriteBufferPtr(false, &size);
  if (compressed == nullptr) return 0;
  // The destination must have room for size bytes. A negative size is returned without a copy.
  if (size > 0) std::memcpy(destination, compressed, size);
  buffer.ReleaseFlippedWriteBufferPtr(false);
  return size;
}

bool DecompressBuffer(CompressedRecordBuffer& buffer, const void* source, int16_t compressedSize) {
  int16_t bufSize = 0;
  void* area = buffer.GetReadBufferPtr(&bufSize);
  // The length is checked before the copy, because the read area holds no more than bufSize bytes.
  if (area == nullptr || compressedSize < 0 || !VX_VERIFY(bufSize >= compressedSize)) return false;
  if (compressedSize > 0) std::memcpy(area, source, compressedSize);
  return buffer.ReleaseAndFlipReadBufferPtr(false, compressedSize);
}
