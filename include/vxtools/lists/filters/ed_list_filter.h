// CEdListFilter: holds a field that names an element of another list against a list criterion.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/lists/filters/filter.h"
#include "vxtools/lists/imports/list_criteria.h"

// No field of its own: with the list of sites it asks whether an item is stocked at the site whose record
// number is the criterion's code, and a code of 0 accepts every item. It accepts nothing but items.
inline constexpr int32_t kFieldStockedAtSite = 54;

// Equals no filter, not even itself.
class VXTOOLS_API CEdListFilter : public CFilter {
 public:
  // Accepts what `crit` selects, and what lies at most `level` levels below that. The criterion is in its
  // editable form, and stays the caller's.
  CEdListFilter(ComponentType component, int32_t fieldId, VxEnumerations::EdListTypeType listType,
                uint16_t level, const EdListCritTag* crit);
  ~CEdListFilter() override;

  bool In(void* recNum) override;
  CFilterApplyType GetApplyType() const override;

  const EdListCritTag& GetEdListCrit() const { return m_crit; }

 protected:
  bool HasSameValues(const CFilter&) const override { return false; }

 private:
  bool IsStockedAtSite(int32_t item) const;
  bool IsSelected(int32_t recNum) const;

  EdListCritTag m_crit;
  VxEnumerations::EdListTypeType m_listType;
  uint16_t m_level;
};
