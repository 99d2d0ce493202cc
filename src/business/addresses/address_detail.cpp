#include "vxtools/business/addresses/address_detail.h"

#include <cstring>

#include "vxtools/core/imports/choicebox.h"

AddressDetailType& AddressDetailType::operator=(const AddressDetailType& other) {
  AddressFields::operator=(other);
  return *this;
}

void AddressDetailType::Clear() {
  AddressFields::operator=({});
  showDetails = PreferencesOrDefaults().GetShowAddressDetails();
  std::memset(inputBlock, 0, sizeof inputBlock);
  std::memset(composedBlock, 0, sizeof composedBlock);
}
