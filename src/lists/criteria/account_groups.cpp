/*
 * Builds bit maps that mark accounts by record number, for groups that an account type alone does
 * not describe. AddAccounts walks the account list and takes those that match a type or an extra
 * test, while payroll accounts come from the preferences. Each function adds to the map it is
 * given or starts a new one, so groups can be combined by passing a map on.
 */
#include "vxtools/lists/criteria/account_groups.h"

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/criteria/account_kinds.h"
#include "vxtools/lists/imports/accounts.h"

namespace {

using namespace VxEnumerations;

// The additional bit makes room for a record number equal to the file count when bits are numbered
// from 0.
VBitMapTag* GivenOrNew(VBitMapTag* bits) {
  return bits ? bits : InitBitMap(GetAccntListPtr()->GetFileCount() + 1);
}

template <class Test>
VBitMapTag* AddAccounts(VBitMapTag* bits, AccntTypeType type, Test alsoBelongs) {
  bits = GivenOrNew(bits);
  EdListViewIter accounts(GetAccntListPtr());
  CAccnt account;
  for (accounts.First(account); account.IsValid(); accounts.Next(account)) {
    // The extra test is asked only about accounts whose type does not match.
    if (DoAccntTypesMatch(account.GetType(), type) || alsoBelongs(account))
      SetBitN(bits, account.GetRecNum());
  }
  return bits;
}

VBitMapTag* AddWithUndepositedFunds(VBitMapTag* bits, AccntTypeType type) {
  // Looked up once before the walk and then compared with each account.
  const CAccnt undeposited(kUndepositedFundsAccount, kFindSpecialAccount, false, kFeatureGeneral);
  return AddAccounts(bits, type, [&](const CAccnt& account) { return account == undeposited; });
}

void AddPayrollAccounts(VBitMapTag* bits, int32_t (PrefsTag::*accountAt)(int) const) {
  for (int index = 0; index < PrefsTag::kPayrollAccountsPerGroup; ++index) {
    const CAccnt account((PreferencesOrDefaults().*accountAt)(index));
    // An entry of the preferences that gives no valid account is skipped.
    if (account.IsValid()) SetBitN(bits, account.GetRecNum());
  }
}

}  // namespace

VBitMapTag* CreateCashFlowAccntBits(VBitMapTag* bits) { return AddWithUndepositedFunds(bits, kCashAccounts); }

VBitMapTag* CreateBankUFAccntBits(VBitMapTag* bits) { return AddWithUndepositedFunds(bits, kBankAccount); }

VBitMapTag* CreateAPSalesTaxAccntBits(VBitMapTag* bits) {
  return AddAccounts(bits, kPayableAccount,
                     [](const CAccnt& account) { return account.IsSalesTaxAccount(); });
}

// With all three flags false the map is still returned, without any bit added.
VBitMapTag* CreatePayrollAccntBits(VBitMapTag* bits, bool wages, bool withholdings, bool taxes) {
  bits = GivenOrNew(bits);
  if (wages) AddPayrollAccounts(bits, &PrefsTag::GetPRWage);
  if (withholdings) AddPayrollAccounts(bits, &PrefsTag::GetPRWH);
  if (taxes) AddPayrollAccounts(bits, &PrefsTag::GetPRTax);
  return bits;
}

VBitMapTag* CreateAccntGroupBits(int kind) {
  switch (kind) {
    case kAccntCritCashFlow: return CreateCashFlowAccntBits(nullptr);
    case kAccntCritPayroll: return CreatePayrollAccntBits(nullptr, true, true, true);
    case kAccntCritBankAndUndeposited: return CreateBankUFAccntBits(nullptr);
    case kAccntCritPayableAndSalesTax: return CreateAPSalesTaxAccntBits(nullptr);
    // Null tells the caller that this kind has no map here.
    default: return nullptr;
  }
}
