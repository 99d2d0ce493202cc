// Rostra's list of accounts, and Entrybase's groups of account types.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/core/color.h"
#include "vxtools/core/notification.h"
#include "vxtools/lists/imports/small_lists.h"
#include "vxtools/records/imports/list_element.h"

namespace VxEnumerations {

enum AccntTypeType : int32_t {
  kBankAccount = 0,
  kReceivableAccount = 1,
  kOtherCurrentAssetAccount = 2,
  kFixedAssetAccount = 3,
  kOtherAssetAccount = 4,
  kPayableAccount = 5,
  kCreditCardAccount = 6,
  kOtherCurrentLiabilityAccount = 7,
  kLongTermLiabilityAccount = 8,
  kEquityAccount = 9,
  kIncomeAccount = 10,
  kCostOfGoodsAccount = 11,
  kExpenseAccount = 12,
  kOtherIncomeAccount = 13,
  kOtherExpenseAccount = 14,
  kNonPostingAccount = 15,

  // Groups of types.
  kPostingAccounts = 16,
  kBalanceSheetAccounts = 17,
  kAssetAccounts = 18,
  kCurrentAssetAccounts = 19,
  kLiabilityAndEquityAccounts = 20,
  kLiabilityAccounts = 21,
  kCurrentLiabilityAccounts = 22,
  kCapitalAccounts = 23,  // Long-term liabilities and equity.
  kIncomeAndExpenseAccounts = 24,
  kOrdinaryIncomeAndExpenseAccounts = 25,
  kGrossProfitAccounts = 26,
  kOtherIncomeAndExpenseAccounts = 27,
  kCashAccounts = 28,  // Bank, receivable, payable and credit card.
  kReceivableAndPayableAccounts = 29,
  kAllExpenseAccounts = 30,
  kAllIncomeAccounts = 31,
  kCashFlowAccounts = 32,
  kBankAndCreditCardAccounts = 33,
  kCostAndExpenseAccounts = 34,
  kIncomeAndCurrentLiabilityAccounts = 35,
  kPayrollAccounts = 36,
  kPayableAndSalesTaxAccounts = 37,
};

// The accounts that the application itself posts to. A company has at most one of each.
enum SpecialAccountTypeType : int32_t {
  kOrdinaryAccount = 0,
  kSalesTaxPayableAccount = 4,
  kUndepositedFundsAccount = 5,
};

enum SpecialActionType : int32_t { kFindSpecialAccount = 1 };

}  // namespace VxEnumerations

// Whether the two are the same, or one is a group that holds the other.
VXTOOLS_IMPORT bool DoAccntTypesMatch(int32_t a, int32_t b);
// Whether the two, each a type or a group, have a type in common.
VXTOOLS_IMPORT bool DoAccntCritTypesMatch(int32_t a, int32_t b);

// The memory record of an account.
struct AccntType : EdListRecord {
  Util::TString number;
  BalType balance;
  int32_t currency = 0;  // 0 is the home currency.
  VxEnumerations::SpecialAccountTypeType special = VxEnumerations::kOrdinaryAccount;
  int16_t taxLineID = 0;
  bool onlineEnabled = false;
  GlueColorTag color = {};
  Util::TString lastHandwrittenDocNum;
};

class VXTOOLS_IMPORT CAccnt : public EdListElement<VxEnumerations::kAccountList, AccntType> {
 public:
  using EdListElement::EdListElement;
  // Not valid when the company has no such account, or with `activeOnly` none that is active.
  CAccnt(VxEnumerations::SpecialAccountTypeType special, VxEnumerations::SpecialActionType action,
         bool activeOnly, FeatureType feature);

  VxEnumerations::AccntTypeType GetType() const {
    return static_cast<VxEnumerations::AccntTypeType>(GetTypeCode());
  }
  const char* GetNumber() const { return Record().number.c_str(); }
  bool GetOnlineEnabled() const { return Record().onlineEnabled; }
  bool IsSalesTaxAccount() const { return Record().special == VxEnumerations::kSalesTaxPayableAccount; }

  // The home currency of the preferences, unless the account names another.
  CCurrency GetCurrency() const;
  bool IsForeignCurrency() const;

  int16_t GetTaxLineID() const { return Record().taxLineID; }
  void SetTaxLineID(int16_t line) { Edit().taxLineID = line; }
  GlueColorTag GetColor() const { return Record().color; }
  void SetColor(GlueColorTag color) { Edit().color = color; }
  // The number of the last check that was written by hand.
  Util::TString GetLastHandwrittenDocNum() const { return Record().lastHandwrittenDocNum; }
  void SetLastHandwrittenDocNum(const char* number) { Edit().lastHandwrittenDocNum = number; }
};

inline EdListTag* GetAccntListPtr() { return EdListTypeToList(VxEnumerations::kAccountList); }
inline EdListTag& GetAccntListRef() { return *GetAccntListPtr(); }

struct CNotifyDataAccntColorChanged : Notification<CNotifyDataAccntColorChanged> {
  explicit CNotifyDataAccntColorChanged(const CAccnt* changed) : account(changed) {}

  const CAccnt* account;
};
