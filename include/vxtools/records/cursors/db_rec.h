// DBRec: what every record object and cursor has, a session on loan for its life and the choice between that
// session and the adapters of a company file served from SQL.
//
// None of these objects can be copied. They belong to the user-interface thread, and each session call that
// they make leaves its answer in GetLastDbResult.
#pragma once

#include <cstdint>
#include <optional>

#include "vxtools/export.h"
#include "vxtools/records/borrowed_session.h"
#include "vxtools/records/buffers/db_buf.h"
#include "vxtools/records/results.h"

enum DataSourceTag : int32_t {
  kDataSourceOfFile = 0,   // The kind of company file decides.
  kDataSourceSession = 1,  // Never an adapter.
};

class VXTOOLS_API DBRec {
 public:
  // A null manager is the current one.
  DBRec(IDBManager* manager, DataSourceTag source) : m_session(manager), m_source(source) {}

  // How many bytes the last read delivered.
  int16_t GetCurRecSize() { return Session().GetRecordSize(kDeliveredSize); }

  // Company files are in the machine's byte order, so no buffer is ever asked to flip.
  bool IsNative() const { return true; }

 protected:
  // What a buffer offers to read into.
  struct Area {
    void* data = nullptr;
    int16_t size = 0;
  };

  IDBManager* GetDBManager() const { return m_session.Manager(); }
  IVDBSession& Session() { return m_session.Demand(); }
  void Prepare() { m_session.Prepare(); }

  // Whether adapters may serve this object. The first answer holds for its life.
  bool UseDQE();

  static Area AreaOf(DBBuf& buf) {
    Area area;
    area.data = buf.GetReadBufferPtr(&area.size);
    return area;
  }

  // The session's size of the record last read, but never more than `area` holds.
  int16_t SizeRead(Area area, DBSizeSelector selector = kDeliveredSize);

  // Has `buf` convert `size` bytes, and marks a delivered record that it cannot.
  IOReturnTag Convert(DBBuf& buf, int16_t size, IOReturnTag result);

 private:
  BorrowedSession m_session;
  DataSourceTag m_source;
  std::optional<bool> m_usesAdapters;
};
