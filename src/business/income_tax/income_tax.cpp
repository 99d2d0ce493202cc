/*
 * Owns the income-tax module: one object holds the tax line table and the listeners for account,
 * menu and company-closing events. IncomeTaxInitMod creates it and IncomeTaxTermMod destroys it,
 * and outside that span GetTaxIDPtr returns null.
 */
#include "vxtools/business/income_tax/income_tax.h"

#include <memory>

#include "business/income_tax/tax_menus.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/records/imports/list_element.h"

namespace {

constexpr int kHomeCountry = 0;

class TaxIDEdListChanged final : CNotify<CNotifyDataEdListElementForUI> {
  void OnNotify(const CNotifyDataEdListElementForUI* change) override {
    if (change->message != kElementChanged && change->message != kElementAdded) return;
    if (!change->list || change->list->type != VxEnumerations::kAccountList) return;
    if (!GetTaxIDPtr()->IsSetUp()) return;

    // A notice without an element concerns the list as a whole. No entry is marked stale for it,
    // so whoever changes many accounts that way must mark them itself, but the table's change is
    // still announced.
    if (change->element) GetTaxIDPtr()->MarkTaxLineDirty(change->element->GetRecNum());
    CNotifyDataTaxLineTableChanged().NotifyAll();
  }
};

struct Module {
  TaxIDEdListChanged accountListener;
  TaxIDAddMenusHandler menuListener;
  CIncomeTaxSysClosedHandler closeListener;
  TaxIDList table;
};

constinit std::unique_ptr<Module> running;

}  // namespace

bool IncomeTaxInitMod() {
  running = std::make_unique<Module>();
  AddTaxMenuStateManager();
  return true;
}

void IncomeTaxTermMod() { running.reset(); }

TaxIDList* GetTaxIDPtr() { return running ? &running->table : nullptr; }

bool IsIncomeTaxOn() {
  const PrefsTag& preferences = PreferencesOrDefaults();
  return preferences.GetCountry() == kHomeCountry && preferences.GetIncomeTaxForm() != kNoIncomeTaxForm;
}
