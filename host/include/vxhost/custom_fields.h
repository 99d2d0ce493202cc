// The reference host's part in custom fields. It loads the definitions when a company file is opened, forgets
// them when it is closed, and keeps the lists' in-use rows in step.
//
//   const int16_t region = Host::DefineNameField({.label = "Region", .forCustomers = true});
//   acme.SetCustFieldData(region, "North");
#pragma once

#include <cstdint>
#include <vector>

#include "vxhost/export.h"
#include "vxtools/lists/custom_fields/custom_field_defs.h"

namespace Host {

// Add a field as the label editor would, and answer its position in its list. -1 when the label is empty or
// taken, when there is no room, and when the field cannot be stored.
VXHOST_API int16_t DefineNameField(const CustNameFieldElementTag& field);
VXHOST_API int16_t DefineItemField(const CustItemFieldElementTag& field);

// Takes over what other users have changed, and tells this process's listeners. Answers whether there was
// anything.
VXHOST_API bool RefreshCustomFields();

// The formats that a field can have, for the application to add to.
VXHOST_API std::vector<CFFormatModel>& CustomFieldFormats();

}  // namespace Host
