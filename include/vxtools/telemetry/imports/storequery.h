// Storequery, the query engine of an SQL-served company file: what all queries share, and the named ones.
// Those that are put together at run time are in records/imports/storequery_dynamic.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

namespace DBMgr {
class DMTransaction;
}

namespace DQE {

// The number in a failed status that tells the database's own reason, a VXDBRetCode.
inline constexpr char kExtendedErrorAttribute[] = "DMExtendedError";

// The decimal text of an amount that is in error.
inline constexpr char kAmountInErrorText[] = "999999999999999.99999";

// One field for each selected column, counted from 0 in the order of selection. A field without a value, and
// one that the row does not have, reads as 0 or as the empty text.
class VXTOOLS_IMPORT IDBResultSetRow {
 public:
  virtual int GetFieldCount() const = 0;

  // Whether the field has a value.
  virtual bool GetIsValid(int field) const = 0;

  // The narrower forms are the low bits of the number.
  virtual uint32_t GetUnsignedLong(int field) const = 0;
  int32_t GetLong(int field) const { return static_cast<int32_t>(GetUnsignedLong(field)); }
  int16_t GetShort(int field) const { return static_cast<int16_t>(GetUnsignedLong(field)); }
  uint8_t GetByte(int field) const { return static_cast<uint8_t>(GetUnsignedLong(field)); }
  virtual float GetFloat(int field) const = 0;

  // The text of any field: "2024-07-05" for a date, "-12.50000" for an amount or a rate, whole seconds for a
  // duration. It is never null, and valid until a text is next asked of the same result set.
  virtual const char* GetString(int field) const = 0;
  virtual const char* GetDecryptedString(int field, int32_t key) const = 0;

 protected:
  ~IDBResultSetRow() = default;
};

// What a query gave when it ran; later writes do not show. Its rows stay valid as long as it lives. A new one
// stands before its first row.
class VXTOOLS_IMPORT IDBResultSet {
 public:
  virtual ~IDBResultSet() = default;

  // For a query that writes: whether it did.
  virtual bool Succeeded() const = 0;

  // Null past either end.
  virtual IDBResultSetRow* Current() = 0;
  virtual IDBResultSetRow* First() = 0;
  virtual IDBResultSetRow* Next() = 0;
  virtual IDBResultSetRow* Prev() = 0;
  virtual IDBResultSetRow* Last() = 0;

  // Rows count from 0. Any larger index is past the last row.
  virtual IDBResultSetRow* MoveTo(size_t index) = 0;
};

class VXTOOLS_IMPORT IDBDynamicQueryEngineBase {
 public:
  virtual ~IDBDynamicQueryEngineBase() = default;

  virtual Util::Status ExecuteQuery() = 0;

  // Hands over the result of the last execution. False when there is none.
  virtual bool GetResultSet(std::unique_ptr<IDBResultSet>* resultSet) = 0;
};

// A query that is stored in the engine under a name.
class VXTOOLS_IMPORT IDBDynamicCannedQuery : public virtual IDBDynamicQueryEngineBase {
 public:
  virtual Util::Status SetActualParameter(const Util::TString& name, const Util::TString& value) = 0;
};

namespace DQEFactory {

// Null when the engine has no such query. Without a transaction it runs on its own.
VXTOOLS_IMPORT std::unique_ptr<IDBDynamicCannedQuery> GetDQECannedObject(DBMgr::DMTransaction* transaction,
                                                                         const Util::TString& name);

}  // namespace DQEFactory
}  // namespace DQE
