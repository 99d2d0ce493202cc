#include "vxtools/records/queries/transaction_scope.h"

namespace {

using Util::Status;

constexpr int32_t kViewsInScopeOrder[] = {1,  11, 3,  16, 9,  12, 19, 2,  4,  5,  6,  17,
                                          24, 25, 27, 7,  14, 15, 8,  18, 20, 21, 30, 31,
                                          32, 22, 23, 28, 29, 26, 13, 33, 34, 35, 36};

}  // namespace

DQETransactionScopeHelper::~DQETransactionScopeHelper() = default;

Status DQETransactionScopeHelper::SetTrans(uint32_t transactionType) {
  return m_parameters ? m_parameters->SetTransactionScope(transactionType) : Status::GetNotInitialized();
}

Status DQETransactionScopeHelper::SetTrans(DQE::SpecialTransactionTypes type) {
  return m_parameters ? m_parameters->SetTransactionScope(type) : Status::GetNotInitialized();
}

Status DQETransactionScopeHelper::SetTrans(TViewType view) {
  if (!m_parameters) return Status::GetNotInitialized();
  if (view == kNoView) return Status::GetSucceeded();
  return DQE::HasSpecialType(view) ? SetTrans(DQE::SpecialTypeOfView(view)) : Status::GetInvalidArg();
}

Status DQETransactionScopeHelper::SetTrans(const TViewBitset& views) {
  if (!m_parameters) return Status::GetNotInitialized();
  for (const int32_t view : kViewsInScopeOrder) {
    if (!views.test(view)) continue;
    if (Status status = SetTrans(DQE::SpecialTypeOfView(view)); status.Failed()) return status;
  }
  return Status::GetSucceeded();
}

Status DQETransactionScopeHelper::SetTransForMaster(const TViewBitset& views) {
  if (!m_parameters) return Status::GetNotInitialized();
  for (const DQE::TransactionType& type : DQE::kHeaderTypes) {
    if ((type.views & views).none()) continue;
    if (Status status = SetTrans(type.number); status.Failed()) return status;
  }
  return Status::GetSucceeded();
}

Status DQETransactionScopeHelper::SetTransForPayroll() {
  Status status;
  for (const DQE::TransactionType& type : DQE::kPayrollLineTypes) {
    if (status.Succeeded()) status = SetTrans(type.number);
  }
  return status;
}
