/*
 * Answers questions about accounts: the sign in which their amounts are shown, whether an
 * inventory item uses them, and how many payroll accounts are set.
 */
#include "vxtools/app/account_facts.h"

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/items.h"

using namespace VxEnumerations;

namespace {

// Takes the getter as a member pointer, so one loop serves all three groups. Empty slots between
// valid ones are skipped, not taken as the end.
int16_t CountValidAccounts(int32_t (PrefsTag::*accountAt)(int) const) {
  int16_t count = 0;
  for (int slot = 0; slot < PrefsTag::kPayrollAccountsPerGroup; ++slot) {
    if (CAccnt((PreferencesOrDefaults().*accountAt)(slot)).IsValid()) ++count;
  }
  return count;
}

}  // namespace

int16_t GetATypeSign(AccntTypeType type) {
  for (const AccntTypeType group : {kAssetAccounts, kAllExpenseAccounts, kCostOfGoodsAccount}) {
    if (DoAccntTypesMatch(type, group)) return 1;
  }
  return -1;
}

int16_t GetDefaultSign(const CAccnt& accnt) { return GetATypeSign(accnt.GetType()); }

// An amount of -50 stays -50 for an asset but becomes 50 for a type whose sign is -1. Without a
// valid account there is no sign to go by, so the size alone is given.
BalType UserAmount(const CAccnt& accnt, BalType amount) {
  if (!accnt.IsValid()) return BalAbs(amount);
  return GetDefaultSign(accnt) > 0 ? amount : BalNegate(amount);
}

bool AccntIsUsedByInvItem(const CAccnt& accnt) {
  // Walks the whole item list unless a match ends it early.
  EdListViewIter items(GetItemListPtr());
  CItem item;
  for (items.First(item); item.IsValid(); items.Next(item)) {
    if (!item.IsInventoryOrAssembly()) continue;
    if (item.GetInventoryAccnt() == accnt || item.GetCostOfGoodsAccnt() == accnt) return true;
  }
  return false;
}

void CalcTotPRAccnts(int16_t* wage, int16_t* withholding, int16_t* tax) {
  *wage = CountValidAccounts(&PrefsTag::GetPRWage);
  *withholding = CountValidAccounts(&PrefsTag::GetPRWH);
  *tax = CountValidAccounts(&PrefsTag::GetPRTax);
}
