// For the queries that the library puts together without a DQEWrapper, and whose failures it does not log.
#pragma once

#include <memory>
#include <span>

#include "vxtools/records/imports/storequery_dynamic.h"

inline void SelectAll(DQE::IQueryParameters& query, std::span<const DQE::FieldId> fields) {
  for (const DQE::FieldId field : fields) query.Select(field);
}

inline DQE::StatementHandle RequireFlag(DQE::IQueryParameters& query, DQE::FieldId flag) {
  return query.GetStatementBuilder()->MakeStatement(flag, "TRUE", DQE::kEqual);
}

// Null after any failure.
inline std::unique_ptr<DQE::IDBResultSet> BuildAndRun(DQE::IDBDynamicQueryEngine& query) {
  std::unique_ptr<DQE::IDBResultSet> rows;
  if (query.BuildQuery().Succeeded() && query.ExecuteQuery().Succeeded()) query.GetResultSet(&rows);
  return rows;
}
