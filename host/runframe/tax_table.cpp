// The next company may file another form, and numbers its accounts from 1 again.
#include "vxtools/business/income_tax/income_tax.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/runframe.h"

namespace {

class TaxTableCloser final : CNotify<CNotifyDataSystemClosed> {
  void OnNotify(const CNotifyDataSystemClosed*) override {
    if (TaxIDList* table = GetTaxIDPtr()) table->Close();
  }
};

TaxTableCloser closer;

}  // namespace
