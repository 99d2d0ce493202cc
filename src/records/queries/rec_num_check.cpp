#include "vxtools/records/queries/rec_num_check.h"

#include "vxbasekit/ops.h"
#include "vxtools/records/imports/storequery_dynamic.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/end_of_transaction.h"

namespace {

struct NumberedKind {
  DQE::FieldId number;
  const char* complaint;
};

constexpr NumberedKind kNumberedKinds[] = {
    {DQE::kLineNumber, "Last recnum = %d  Max target id = %d"},
    {DQE::kHeaderNumber, "Last recnum = %d  Max transaction id = %d"},
    {DQE::kActivityNumber, "Last recnum = %d  Max time activity id = %d"},
    {DQE::kLinkNumber, "Last recnum = %d  Max link id = %d"},
    {DQE::kBankTransactionNumber, "Last recNum = %d  Max online banking txn id = %d"},
};

[[maybe_unused]] const RecNumCheck kCheckBeforeOurs = InstallRecNumCheck(RecNumsAreOK);

}  // namespace

bool RecNumsAreOK() {
  const int32_t last = GetLastRecNum();
  bool areOK = true;
  for (const NumberedKind& kind : kNumberedKinds) {
    const uint32_t highest = GetMaxFieldValue(kind.number);
    if (static_cast<uint32_t>(last) >= highest) continue;
    VX_LOG(kind.complaint, last, static_cast<int32_t>(highest));
    areOK = false;
  }
  return areOK;
}

uint32_t GetMaxFieldValue(DQE::FieldId field) {
  const auto query = DQE::DQEFactory::GetDQEObject(nullptr);
  if (!query) return 0;

  DQE::IQueryParameters& parameters = *query->GetQueryParameters();
  parameters.Select(field);
  parameters.Select(field, DQE::kMaximum);
  parameters.AddSortKey(field, DQE::kDescending);

  std::unique_ptr<DQE::IDBResultSet> rows;
  if (query->ExecuteQuery().Failed() || !query->GetResultSet(&rows) || !rows) return 0;
  for (const DQE::IDBResultSetRow* row = rows->First(); row; row = rows->Next()) {
    if (row->GetIsValid(0)) return row->GetUnsignedLong(0);
  }
  return 0;
}
