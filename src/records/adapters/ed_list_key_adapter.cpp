/*
 * Finds the highest record number of a list, and whether the list holds records, by running one
 * query per table. Names are spread over four tables, so both public answers combine what
 * DoGetLastRecNum reports for each: a record number, 0 for a table without rows, or kNoAnswer when
 * the query could not be made or run.
 */
#include "vxtools/records/adapters/ed_list_key_adapter.h"

#include <algorithm>
#include <span>

#include "records/queries/run_query.h"

namespace {

constexpr int32_t kNoAnswer = -1;

std::span<const DBEdListKeyAdapterSubKey> TablesOf(int32_t listId) {
  static constexpr DBEdListKeyAdapterSubKey kOne[] = {kOnlyTable};
  static constexpr DBEdListKeyAdapterSubKey kOfNames[] = {kCustomersTable, kVendorsTable, kEmployeesTable,
                                                          kOtherNamesTable};
  if (listId == DQE::kNamesList) return kOfNames;
  return kOne;
}

}  // namespace

int32_t DBEdListKeyAdapter::GetLastRecNum() const {
  int32_t last = INT32_MIN;
  for (const DBEdListKeyAdapterSubKey table : TablesOf(m_listId))
    last = std::max(last, DoGetLastRecNum(table));
  return last;
}

bool DBEdListKeyAdapter::Exists() const {
  return std::ranges::any_of(TablesOf(m_listId), [this](auto table) { return DoGetLastRecNum(table) > 0; });
}

int32_t DBEdListKeyAdapter::DoGetLastRecNum(DBEdListKeyAdapterSubKey subKey) const {
  const auto query = DQE::DQEFactory::GetDQEObject(nullptr);
  if (!query) return kNoAnswer;

  DQE::IQueryParameters& parameters = *query->GetQueryParameters();
  for (const DQE::ListTable& table : DQE::kListTables) {
    // An entry marked kOnlyTable belongs to its list whichever subKey was asked for; the others
    // must match, so one pass describes the query for one table.
    if (table.list != m_listId || (table.subKey != kOnlyTable && table.subKey != subKey)) continue;
    parameters.Select(table.recordNumber);
    parameters.AddSortKey(table.recordNumber, DQE::kDescending);
  }
  parameters.SetExists(true);  // Only the first row matters.

  const auto rows = BuildAndRun(*query);
  if (!rows) return kNoAnswer;
  // With descending order the first row carries the highest number. Rows without a first row mean
  // an empty table, which is not a failure.
  const DQE::IDBResultSetRow* highest = rows->First();
  if (!highest) return 0;
  return highest->GetIsValid(0) ? highest->GetLong(0) : kNoAnswer;
}
