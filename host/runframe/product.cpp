/*
 * Finds an add-on of the active edition by its number and copies one of its texts to the caller,
 * or clears the stored version history.
 */
#include <map>

#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxhost/company_settings.h"
#include "vxhost/edition.h"
#include "vxtools/app/imports/runframe_product.h"

namespace {

void CopyDetail(int16_t addOn, std::string Host::AddOn::*detail, char* out) {
  const auto& addOns = Host::ActiveEdition().addOns;
  const auto found = addOns.find(addOn);
  // An add-on that the edition lacks gives an empty text, not an error.
  Util::CopyText(out, kProductTextSize, found == addOns.end() ? "" : found->second.*detail);
}

}  // namespace

void AddOnListGetVersionStr(int16_t addOn, char* out) { CopyDetail(addOn, &Host::AddOn::version, out); }

void AddOnListGetReleaseStr(int16_t addOn, char* out) { CopyDetail(addOn, &Host::AddOn::release, out); }

void ClearVersionHistory() { VX_VERIFY(Host::ClearSettings(Host::SettingsTopic::kVersionHistory)); }
