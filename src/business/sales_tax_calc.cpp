#include "vxtools/business/sales_tax_calc.h"

#include "vxbasekit/ops.h"
#include "vxtools/lists/imports/items.h"

namespace {

bool AppliesInProportion(const BalType& rate, const BalType& amount) {
  return rate.IsPercent() && !amount.IsEmpty() && !amount.IsPercent();
}

bool IsFlat(const BalType& rate) { return !rate.IsQuantity(); }

// a * b / c in `kind`, or `otherwise` for a kind that has no arithmetic.
BalType Scaled(const BalType& a, const BalType& b, const BalType& c, BalKind kind, const BalType& otherwise) {
  if (kind == kBalMoney) return BalScale(a, b, c);
  return kind == kBalQuantity ? QtyScale(a, b, c) : otherwise;
}

// Through a double an amount in error would come back as zero.
BalType Sum(const BalType& a, const BalType& b, BalKind kind) {
  if (a.IsError() || b.IsError()) return BalType::Error(kind);
  return Double2Bal(Bal2Double(a) + Bal2Double(b), kind);
}

BalType GrossOf(const BalType& net, const BalType& tax, BalKind kind) {
  return tax.IsEmpty() ? net : Sum(net, tax, kind);
}

BalType TaxBetween(const BalType& gross, const BalType& net, BalKind kind) {
  return net.IsEmpty() ? BalType::Empty(kind) : Sum(gross, BalNegate(net), kind);
}

bool HasRate(const CItem& taxItem, const Util::SourceContext& where = VX_HERE) {
  return taxItem.IsValid() &&
         Util::Ops::Verify(taxItem.GetType() == ITEM_TAXCOMP || taxItem.GetType() == ITEM_TAXGROUP,
                           "taxItem.GetType()==ITEM_TAXCOMP || taxItem.GetType()==ITEM_TAXGROUP", where);
}

// Not valid when the code taxes nothing.
CItem TaxItemOf(const CSalesTaxCode& code, bool isSale) {
  if (!code.IsValid() || !code.GetIsTaxable()) return CItem();
  return isSale ? code.GetSalesTaxItem() : code.GetPurchaseTaxItem();
}

bool IsA(ItemTypeType type, const CItem& item) { return item.IsValid() && item.GetType() == type; }

// Adds up `shareAt(rate)`, a share of `amount`, for each combined member of a group.
template <class Share>
BalType SumOfCombinedShares(const BalType& amount, const CItem& group, Share shareAt) {
  if (amount.IsError() || group.GetSalesPrice().IsError()) return BalType::Error();
  if (group.GetSalesPrice().IsZero()) return Double2Bal(0.0, kBalMoney);

  double sum = 0.0;
  for (int16_t index = 0; index < group.GetSubCount(); ++index) {
    const CItem member = group.GetSubItem(index);
    if (!SalesTaxCalc::GetInstance()->IsTaxCombined(member)) continue;
    if (member.GetSalesPrice().IsError()) return BalType::Error();
    sum += shareAt(member.GetSalesPrice());
  }
  return Double2Bal(sum, kBalMoney);
}

}  // namespace

SalesTaxCalc* SalesTaxCalc::GetInstance() {
  static SalesTaxCalc instance;
  return &instance;
}

BalType SalesTaxCalc::TaxAmtFromNetAmt(const BalType& net, const BalType& rate, BalKind kind) const {
  if (rate.IsError()) return BalType::Error(kind);
  const BalType noTax = BalType::Empty(kind);
  if (AppliesInProportion(rate, net)) return Scaled(net, rate, BalType_ONE_QUANTITY(), kind, noTax);
  return IsFlat(rate) ? rate : noTax;
}

BalType SalesTaxCalc::TaxAmtFromNetAmt(const BalType& net, const CItem& taxItem, BalKind kind) const {
  return HasRate(taxItem) ? TaxAmtFromNetAmt(net, taxItem.GetSalesPrice(), kind) : BalType::Empty(kind);
}

BalType SalesTaxCalc::TaxAmtFromNetAmt(const BalType& net, const CSalesTaxCode& code, bool isSale,
                                       BalKind kind) const {
  return TaxAmtFromNetAmt(net, TaxItemOf(code, isSale), kind);
}

BalType SalesTaxCalc::NetAmtFromGrossAmt(const BalType& gross, const BalType& rate, BalKind kind) const {
  if (rate.IsError()) return BalType::Error(kind);
  if (!AppliesInProportion(rate, gross)) return IsFlat(rate) ? BalSubtract(gross, rate) : gross;

  // BalAdd keeps every digit: with 7.3125 % the divisor is the percent 107.3125.
  const BalType divisor = BalAdd(rate, BalType_ONE_QUANTITY());
  if (divisor.IsError()) return BalType::Error(kind);
  return divisor.IsZero() ? gross : Scaled(gross, BalType_ONE_QUANTITY(), divisor, kind, gross);
}

BalType SalesTaxCalc::NetAmtFromGrossAmt(const BalType& gross, const CItem& taxItem, BalKind kind) const {
  return HasRate(taxItem) ? NetAmtFromGrossAmt(gross, taxItem.GetSalesPrice(), kind) : gross;
}

BalType SalesTaxCalc::NetAmtFromGrossAmt(const BalType& gross, const CSalesTaxCode& code, bool isSale,
                                         BalKind kind) const {
  return NetAmtFromGrossAmt(gross, TaxItemOf(code, isSale), kind);
}

BalType SalesTaxCalc::GrossAmtFromNetAmt(const BalType& net, const BalType& rate, BalKind kind) const {
  return GrossOf(net, TaxAmtFromNetAmt(net, rate, kind), kind);
}

BalType SalesTaxCalc::GrossAmtFromNetAmt(const BalType& net, const CItem& taxItem, BalKind kind) const {
  return GrossOf(net, TaxAmtFromNetAmt(net, taxItem, kind), kind);
}

BalType SalesTaxCalc::GrossAmtFromNetAmt(const BalType& net, const CSalesTaxCode& code, bool isSale,
                                         BalKind kind) const {
  return GrossAmtFromNetAmt(net, TaxItemOf(code, isSale), kind);
}

BalType SalesTaxCalc::TaxAmtFromGrossAmt(const BalType& gross, const BalType& rate, BalKind kind) const {
  return TaxBetween(gross, NetAmtFromGrossAmt(gross, rate, kind), kind);
}

BalType SalesTaxCalc::TaxAmtFromGrossAmt(const BalType& gross, const CItem& taxItem, BalKind kind) const {
  return TaxBetween(gross, NetAmtFromGrossAmt(gross, taxItem, kind), kind);
}

BalType SalesTaxCalc::TaxAmtFromGrossAmt(const BalType& gross, const CSalesTaxCode& code, bool isSale,
                                         BalKind kind) const {
  return TaxAmtFromGrossAmt(gross, TaxItemOf(code, isSale), kind);
}

BalType SalesTaxCalc::GetTaxOnTaxRate(const BalType& firstRateBal, const BalType& secondRateBal) const {
  if (!VX_VERIFY(firstRateBal.IsPercent() && secondRateBal.IsPercent())) return BalType::Empty(kBalQuantity);

  const double percent = Bal2Double(secondRateBal) * (Bal2Double(firstRateBal) + 1.0) * 100.0;
  const bool inError = firstRateBal.IsError() || secondRateBal.IsError();
  BalType rate = inError ? BalType::Error(kBalQuantity) : Double2Bal(percent, kBalQuantity);
  rate.SetPercent(true);
  return rate;
}

bool SalesTaxCalc::IsTaxCombined(const CItem& taxItem) const {
  const CName agency = taxItem.GetTaxAgency();
  return !(taxItem.GetIsUsedOnPurchTrans() ? agency.Record().reportsPurchaseTaxApart
                                           : agency.Record().reportsSalesTaxApart);
}

BalType SalesTaxCalc::GetPartialTaxAmtFromNetAmt(const BalType& net, const CItem& taxItem) const {
  if (IsA(ITEM_TAXGROUP, taxItem)) {
    return SumOfCombinedShares(net, taxItem, [&](const BalType& rate) {
      return IsFlat(rate) && !rate.IsPercent() ? Bal2Double(rate) : Bal2Double(rate) * Bal2Double(net);
    });
  }
  const bool combined = IsA(ITEM_TAXCOMP, taxItem) && IsTaxCombined(taxItem);
  return combined ? TaxAmtFromNetAmt(net, taxItem, kBalMoney) : BalType::Empty();
}

BalType SalesTaxCalc::GetPartialTaxAmtFromTaxAmt(const BalType& tax, const CItem& taxItem) const {
  if (IsA(ITEM_TAXGROUP, taxItem)) {
    return SumOfCombinedShares(tax, taxItem, [&](const BalType& rate) {
      return Bal2Double(rate) / Bal2Double(taxItem.GetSalesPrice()) * Bal2Double(tax);
    });
  }
  return IsA(ITEM_TAXCOMP, taxItem) && IsTaxCombined(taxItem) ? tax : BalType::Empty();
}
