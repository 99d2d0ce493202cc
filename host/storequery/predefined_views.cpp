/*
 * Answers two fixed views of the transaction lines by running a dynamic query for them. A view is
 * a list of key segments, which serve both as its sort keys and as its columns.
 */
#include <span>

#include "storequery/tables.h"
#include "vxtools/records/imports/storequery_dynamic.h"

namespace Storequery {
namespace {

// The segments of each view's key.
constexpr DQE::FieldId kByDate[] = {DQE::kLineDate,       DQE::kLineAccount, kLineName,
                                    DQE::kLineAmount,     kLineFlagWord,     kLineDueDate,
                                    DQE::kLineTransaction};
constexpr DQE::FieldId kByName[] = {kLineName,        DQE::kLineDate,        DQE::kLineAccount,
                                    DQE::kLineAmount, DQE::kLineTransaction, kLineFlagWord};

void SelectAndSort(DQE::IQueryParameters& query, std::span<const DQE::FieldId> segments) {
  // The columns are the line's number, its view and then the segments in order. The flag word
  // sorts as one number but is selected flag by flag, so the columns after it move along with the
  // size of DQE::kFlagFields. The statuses can be dropped, because the query keeps its first
  // refusal and ExecuteQuery answers it.
  query.Select(DQE::kLineNumber);
  query.Select(DQE::kLineView);
  for (const DQE::FieldId segment : segments) {
    query.AddSortKey(segment, DQE::kAscending);
    if (segment == kLineFlagWord) {
      for (const DQE::FlagField& flag : DQE::kFlagFields) query.Select(flag.field);
    } else {
      query.Select(segment);
    }
  }
}

class PredefinedViews final : public DQE::IDBView {
 public:
  Util::Status GetView(std::unique_ptr<DQE::IDBResultSet>* resultSet, DQE::PredefinedView view) override {
    // Done first, so that each early return leaves the caller without an old result.
    resultSet->reset();
    const auto query = DQE::DQEFactory::GetDQEObject(nullptr);
    if (!query) return Util::Status::GetNotInitialized();

    DQE::IQueryParameters& parameters = *query->GetQueryParameters();
    if (view == DQE::kLinesByDateView) {
      SelectAndSort(parameters, kByDate);
    } else if (view == DQE::kLinesByNameView) {
      SelectAndSort(parameters, kByName);
      // The literal must be 0u: a plain 0 would fit the text overload as a null pointer equally
      // well, and the call would be ambiguous.
      parameters.GetStatementBuilder()->MakeStatement(kLineName, 0u, DQE::kNotEqual);
    } else {
      return Util::Status::GetInvalidArg();
    }

    const Util::Status status = query->ExecuteQuery();
    // After a failure this hands over null. A result that exists is moved out and outlives the
    // query.
    query->GetResultSet(resultSet);
    return status;
  }
};

}  // namespace
}  // namespace Storequery

std::unique_ptr<DQE::IDBView> DQE::DQEFactory::GetDBViewObject() {
  return std::make_unique<Storequery::PredefinedViews>();
}
