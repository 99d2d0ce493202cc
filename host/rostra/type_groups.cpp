// Which account, item and name types make up each group.
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/records/imports/names.h"

using namespace VxEnumerations;

namespace {

// One bit for each plain type.
using Types = uint32_t;

constexpr Types From(int32_t first, int32_t last) { return (2u << last) - (1u << first); }

constexpr Types Only(auto... types) { return ((1u << types) | ...); }

// A plain type as a set of one; nothing for any other code.
constexpr Types Plain(int32_t code, int32_t lastType) {
  return code >= 0 && code <= lastType ? Only(code) : 0;
}

constexpr Types AccountTypes(int32_t code) {
  switch (code) {
    case kPostingAccounts: return From(kBankAccount, kOtherExpenseAccount);
    case kBalanceSheetAccounts: return From(kBankAccount, kEquityAccount);
    case kAssetAccounts: return From(kBankAccount, kOtherAssetAccount);
    case kCurrentAssetAccounts: return From(kBankAccount, kOtherCurrentAssetAccount);
    case kLiabilityAndEquityAccounts: return From(kPayableAccount, kEquityAccount);
    case kLiabilityAccounts: return From(kPayableAccount, kLongTermLiabilityAccount);
    case kCurrentLiabilityAccounts: return From(kPayableAccount, kOtherCurrentLiabilityAccount);
    case kCapitalAccounts: return Only(kLongTermLiabilityAccount, kEquityAccount);
    case kIncomeAndExpenseAccounts: return From(kIncomeAccount, kOtherExpenseAccount);
    case kOrdinaryIncomeAndExpenseAccounts: return From(kIncomeAccount, kExpenseAccount);
    case kGrossProfitAccounts: return Only(kIncomeAccount, kCostOfGoodsAccount);
    case kOtherIncomeAndExpenseAccounts: return Only(kOtherIncomeAccount, kOtherExpenseAccount);
    case kCashAccounts: return Only(kBankAccount, kReceivableAccount, kPayableAccount, kCreditCardAccount);
    case kReceivableAndPayableAccounts: return Only(kReceivableAccount, kPayableAccount);
    case kAllExpenseAccounts: return Only(kExpenseAccount, kOtherExpenseAccount);
    case kAllIncomeAccounts: return Only(kIncomeAccount, kOtherIncomeAccount);
    case kCashFlowAccounts: return AccountTypes(kCashAccounts) | Only(kOtherCurrentAssetAccount);
    case kBankAndCreditCardAccounts: return Only(kBankAccount, kCreditCardAccount);
    case kCostAndExpenseAccounts: return AccountTypes(kAllExpenseAccounts) | Only(kCostOfGoodsAccount);
    case kIncomeAndCurrentLiabilityAccounts: return Only(kIncomeAccount, kOtherCurrentLiabilityAccount);
    case kPayrollAccounts: return Only(kOtherCurrentLiabilityAccount, kExpenseAccount);
    case kPayableAndSalesTaxAccounts: return Only(kPayableAccount, kOtherCurrentLiabilityAccount);
    default: return Plain(code, kNonPostingAccount);
  }
}

constexpr Types ItemTypes(int32_t code) {
  switch (code) {
    case ITEM_ANY: return From(ITEM_SERVICE, ITEM_TAXGROUP);
    case ITEM_ANY_STOCKED: return Only(ITEM_INVENTORY, ITEM_ASSEMBLY);
    case ITEM_ANY_TAX: return Only(ITEM_TAXCOMP, ITEM_TAXGROUP);
    default: return Plain(code, ITEM_TAXGROUP);
  }
}

constexpr Types NameTypes(int32_t code) {
  switch (code) {
    case kAnyName: return From(kCustomerName, kOtherName);
    case kPayeeNames:
    case kTimeWorkerNames: return From(kVendorName, kOtherName);
    case kTaxAgencyNames: return Only(kVendorName);
    default: return Plain(code, kOtherName);
  }
}

bool OneHoldsTheOther(Types a, Types b) { return a != 0 && b != 0 && ((a & b) == a || (a & b) == b); }

}  // namespace

bool DoAccntTypesMatch(int32_t a, int32_t b) {
  return a == b || OneHoldsTheOther(AccountTypes(a), AccountTypes(b));
}

bool DoAccntCritTypesMatch(int32_t a, int32_t b) { return (AccountTypes(a) & AccountTypes(b)) != 0; }

bool DoItemTypesMatch(int32_t a, int32_t b) { return a == b || OneHoldsTheOther(ItemTypes(a), ItemTypes(b)); }

bool DoNameTypesMatch(int32_t a, int32_t b) { return a == b || OneHoldsTheOther(NameTypes(a), NameTypes(b)); }
