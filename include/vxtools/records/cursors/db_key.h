// DBKey: a cursor over the records of one key value, in the order of their numbers.
//
// DBManualIterator says what the moves answer.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/cursors/db_iterator.h"

class VXTOOLS_API DBKey : public DBManualIterator {
 public:
  // `key` is a number, or a TextKey. Give a 16-bit key from 0x8000 sign-extended (-1, not 65535), or the
  // steps will take its records for those of another key.
  DBKey(int16_t file, intptr_t key) : DBKey(nullptr, file, key, kDataSourceOfFile) {}
  DBKey(IDBManager* manager, int16_t file, intptr_t key, DataSourceTag source);

  IOReturnTag First(DBBuf& buf) override;
  IOReturnTag Next(DBBuf& buf) override;
  IOReturnTag Prev(DBBuf& buf) override;
  IOReturnTag Last(DBBuf& buf) override;

  // Goes to exactly that record, or answers kIONotFound.
  IOReturnTag Find(DBBuf& buf, int32_t recordNumber);

  // These four move the cursor. DeleteAll does nothing when an adapter serves it. Without a record the last
  // two answer false and leave `*out` alone.
  int32_t Count();
  void DeleteAll();
  bool GetFirstRecNum(int32_t* out);
  bool GetLastRecNum(int32_t* out);

  bool CurKeyMatchesSearchKey() const { return m_key.Matches(m_searchKey); }

  // Of the two transactions of the current link, when an adapter serves the links; otherwise 1.
  float GetTransaction1ExchangeRate() const { return LinkSides().first.exchangeRate; }
  float GetTransaction2ExchangeRate() const { return LinkSides().second.exchangeRate; }

 private:
  using SessionMove = VXDBRetCode (IVDBSession::*)(int16_t, const void*, void*, int16_t);

  VXDBRetCode Call(SessionMove move, Area area);
  VXDBRetCode MoveToLast(Area area);
  IOReturnTag Step(SessionMove move, Area area);
  IOReturnTag EndStep(DBBuf& buf, Area area, IOReturnTag result);
  IOReturnTag SyncRecNum(IOReturnTag result);
  bool RecNumAfter(IOReturnTag result, int32_t* out) const;

  DBKeyValue m_searchKey;
};
