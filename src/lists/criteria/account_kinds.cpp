/*
 * Translates the account kind of a criterion into an account type by a table lookup, with an error
 * and a fallback for a kind outside the table.
 */
#include "vxtools/lists/criteria/account_kinds.h"

#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"

using namespace VxEnumerations;

namespace {

constexpr int16_t kUnknownKindError = 153;

// Indexed by AccntCritTypeType, so the order has to follow that enumeration: kind 3 gives
// kBankAccount. An entry too many does not compile, but one too few leaves a zero at the end
// without a warning.
constexpr AccntTypeType kTypeOfKind[kAccntCritTypeCount] = {
    kBalanceSheetAccounts,
    kAssetAccounts,
    kCurrentAssetAccounts,
    kBankAccount,
    kReceivableAccount,
    kOtherCurrentAssetAccount,
    kFixedAssetAccount,
    kOtherAssetAccount,
    kLiabilityAndEquityAccounts,
    kLiabilityAccounts,
    kCurrentLiabilityAccounts,
    kPayableAccount,
    kCreditCardAccount,
    kOtherCurrentLiabilityAccount,
    kLongTermLiabilityAccount,
    kCapitalAccounts,
    kEquityAccount,
    kIncomeAndExpenseAccounts,
    kOrdinaryIncomeAndExpenseAccounts,
    kGrossProfitAccounts,
    kIncomeAccount,
    kCostOfGoodsAccount,
    kExpenseAccount,
    kOtherIncomeAndExpenseAccounts,
    kOtherIncomeAccount,
    kOtherExpenseAccount,
    kCashAccounts,
    kReceivableAndPayableAccounts,
    kAllExpenseAccounts,
    kCashFlowAccounts,
    kBankAndCreditCardAccounts,
    kCostAndExpenseAccounts,
    kIncomeAndCurrentLiabilityAccounts,
    kAllIncomeAccounts,
    kPayrollAccounts,
    kNonPostingAccount,
    kPayableAndSalesTaxAccounts,
};

}  // namespace

AccntTypeType AccntCritTypeToAccntType(AccntCritTypeType kind) {
  if (kind >= 0 && kind < kAccntCritTypeCount) return kTypeOfKind[kind];
  ErrorHandler(kModuleCriteria, VX_HERE, kUnknownKindError, 0, kAbortOperation, kShowError);
  // Reached only if ErrorHandler returns; it gives the caller a valid type all the same.
  return kBankAccount;
}
