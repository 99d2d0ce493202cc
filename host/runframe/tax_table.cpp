// What the table of tax lines cannot find out for itself.
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/lists/imports/list_changes.h"

namespace {

// The next company may file another form, and numbers its accounts from 1 again.
class TaxTableCloser final : CNotify<CNotifyDataSystemClosed> {
  void OnNotify(const CNotifyDataSystemClosed*) override {
    if (TaxIDList* table = GetTaxIDPtr()) table->Close();
  }
};

// The income-tax module forgets only an account that is named. This listener is older than the module's, so
// the table is right by the time that the module says it has changed.
class UnnamedAccountsWatcher final : CNotify<CNotifyDataEdListElementForUI> {
  void OnNotify(const CNotifyDataEdListElementForUI* change) override {
    if (change->element || !change->list || change->list->type != VxEnumerations::kAccountList) return;
    if (TaxIDList* table = GetTaxIDPtr()) table->MarkAllTaxLinesDirty();
  }
};

TaxTableCloser closer;
UnnamedAccountsWatcher watcher;

}  // namespace
