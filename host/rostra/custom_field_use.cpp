#include "vxtools/lists/imports/custom_field_use.h"

#include <algorithm>

#include "vxtools/lists/imports/items.h"

namespace {

enum View { kItemView = 0, kCustomerView = 1, kVendorView = 2 };

bool Shows(const EdListTag& list, View view, int position) {
  return list.customFields && std::ranges::count(list.customFields->Shown(view), position) > 0;
}

}  // namespace

CustNameFieldEditTag GetCustomNameFields() {
  CustNameFieldEditTag use;
  for (int position = 0; position < TOT_NAME_CUSTOM_FIELDS; ++position) {
    use.fields[position] = {.customer = Shows(GetNameListRef(), kCustomerView, position),
                            .vendor = Shows(GetNameListRef(), kVendorView, position)};
  }
  return use;
}

CustItemFieldDfnTag GetCustomItemFields() {
  CustItemFieldDfnTag use;
  for (int position = 0; position < TOT_ITEM_CUSTOM_FIELDS; ++position) {
    use.fields[position].inUse = Shows(GetItemListRef(), kItemView, position);
  }
  return use;
}
