/*
 * Prepares a record for a search, changing it in place. FillTCritBits turns the codes of list
 * criteria into bit strings, and SetupTCritForSearch puts the ends of ranges in order and fills in
 * missing ones. For cash-basis and 1099 lists the first date range is then moved to the cash-basis
 * fields, which has to come after the ordering.
 */
#include "vxtools/lists/criteria/criteria_search.h"

#include <utility>

#include "lists/criteria/list_slots.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/errors.h"
#include "vxtools/lists/criteria/account_groups.h"
#include "vxtools/records/imports/entrypanel.h"

namespace {

using namespace VxEnumerations;

// ---- Bit strings

void ReplaceBits(EdListCritTag& crit, VBitMapTag* bits, const Util::SourceContext& where = VX_HERE) {
  // Bits that are already there are reported. If the handler returns, they are freed and the
  // criterion takes over the new ones.
  if (crit.bits) ErrorHandler(kModuleCriteria, where, kCritAlreadyHasBits, 0, kAbortOperation, kShowError);
  Util::GetMemoryManager().Free(std::exchange(crit.bits, bits));
}

void ExpandEdListCritToBits(EdListCritTag& crit, EdListTypeType list) {
  if (crit.code == kCritAll || (crit.flags & kCritKeepCode) != 0) return;

  ReplaceBits(crit, EdListSingleToBitString(EdListTypeToList(list), crit.code));
  // Without a bit string the code stays, as it is then all that holds the restriction.
  if (crit.bits) crit.code = kCritAll;
}

void TCritSetupAccntBits(EdListCritTag& crit) {
  ExpandEdListCritToBits(crit, kAccountList);
  if (VBitMapTag* group = CreateAccntGroupBits(crit.kind)) {
    ReplaceBits(crit, group);
    // The group now lives in the bits. With the kind left in place, a second run would build them
    // again and report an error.
    crit.kind = 0;
  }
}

// ---- Ranges

// The ranges differ in what they take for a date that has been set.
bool HasMonth(DateType32 date) { return date.GetMonth() != 0; }
bool IsLegal(DateType32 date) { return LegalDate(date, false); }
bool IsNotNull(DateType32 date) { return !date.IsZero(); }

void OrderDates(DateType32& from, DateType32& to, bool (*isSet)(DateType32)) {
  // Without a from-date the range is left alone, even if it has a to-date. A lone from-date of May
  // 10 becomes May 10 to May 10, and May 10 to May 3 becomes May 3 to May 10.
  if (!isSet(from)) return;
  if (!isSet(to)) to = from;
  if (from > to) std::swap(from, to);
}

void OrderDateRanges(TCritType& crit) {
  OrderDates(crit.range1From, crit.range1To, HasMonth);
  OrderDates(crit.relativeFrom, crit.relativeTo, HasMonth);
  OrderDates(crit.range3From, crit.range3To, HasMonth);
  OrderDates(crit.range4From, crit.range4To, IsLegal);
  OrderDates(crit.range5From, crit.range5To, IsLegal);
  OrderDates(crit.range6From, crit.range6To, HasMonth);
  OrderDates(crit.range8From, crit.range8To, HasMonth);
  OrderDates(crit.hostRange1From, crit.hostRange1To, IsNotNull);
  OrderDates(crit.hostRange2From, crit.hostRange2To, IsNotNull);
}

void OrderDocNumbers(TCritType& crit) {
  const bool hasFrom = crit.docNumFrom[0] != '\0', hasTo = crit.docNumTo[0] != '\0';
  // A lone from-number becomes a range of one: "100" gives "100" to "100". A lone to-number of
  // "200" gives "0" to "200".
  if (hasFrom && !hasTo) Util::CopyText(crit.docNumTo, crit.docNumFrom);
  if (hasTo && !hasFrom) Util::CopyText(crit.docNumFrom, "0");
  if (DocCompare(crit.docNumFrom, crit.docNumTo) > 0) std::swap(crit.docNumFrom, crit.docNumTo);
}

void OrderNumbers(TCritType& crit) {
  // A to-number of 0 is left alone. From 80 to 20 becomes 20 to 80, and a lone to-number of 50
  // moves over, giving from 50 and to 0.
  if (crit.numberTo != 0 && (crit.numberFrom == 0 || crit.numberTo < crit.numberFrom)) {
    std::swap(crit.numberFrom, crit.numberTo);
  }
}

// What counts on a cash basis is the date of the payment, so the transactions themselves may be of any date.
void MoveRangeToCashBasis(TCritType& crit) {
  crit.flags1 |= kCritIsCashBasis;
  crit.cashBasisFrom = (crit.flags1 & kCritCashBasisFromLowDate) != 0 ? LowDate() : crit.range1From;
  // Only if neither end is set does the range run up to HighDate.
  crit.cashBasisTo = HasMonth(crit.cashBasisFrom) || HasMonth(crit.range1To) ? crit.range1To : HighDate();
  // The dates have been moved by now, so a second run on the same record would find none to move.
  crit.range1FromSaved = crit.range1From = crit.range1To = NullDate();
}

}  // namespace

void FillTCritBits(TCritType* crit) {
  for (const ListSlot& slot : kListSlots) {
    // Account slots take this path whatever their traits, because their kind can stand for a group
    // even when the code is kCritAll.
    if (slot.list == kAccountList) {
      TCritSetupAccntBits(crit->listCrit[slot.inRecord]);
    } else if (slot.Is(ListSlot::kExpanded)) {
      ExpandEdListCritToBits(crit->listCrit[slot.inRecord], slot.list);
    }
  }
}

void SetupTCritForSearch(TxListTag* list) {
  TCritType& crit = *list->crit;
  OrderDateRanges(crit);
  OrderDocNumbers(crit);
  OrderNumbers(crit);
  // The flag is set or cleared afresh, so one left from an earlier base date does not survive.
  crit.flags1 = IsLegal(crit.baseDate) ? crit.flags1 | kCritHasBaseDate : crit.flags1 & ~kCritHasBaseDate;
  crit.range1FromSaved = crit.range1From;
  if (IsTxListCashBasis(list) || IsTxList1099(list)) MoveRangeToCashBasis(crit);
}
