// Limits a dynamic query to kinds of transaction, turning views into the query engine's types.
//
// Each call adds to the scope. The first type that the engine refuses ends a call with that status, and what
// was added before stays. Without parameters every call answers "not initialized".
#pragma once

#include <cstdint>

#include "vxbasekit/status.h"
#include "vxtools/export.h"
#include "vxtools/records/imports/storequery_dynamic.h"

class VXTOOLS_API DQETransactionScopeHelper {
 public:
  // The parameters stay their query's.
  explicit DQETransactionScopeHelper(DQE::IQueryParameters* parameters) : m_parameters(parameters) {}
  DQETransactionScopeHelper(const DQETransactionScopeHelper&) = default;
  DQETransactionScopeHelper& operator=(const DQETransactionScopeHelper&) = default;
  virtual ~DQETransactionScopeHelper();

  Util::Status SetTrans(uint32_t transactionType);
  Util::Status SetTrans(DQE::SpecialTransactionTypes type);

  // kNoView adds nothing. View 10, and a number that is no view, is an invalid argument.
  Util::Status SetTrans(TViewType view);

  // Passes over view 10.
  Util::Status SetTrans(const TViewBitset& views);

  // The header types that the views belong to, which may cover more views. Passes over views 10 and 13.
  Util::Status SetTransForMaster(const TViewBitset& views);

  Util::Status SetTransForPayroll();

 private:
  DQE::IQueryParameters* m_parameters;
};
