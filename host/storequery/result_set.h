// Runs a statement and keeps all its rows.
//
// Nothing is left to be read later, so a result shows no later write, outlives its transaction, and cannot
// come to a false end through a failure that nobody hears of. A cell takes eight bytes.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "storequery/values.h"
#include "vaultserve/connection.h"
#include "vxtools/telemetry/imports/storequery.h"

namespace Storequery {

// The failed status for an answer of the database.
Util::Status DatabaseFailure(VXDBRetCode result);

// What the dynamic and the named queries share.
class Execution : public virtual DQE::IDBDynamicQueryEngineBase {
 public:
  bool GetResultSet(std::unique_ptr<DQE::IDBResultSet>* resultSet) override;

 protected:
  // On the company file, and in its open transaction if there is one.
  Util::Status Run(std::string_view sql, std::span<const Value> values, std::span<const FieldType> columns);

  void DropResult() { m_result.reset(); }

 private:
  std::unique_ptr<DQE::IDBResultSet> m_result;
};

}  // namespace Storequery
