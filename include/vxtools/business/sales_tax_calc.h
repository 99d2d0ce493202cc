// Converts between the three amounts of a taxed line: net (before tax), gross (tax included) and tax.
//
// Rates: a percent applies in proportion, and to no amount that is empty or itself a percent. A rate in money
// is a flat tax. Any other rate taxes nothing; nor does an item or code that is not valid, a code that is not
// taxable, or an item that is no tax item or tax group, which also fails a check.
//
// Rounding: the tax on a net amount and the net inside a gross amount are rounded once, to the places of
// `kind`. The other two are the sum and the difference, so net and tax always add up to gross. A kind that is
// neither money nor quantity applies no percent.
//
// Errors: a rate in error, and whatever is worked out from an amount in error, give BalType::Error.
#pragma once

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"

class CItem;
class CSalesTaxCode;

class VXTOOLS_API SalesTaxCalc {
 public:
  // Never null.
  static SalesTaxCalc* GetInstance();

  // Each conversion takes a rate, a tax item or group with its rate, or a code with its item for sales
  // (`isSale`) or for purchases.

  // Empty when nothing is taxed. A flat tax is answered as it stands.
  BalType TaxAmtFromNetAmt(const BalType& net, const BalType& rate, BalKind kind) const;
  BalType TaxAmtFromNetAmt(const BalType& net, const CItem& taxItem, BalKind kind) const;
  BalType TaxAmtFromNetAmt(const BalType& net, const CSalesTaxCode& code, bool isSale, BalKind kind) const;

  // `gross` itself when nothing is taxed, and at a rate of -100 %.
  BalType NetAmtFromGrossAmt(const BalType& gross, const BalType& rate, BalKind kind) const;
  BalType NetAmtFromGrossAmt(const BalType& gross, const CItem& taxItem, BalKind kind) const;
  BalType NetAmtFromGrossAmt(const BalType& gross, const CSalesTaxCode& code, bool isSale,
                             BalKind kind) const;

  // `net` itself when nothing is taxed.
  BalType GrossAmtFromNetAmt(const BalType& net, const BalType& rate, BalKind kind) const;
  BalType GrossAmtFromNetAmt(const BalType& net, const CItem& taxItem, BalKind kind) const;
  BalType GrossAmtFromNetAmt(const BalType& net, const CSalesTaxCode& code, bool isSale, BalKind kind) const;

  // Zero when nothing is taxed, and empty when the net amount is.
  BalType TaxAmtFromGrossAmt(const BalType& gross, const BalType& rate, BalKind kind) const;
  BalType TaxAmtFromGrossAmt(const BalType& gross, const CItem& taxItem, BalKind kind) const;
  BalType TaxAmtFromGrossAmt(const BalType& gross, const CSalesTaxCode& code, bool isSale,
                             BalKind kind) const;

  // What the second rate comes to when it is charged on top of the first: 8 % on top of 5 % is 8.4 %. Unless
  // both are percents, a check fails and the answer is an empty quantity.
  BalType GetTaxOnTaxRate(const BalType& firstRateBal, const BalType& secondRateBal) const;

  // True unless the item's agency has its taxes reported apart: those on purchases if the item is used on
  // purchases, and else those on sales.
  bool IsTaxCombined(const CItem& taxItem) const;

  // The part of the tax, in money, that is combined. For a tax item that is all of it or an empty amount. For
  // a group it is the sum over the combined members, rounded once, and zero if the group's own rate is; a tax
  // amount is shared out among them by their rates. Any other item gives an empty amount.
  BalType GetPartialTaxAmtFromNetAmt(const BalType& net, const CItem& taxItem) const;
  BalType GetPartialTaxAmtFromTaxAmt(const BalType& tax, const CItem& taxItem) const;

 private:
  SalesTaxCalc() = default;
};
