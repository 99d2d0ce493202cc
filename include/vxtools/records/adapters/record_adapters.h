// The adapters under the record objects of an SQL-served company file, which hand one header or one line to
// the transaction library. A buffer of another kind fails the read or write.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/cursors/adapters.h"

// Takes a MasterRecordBuffer.
class VXTOOLS_API DBMasterRecordAdapter final : public IDBRecordAdapter {
 public:
  constexpr explicit DBMasterRecordAdapter(bool memorized = false) : m_memorized(memorized) {}

  bool Write(DBBuf& buf) override;
  IOReturnTag Read(int32_t recNum, DBBuf& buf) override;
  bool Exists(int32_t recNum) override;
  IOReturnTag Delete(int32_t recNum) override;

 private:
  bool m_memorized;
};

// Takes a TargTypeRecordBuffer.
class VXTOOLS_API DBTargRecordAdapter final : public IDBRecordAdapter {
 public:
  constexpr explicit DBTargRecordAdapter(bool memorized = false) : m_memorized(memorized) {}

  bool Write(DBBuf& buf) override;
  IOReturnTag Read(int32_t recNum, DBBuf& buf) override;
  bool Exists(int32_t recNum) override;
  IOReturnTag Delete(int32_t recNum) override;

 private:
  bool m_memorized;
};
