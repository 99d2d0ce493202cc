#pragma once

#include <span>

#include "vxtools/lists/custom_fields/custom_field.h"
#include "vxtools/records/imports/lists.h"

namespace CustomFields {

inline constexpr int16_t kItemView = 0;

struct NameView {
  int16_t number;
  int32_t accessBit;
  bool (CCustomField::*showsField)() const;
  bool keepsFieldsThatAreOnForms;
};

inline constexpr NameView kNameViews[] = {
    {1, kCustomerAccess, &CCustomField::IsForCustomer, true},
    {2, kVendorAccess, &CCustomField::IsForVendor, true},
    {3, kEmployeeAccess, &CCustomField::IsForEmp, false},
};

// The entries that count in a view's row, free ones included. None when its list keeps no rows.
std::span<const int16_t> RowOf(int view);

}  // namespace CustomFields
