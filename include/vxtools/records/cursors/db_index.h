// DBIndex: a cursor over a whole record file, in the order of key and record number.
//
//   DBIndex invoices(kInvoices);
//   for (IOReturnTag at = invoices.First(buffer); DeliveredRecord(at); at = invoices.Next(buffer)) ...
//
// DBManualIterator says what the moves answer.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/cursors/db_iterator.h"

class VXTOOLS_API DBIndex : public DBManualIterator {
 public:
  explicit DBIndex(int16_t file) : DBIndex(nullptr, file, kDataSourceOfFile) {}
  DBIndex(IDBManager* manager, int16_t file, DataSourceTag source);

  IOReturnTag First(DBBuf& buf) override;
  IOReturnTag Next(DBBuf& buf) override;
  IOReturnTag Prev(DBBuf& buf) override;
  IOReturnTag Last(DBBuf& buf) override;

  // Goes to that record, or else to the first after it (kIODoneLaterRecord, kIODoneLaterKey). `key` is a
  // number, or a TextKey.
  IOReturnTag Find(DBBuf& buf, intptr_t key, int32_t recordNumber);

 private:
  // Passes on the result of the adapter's move.
  IOReturnTag SyncKeys(IOReturnTag result);
};
