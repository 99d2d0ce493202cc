#include "vxtools/records/queries/dqe_wrapper.h"

#include <string>

#include "vxbasekit/ops.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/queries/dm_types.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using DQE::FieldId;
using DQE::kNoStatement;
using DQE::SelectOp;
using DQE::StatementHandle;
using Util::Status;

struct NameField {
  DQE::NameKind kind;
  FieldId field;
};

NameField FieldForName(VxEnumerations::NameTypeType type) {
  switch (type) {
    case VxEnumerations::kCustomerName: return {DQE::kCustomerName, DQE::kLineCustomer};
    case VxEnumerations::kVendorName: return {DQE::kVendorName, DQE::kLineVendor};
    case VxEnumerations::kEmployeeName: return {DQE::kEmployeeName, DQE::kLineEmployee};
    default: return {DQE::kOtherName, DQE::kLineOtherName};
  }
}

// Logs whatever is not a plain success.
Status Logged(const char* step, Status status) {
  const int32_t code = status.GetCode(), subId = status.GetLongAttribute(DQE::kExtendedErrorAttribute);
  const char* message = status.GetMessage().c_str();
  if (status.Failed()) {
    VX_LOG_ERROR(Util::kLevelError, "DQEWrapper::DoQuery: %s failed, error id: %d, sub id: %d, '%s'", step,
                 code, subId, message);
  } else if (code != 0) {
    VX_LOG_ERROR(
        Util::kLevelWarning,
        "DQEWrapper::DoQuery: %s succeeded with a possibly unexpected status code: %d, sub id: %d, '%s'",
        step, code, subId, message);
  }
  return status;
}

bool HasValue(const DQEWrapper::Row* row, int column) { return column >= 0 && row->GetIsValid(column); }

BalType ReadAs(DMBalType::Type type, const char* text) {
  return DMBalType(type == DMBalType::kAmount ? text : nullptr, type == DMBalType::kPercent ? text : nullptr,
                   type == DMBalType::kQuantity ? text : nullptr, type)
      .GetBalType();
}

}  // namespace

DQEWrapper::DQEWrapper(const char* name, DBMgr::DMTransaction* transaction) {
  if (!transaction) m_bracket = std::make_unique<ReadBracket>();
  if (name) {
    m_query = DQE::DQEFactory::GetDQECannedObject(nullptr, name);
  } else if (auto query = DQE::DQEFactory::GetDQEObject(transaction)) {
    m_parameters = query->GetQueryParameters();
    m_builder = m_parameters ? m_parameters->GetStatementBuilder() : nullptr;
    m_scope = DQETransactionScopeHelper(m_parameters);
    m_query = std::move(query);
  }
}

DQEWrapper::~DQEWrapper() = default;

DQE::IDBDynamicQueryEngine* DQEWrapper::GetDQE() const {
  return dynamic_cast<DQE::IDBDynamicQueryEngine*>(m_query.get());
}

DQE::IDBDynamicCannedQuery* DQEWrapper::GetCannedDQE() const {
  return dynamic_cast<DQE::IDBDynamicCannedQuery*>(m_query.get());
}

Status DQEWrapper::SetSelect(FieldId field) {
  return m_parameters ? m_parameters->Select(field) : Status::GetNotInitialized();
}

Status DQEWrapper::SetSelect(FieldId field, DQE::AggregationType aggregation) {
  return m_parameters ? m_parameters->Select(field, aggregation) : Status::GetNotInitialized();
}

Status DQEWrapper::SetSorting(FieldId field, DQE::SortDir direction) {
  return m_parameters ? m_parameters->AddSortKey(field, direction) : Status::GetNotInitialized();
}

Status DQEWrapper::SetExists(bool exists) {
  return m_parameters ? m_parameters->SetExists(exists) : Status::GetNotInitialized();
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, const char* text) {
  return m_builder ? m_builder->MakeStatement(field, text, op) : kNoStatement;
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, uint32_t number) {
  return m_builder ? m_builder->MakeStatement(field, number, op) : kNoStatement;
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, NumberAsText number) {
  return SetStatement(field, op, std::to_string(static_cast<uint32_t>(number)).c_str());
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, bool flag) {
  return SetStatement(field, op, flag ? "true" : "false");
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, const BalType& amount) {
  return SetStatement(field, op, DMBalType(amount).GetString());
}

StatementHandle DQEWrapper::SetStatement(FieldId field, SelectOp op, const DateType32& date) {
  return SetStatement(field, op, DMDateType(date).GetString());
}

StatementHandle DQEWrapper::SetStatement(const DQE::AbstractField& field) {
  return m_builder ? m_builder->MakeStatement(field) : kNoStatement;
}

StatementHandle DQEWrapper::SetStatement(StatementHandle first, SelectOp op, StatementHandle second) {
  if (!m_builder) return kNoStatement;
  if (first == kNoStatement) return second;
  return second == kNoStatement ? first : m_builder->Join(first, second, op);
}

StatementHandle DQEWrapper::SetNameStatement(SelectOp op, const CName& name, bool alternate, bool noSelect) {
  if (!m_builder) return kNoStatement;

  const auto [kind, field] = FieldForName(name.GetType());
  if (!noSelect) {
    SetSelect(DQE::kLineNameKind);
    SetSelect(field);
  }
  const StatementHandle ofKind = SetStatement(alternate ? DQE::kLineAlternateNameKind : DQE::kLineNameKind,
                                              DQE::kEqual, static_cast<NumberAsText>(kind));
  const StatementHandle ofNumber = SetStatement(field, op, static_cast<NumberAsText>(name.GetRecNum()));
  if (ofKind == kNoStatement || ofNumber == kNoStatement) return kNoStatement;
  return SetStatement(ofKind, DQE::kAnd, ofNumber);
}

void DQEWrapper::SetNesting(bool nesting) {
  if (m_builder) m_builder->SetNesting(nesting);
}

void DQEWrapper::SetActualParameter(const char* name, const char* value) {
  DQE::IDBDynamicCannedQuery* pCannedDqe = GetCannedDQE();
  if (VX_VERIFY(pCannedDqe)) pCannedDqe->SetActualParameter(name, value);
}

Status DQEWrapper::DoQuery() {
  m_resultSet.reset();
  const Status built = Build();
  return Util::LocalOps().ReportStatus(built.Succeeded() ? Execute() : built);
}

// A named query needs no building.
Status DQEWrapper::Build() {
  DQE::IDBDynamicQueryEngine* dynamic = GetDQE();
  const DQE::IDBDynamicCannedQuery* pCannedDqe = GetCannedDQE();
  if (dynamic) VX_VERIFY(!pCannedDqe);
  if (pCannedDqe) return Status::GetSucceeded();
  if (dynamic && m_builder) return Logged("BuildQuery", dynamic->BuildQuery());

  VX_LOG_ERROR(Util::kLevelError, "DQEWrapper::DoQuery: %s",
               dynamic ? "not fully initialized." : "Neither DQE nor Canned Query?");
  return Status::GetNotInitialized();
}

Status DQEWrapper::Execute() {
  const Status status = Logged("ExecuteQuery", m_query->ExecuteQuery());
  if (status.Succeeded()) m_query->GetResultSet(&m_resultSet);
  return status;
}

Util::TString DQEWrapper::GetStringDecrypted(const Row* row, int column, int32_t key) {
  return row->GetDecryptedString(column, key);
}

DateType32 DQEWrapper::GetDateType(const Row* row, int column) {
  return DMDateType(row->GetString(column)).GetDateType();
}

TimeType DQEWrapper::GetTimeType(const Row* row, int column) {
  return DMTimeType(row->GetString(column)).GetTimeType();
}

BalType DQEWrapper::GetBalType(const Row* row, int amountColumn, int quantityColumn) {
  return GetUnitPrice(row, -1, quantityColumn, -1, amountColumn, -1, -1);
}

BalType DQEWrapper::GetUnitPrice(const Row* row, int amount1, int quantity1, int percent1, int amount2,
                                 int quantity2, int percent2) {
  using enum DMBalType::Type;
  const std::pair<int, DMBalType::Type> columns[] = {{amount1, kAmount},     {quantity1, kQuantity},
                                                     {percent1, kPercent},   {amount2, kAmount},
                                                     {quantity2, kQuantity}, {percent2, kPercent}};
  for (const auto& [column, type] : columns) {
    if (HasValue(row, column)) return ReadAs(type, row->GetString(column));
  }
  return BalType::Empty(kBalQuantity);
}

int32_t DQEWrapper::GetNameListIDType(const Row* row, int kindColumn, int customerColumn, int vendorColumn,
                                      int employeeColumn, int otherNameColumn) {
  switch (row->GetShort(kindColumn)) {
    case DQE::kCustomerName: return GetListIDType(row, customerColumn);
    case DQE::kVendorName: return GetListIDType(row, vendorColumn);
    case DQE::kEmployeeName: return GetListIDType(row, employeeColumn);
    case DQE::kOtherName: return GetListIDType(row, otherNameColumn);
    default: return 0;
  }
}

TViewType DQEWrapper::GetAdjustedTViewType(const Row* row, int column, uint8_t& isLiability,
                                           uint8_t& variant) {
  TViewType shownAs = kNoView;
  MapLiabilityViewToBitsAndVXView(GetTViewType(row, column), variant, isLiability, shownAs);
  return shownAs;
}
