// How record objects and cursors reach transaction data in a company file that is served from SQL, where
// that data is not in files that a session can read.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/results.h"

class DBBuf;

// Stands in for the session under a cursor. Each move fills `buf` from the row that it reaches.
class VXTOOLS_API IDBIndexAdapter {
 public:
  // One of the two transactions that a link joins.
  struct LinkSide {
    int16_t view = 0;
    float exchangeRate = 1.0f;
  };
  struct LinkSides {
    LinkSide first;
    LinkSide second;
  };

  virtual ~IDBIndexAdapter() = default;

  virtual IOReturnTag First(DBBuf& buf) = 0;
  virtual IOReturnTag Next(DBBuf& buf) = 0;
  virtual IOReturnTag Prev(DBBuf& buf) = 0;
  virtual IOReturnTag Last(DBBuf& buf) = 0;
  virtual IOReturnTag Find(DBBuf& buf, int32_t key, int32_t recNum) = 0;

  virtual int32_t CurrentRecNum() = 0;
  virtual int32_t CurrentKey() = 0;
  int32_t GetRecNum() { return CurrentRecNum(); }

  // Only an adapter over links has anything to tell.
  virtual LinkSides CurrentLinkSides() { return {}; }
};

// Stands in for the session under a record object. Read and Delete answer kIODone or kIOFailed.
class VXTOOLS_API IDBRecordAdapter {
 public:
  virtual ~IDBRecordAdapter() = default;

  // The record that `buf` holds knows its own number.
  virtual bool Write(DBBuf& buf) = 0;
  virtual IOReturnTag Read(int32_t recNum, DBBuf& buf) = 0;
  virtual bool Exists(int32_t recNum) = 0;
  virtual IOReturnTag Delete(int32_t recNum) = 0;
};
