// Records that are stored compressed. The database manager does the compressing, and is told of the record by
// a data list: one entry for each stored field, with the address of its bytes. Byte order is the compressor's
// affair, so `flip` has no effect here.
//
// A data list is fixed, so it cannot describe a record with a dynamic array. With such a dictionary every
// compressed read and write fails.
#pragma once

#include <cstdint>
#include <memory>

#include "vxtools/export.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/buffers/disk_buffers.h"
#include "vxtools/records/imports/field_dictionary.h"

// A new data list, which the caller frees with delete[]. Its addresses are `base` plus each field's stored
// offset, or else its offset in memory. Fixed arrays are listed element by element; filler is left out. An
// integer or bit container whose `info` is neither 0 nor 2 is fatal.
VXTOOLS_API DataListField* CreateDATALISTFromDict(const VXDataDict* dict, void* base, bool useDiskOffsets);

// Has no effect.
enum ErrorCheckingType : int32_t { kNoErrorChecking = 0, kErrorChecking = 1 };

// A dictionary with room for one record in uncompressed stored form, and the data list that points into it.
// Keep one for each kind of record; any number of buffers may use it, if the last made is the first to end.
class VXTOOLS_API DataListInfo : public DataDictInfo {
 public:
  // Records are converted through the dictionary.
  DataListInfo(VXDataDict* dict, int32_t memSize, ErrorCheckingType checking);
  // Records are copied as they are into `buffer`, which stays the caller's. The dictionary's memory offsets
  // say where the fields lie.
  DataListInfo(VXDataDict* dict, void* buffer, int16_t bufSize);
  ~DataListInfo();
  DataListInfo(const DataListInfo&) = delete;
  DataListInfo& operator=(const DataListInfo&) = delete;

  VXDataDict* GetDataDict() const { return GetDict(); }
  DataListField* GetDataList() const;

  // The uncompressed stored form.
  char* GetCompressionBuffer() const;
  int16_t GetBufferSize() const { return m_bufferSize; }

  // The most that a compressed record can take.
  int16_t GetCompressionBufferSize() const { return m_compressedSize; }

  // These answer the stored form, the stored form and `mem`.
  char* ClearDiskBuf();
  char* ConvertMemToDisk(void* mem, int32_t memSize);
  void* ConvertDiskToMem(void* mem, int32_t memSize);

  // Fills `mem` from the first compressed record in `size` bytes, and sets the last database result. When
  // there is no sound record the answer is false, and `mem` is filled as from a record of zeros. A null
  // `session` is borrowed from the current manager.
  bool DecompressAndCopyData(const void* compressed, int16_t size, bool flip, void* mem, int32_t memSize,
                             IVDBSession* session);

  // Bracket one user. Each further user gets a stored form and data list of its own; the answer holds the
  // earlier ones until it is handed back.
  void* StartUsingDataListInfo();
  void StopUsingDataListInfo(void* pSaveInfo);

  // Has no effect: texts are stored as memory holds them.
  void ConvertStringFields(bool) {}

 private:
  friend class CompressedRecordBuffer;
  struct Workspace;

  DataListInfo(VXDataDict* dict, int32_t memSize, bool converting, void* buffer);

  std::unique_ptr<Workspace> NewWorkspace(void* buffer) const;
  bool ListFitsBuffer() const;
  int32_t Compress(void* mem, int32_t memSize, void* output, IVDBSession* session);

  bool m_converting;
  bool m_canCompress = false;
  int16_t m_bufferSize;
  int16_t m_compressedSize = 0;
  int m_users = 0;
  std::unique_ptr<Workspace> m_workspace;
};

// A write that cannot be compressed is reported as an error and refused; a read that cannot be decompressed
// answers false.
class VXTOOLS_API CompressedRecordBuffer : public DBBuf {
 public:
  // `info` must outlive the buffer. A `memSize` of 0 means that of `info`, a null manager the current one.
  CompressedRecordBuffer(IDBManager* manager, void* mem, DataListInfo& info, int32_t memSize = 0);
  CompressedRecordBuffer(void* mem, DataListInfo& info, int32_t memSize = 0)
      : CompressedRecordBuffer(nullptr, mem, info, memSize) {}
  ~CompressedRecordBuffer() override;

  // Without memory there is nothing to write. In the array forms the records are compressed one after the
  // other, and the structures stand the memory size of `info` apart.
  void* GetFlippedWriteBufferPtr(bool flip, int16_t* size) override;
  void* GetArrayFlippedWriteBufferPtr(bool flip, int16_t* size, int16_t count) override;
  void* GetReadBufferPtr(int16_t* size) override;
  bool ReleaseAndFlipReadBufferPtr(bool flip, int16_t size) override;
  bool ReleaseArrayAndFlipReadBufferPtr(bool flip, int16_t size, int16_t count) override;
  int32_t GetModTime() override;

  virtual void* GetDataPtr();

 private:
  int32_t Compress(int index, void* output);

  void* m_mem;
  DataListInfo& m_info;
  int32_t m_memSize;
  DiskBuffer m_compressed;
  BorrowedSession m_session;
  void* m_saved;
};

// Compresses the buffer's record into `destination`, which needs GetCompressionBufferSize bytes. Answers the
// length: 0 for a buffer without memory, negative after a failure.
VXTOOLS_API int16_t CompressBuffer(void* destination, CompressedRecordBuffer& buffer);

// Fills the buffer's record from what CompressBuffer made. A size that no record can have answers false.
VXTOOLS_API bool DecompressBuffer(CompressedRecordBuffer& buffer, const void* source, int16_t compressedSize);
