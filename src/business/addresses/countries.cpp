/*
 * Fetches a country's display name from the pick list resource, using the country type as the
 * entry number; without the list the name is empty.
 */
#include "vxtools/business/addresses/countries.h"

#include "vxbasekit/memory.h"
#include "vxtools/business/imports/panelkit_pick_lists.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/string_ids.h"

Util::TString CountryNameFromCountryType(VxEnumerations::CountryType country) {
  const Util::Block<PickListTag> list(PickListIDLoadResource(GetVXWinInstance(), kCountryPickList));
  char name[148] = "";
  if (list) PickListGetText(list.get(), country, name, sizeof name);
  return name;
}
