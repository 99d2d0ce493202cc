#include "vxtools/business/addresses/countries.h"

#include "vxbasekit/memory.h"
#include "vxtools/business/imports/panelkit_pick_lists.h"
#include "vxtools/core/imports/hostshell.h"

Util::TString CountryNameFromCountryType(VxEnumerations::CountryType country) {
  constexpr int16_t kCountryPickList = 1556;
  const Util::Block<PickListTag> list(PickListIDLoadResource(GetVXWinInstance(), kCountryPickList));
  char name[148] = "";
  if (list) PickListGetText(list.get(), country, name, sizeof name);
  return name;
}
