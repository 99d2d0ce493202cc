// What the element classes cannot answer from their own records.
#include <optional>
#include <unordered_map>

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/locks/element_locks.h"
#include "vxtools/records/imports/custom_styles.h"

using namespace VxEnumerations;

CAccnt::CAccnt(SpecialAccountTypeType special, SpecialActionType, bool activeOnly, FeatureType) {
  if (special == kOrdinaryAccount) return;
  EdListViewIter accounts(GetEdList(), kWholeList, activeOnly ? kHideInactive : kHideNothing);
  accounts.First(*this);
  while (IsValid() && Record().special != special) accounts.Next(*this);
}

CCurrency CAccnt::GetCurrency() const {
  return CCurrency(IsForeignCurrency() ? Record().currency : PreferencesOrDefaults().GetHomeCurrency());
}

bool CAccnt::IsForeignCurrency() const {
  return Record().currency != 0 && Record().currency != PreferencesOrDefaults().GetHomeCurrency();
}

int32_t GetItemSiteIDByItemAndSite(int32_t item, int32_t site) {
  static std::unordered_map<uint64_t, int32_t> index;
  static std::optional<uint32_t> indexedAt;
  const auto keyOf = [](uint32_t ofItem, uint32_t ofSite) { return uint64_t{ofItem} << 32 | ofSite; };

  EdListTag* list = EdListTypeToList(kItemSiteList);
  if (list->GetTotUsed() == 0) return 0;
  if (indexedAt != list->changeCounter) {
    index.clear();
    EdListViewIter all(list);
    CItemSite stock;
    for (all.First(stock); stock.IsValid(); all.Next(stock))
      index.try_emplace(keyOf(stock.Record().item, stock.Record().site), stock.GetRecNum());
    indexedAt = list->changeCounter;
  }
  const auto found = index.find(keyOf(item, site));
  return found == index.end() ? 0 : found->second;
}

EdListWriteLockList* LockEntireCustomStyleList() {
  EdListTag* list = GetCustomStyleListPtr();
  if (MultiUserMode() && !EdListRefreshList(list, kRefreshFromFile)) return nullptr;

  LockReturnInfoType info;
  LockPtr<EdListWriteLockList> locks(EdListWriteLockList::AcquireLock(&info));
  if (!locks) return nullptr;
  EdListViewIter styles(list);
  CCustomStyle style;
  for (styles.First(style); style.IsValid(); styles.Next(style)) {
    if (!locks->Add(&info, list, style.GetRecNum())) return nullptr;
  }
  return locks.release();
}

void ReleaseEntireCustomStyleList(EdListWriteLockList* locks) {
  if (locks) locks->ReleaseLock();
}
