// An invoice, taxed line by line as its sales-tax codes say.
#include <fmt/core.h>

#include "chapters.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxtools/business/sales_tax_calc.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/values/money_text.h"

namespace {

// Stores one tax item and two codes, one pointing to that item and one exempt, then splits three
// typed prices into net and tax. SalesTaxCalc works from the net or from the gross amount, as each
// line says, and PrintRow shows the parts with their sum. The item must be stored before the code
// that keeps its record number.
constexpr char kCompanyFile[] = "Taxes.vxw";

std::string Text(const BalType& amount) {
  char text[kMoneyTextSize];
  return Money2StrNoCurrency_s(text, sizeof text, amount, {});
}

// Gross is not passed in but added up from the two parts, for the total row as well.
void PrintRow(std::string_view what, const BalType& net, const BalType& tax) {
  PrintLine(fmt::format("{:<28}{:>10}{:>10}{:>10}", what, Text(net), Text(tax), Text(BalAdd(net, tax))));
}

}  // namespace

void TaxInvoice() {
  PrintHeading("Sales tax at 7.3125 %");
  StartCompanyFile(kCompanyFile, kOpenExclusive);
  const CItem county = Host::AddElement<CItem>("County tax", [](ItemType& item) {
    item.type = ITEM_TAXCOMP;
    item.salesPrice = BalType::String2Qty("7.3125%");
  });
  const CSalesTaxCode taxed =
      Host::AddElement<CSalesTaxCode>("Tax", [&](auto& code) { code.salesTaxItem = county.GetRecNum(); });
  const CSalesTaxCode exempt =
      Host::AddElement<CSalesTaxCode>("Non", [](auto& code) { code.isExempt = true; });
  Require(taxed.IsValid() && exempt.IsValid(), "the sales-tax codes cannot be stored");

  const struct {
    const char* what;
    const char* price;
    // A reference, so both codes must outlive the table.
    const CSalesTaxCode& code;
    bool includesTax;
  } lines[] = {
      {"Oak planks", "1249.50", taxed, false},
      {"Varnish (tax included)", "59.99", taxed, true},
      {"Labour", "480.00", exempt, false},
  };

  const SalesTaxCalc& calc = *SalesTaxCalc::GetInstance();
  BalType totalNet, totalTax;
  PrintLine(fmt::format("{:>38}{:>10}{:>10}", "net", "tax", "gross"));
  for (const auto& [what, typed, code, includesTax] : lines) {
    const BalType price = BalType::String2Dollar(typed);
    // A price that includes tax is the gross amount, so both parts are taken out of it: 59.99 /
    // 1.073125 is about 55.90 net, leaving about 4.09 tax. Otherwise the price is the net itself,
    // and 1249.50 bears about 91.37.
    const BalType net =
        includesTax ? calc.NetAmtFromGrossAmt(price, code, /*isSale=*/true, kBalMoney) : price;
    const BalType tax = includesTax ? calc.TaxAmtFromGrossAmt(price, code, /*isSale=*/true, kBalMoney)
                                    : calc.TaxAmtFromNetAmt(price, code, /*isSale=*/true, kBalMoney);
    PrintRow(what, net, tax);
    // Totals add up the rows' own amounts; the tax is not worked out again from the total net.
    totalNet = BalAdd(totalNet, net);
    totalTax = BalAdd(totalTax, tax);
  }
  PrintRow("Total", totalNet, totalTax);
  Host::CloseCompanyFile();
}
