// The two commands that the menus offer only while income-tax lines are on.
#pragma once

#include "vxtools/business/imports/viewkit_menus.h"
#include "vxtools/core/imports/runframe.h"

// Puts them into the main menu once that is built.
class TaxIDAddMenusHandler final : CNotify<CNotifyDataMenus> {
  void OnNotify(const CNotifyDataMenus* menus) override;
};

// Takes them out again when the company file is closed.
class CIncomeTaxSysClosedHandler final : CNotify<CNotifyDataSystemClosed> {
  void OnNotify(const CNotifyDataSystemClosed*) override;
};

// From now on the account list's own menu is kept up to date too.
void AddTaxMenuStateManager();
