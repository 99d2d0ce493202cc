// DBRecord: one record of the company file, read and written through a record buffer. It is cheap enough to
// make on the stack for a single operation.
//
//   DataDictRecordBuffer buffer(&invoice, invoiceDictionary);
//   if (DBRecord(kInvoices, 0, number).Read(buffer) != kIODone) return false;
//
// In a company file served from SQL, Read, Write, Delete and Exists hand transaction headers and lines to the
// record adapters, without the hook. Every operation on a file whose keys are of no known kind reports an
// internal error and fails.
#pragma once

#include <cstdint>
#include <optional>

#include "vxtools/export.h"
#include "vxtools/records/cursors/db_callback.h"
#include "vxtools/records/cursors/db_key_value.h"
#include "vxtools/records/cursors/db_rec.h"

class IDBRecordAdapter;

class VXTOOLS_API DBRecord : public DBRec {
 public:
  // `key` is a number, or a TextKey.
  DBRecord(int16_t file, intptr_t key, int32_t recordNumber)
      : DBRecord(nullptr, file, key, recordNumber, kDataSourceOfFile) {}
  DBRecord(IDBManager* manager, int16_t file, intptr_t key, int32_t recordNumber, DataSourceTag source);
  virtual ~DBRecord();

  // The reads answer kIODone, plus kIONotConverted if the buffer rejects the bytes. Any failure of the
  // database is kIONotFound too: GetLastDbResult tells it from a missing record. A buffer that offers no area
  // gets kIODone even for a missing record.
  IOReturnTag Read(DBBuf& buf);

  // For a buffer that takes only the start of the record.
  IOReturnTag ReadPartial(DBBuf& buf);

  // Leaves the variable-length parts out. ReadHeaderAndDynArray, on the same buffer, then converts them
  // without reading again.
  IOReturnTag ReadHeader(DBBuf& buf);
  IOReturnTag ReadHeaderAndDynArray(DBBuf& buf);

  // `count` records stored as one. Never adds kIONotConverted.
  IOReturnTag ReadArray(DBBuf& buf, int16_t count);

  // Also tells how many bytes were read, 0 if none.
  IOReturnTag ReadGetSize(DBBuf& buf, int16_t* pSize);

  // A buffer that offers no data writes nothing, and that is a success. A failure of the database is logged
  // and shown to the user; a refusal by the buffer or the hook is not.
  bool Write(DBBuf& buf);
  bool WriteArray(DBBuf& buf, int16_t count);

  // kIODone, kIONotFound or kIOFailed.
  virtual IOReturnTag Delete();

  bool Exists();

  // Null removes the hook.
  void InstallCallbacks(DBCallback* hook) { m_hook = hook; }

  static void TermMod() {}

 protected:
  // The session's part of a read or write, on stored bytes.
  virtual IOReturnTag InternalRead(void* data, int16_t size);
  virtual IOReturnTag InternalReadPartial(void* data, int16_t size);
  virtual bool InternalWrite(void* data, int16_t size);

 private:
  IDBRecordAdapter* Adapter();
  Area Offer(DBBuf& buf);
  int16_t SizeAfter(IOReturnTag result, DBSizeSelector selector);

  std::optional<IOReturnTag> ReadInPlace(DBBuf& buf, Area area);
  IOReturnTag Fetch(Area area);
  IOReturnTag FetchThroughHook(Area area, DBSizeSelector selector);
  bool WriteAndRelease(DBBuf& buf, void* data, int16_t size);
  bool Store(const void* data, int16_t size);

  DBCallback* m_hook = nullptr;
  int16_t m_file;
  DBKeyValue m_key;
  int32_t m_recordNumber;
  Area m_area;  // Of the latest read.
};
