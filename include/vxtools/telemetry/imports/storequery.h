// Storequery, the query engine of an SQL-served company file: what all queries share, and the named ones.
#pragma once

#include <memory>

#include "vxbasekit/status.h"
#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

namespace DBMgr {
class DMTransaction;
}

namespace DQE {

class IDBResultSetRow;

// What a query gave. It owns its rows.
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
