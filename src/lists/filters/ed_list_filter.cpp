/*
 * Tests a record number against a choice made from a list, or, for the field that tells where an
 * item is stocked, looks for the item at the chosen site. GetApplyType decides between the two,
 * both in the constructor and in In. The criterion is the filter's own and is freed with it.
 */
#include "vxtools/lists/filters/ed_list_filter.h"

#include "lists/filters/filter_support.h"
#include "vxtools/lists/imports/items.h"

CEdListFilter::CEdListFilter(ComponentType component, int32_t fieldId,
                             VxEnumerations::EdListTypeType listType, uint16_t level,
                             const EdListCritTag* crit)
    : CFilter(kEdListFilter, component, fieldId), m_listType(listType), m_level(level) {
  EdListCritEditToCrit(&m_crit, crit, listType, level);
  // Here the code is a site's record number, and site 1 must not be taken for a selection.
  if (CEdListFilter::GetApplyType() == kApplyToRecNum) m_crit.code = crit->code;
}

CEdListFilter::~CEdListFilter() { EdListCritFree(&m_crit); }

// The constructor calls this, so it may use only what is set before the constructor's body runs.
CFilter::CFilterApplyType CEdListFilter::GetApplyType() const {
  const bool asksForStock = m_listType == VxEnumerations::kSiteList && GetFieldID() == kFieldStockedAtSite &&
                            GetComponentID() == VxEnumerations::kMainComponent;
  return asksForStock ? kApplyToRecNum : kApplyToField;
}

bool CEdListFilter::In(void* recNum) {
  const auto number = ReadField<int32_t>(recNum);
  return GetApplyType() == kApplyToRecNum ? IsStockedAtSite(number) : IsSelected(number);
}

// The number is an item's only if the bag works on the item dictionary; otherwise nothing passes.
// With kCritAll every item passes, stocked or not, and 0 means that the item has no entry for the
// site.
bool CEdListFilter::IsStockedAtSite(int32_t item) const {
  const CElDictionary* dictionary = GetBagDictionary();
  if (!dictionary || dictionary->GetDictId() != VxEnumerations::kItemDict) return false;
  return m_crit.code == kCritAll || GetItemSiteIDByItemAndSite(item, static_cast<int32_t>(m_crit.code)) != 0;
}

bool CEdListFilter::IsSelected(int32_t recNum) const {
  EdListTag* list = EdListTypeToList(m_listType);
  if (!list) return false;

  // Both tests below read this one element, so it must last until the second has answered.
  const LentElement element(list, recNum);
  return EdListCritIsRecNumIn(&m_crit, &*element, m_listType) ||
         EdListCritIsChildIn(list, m_level, &m_crit, &*element);
}
