// Entrybase's editable form of the criteria, and its transaction lists.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxbasekit/block_object.h"
#include "vxtools/export.h"
#include "vxtools/lists/criteria/criteria_fields.h"
#include "vxtools/lists/imports/list_criteria.h"
#include "vxtools/records/imports/entrybase_views.h"
#include "vxtools/values/date_crit.h"

class AuxReportData;
struct TCritType;

// The indexes of a form's `listCrit`. Up to kVendorTypes they differ from a record's.
namespace CritEditSlot {
enum Index : int {
  kAccounts = 0,
  kSourceAccounts = 1,
  kNames = 2,
  kClasses = 3,
  kItems = 4,
  kShipMethods = 5,
  kTerms = 6,
  kPayMethods = 7,
  kSalesReps = 8,
  kPayrollItems = 9,
  kCustomerTypes = 10,
  kVendorTypes = 11,
  kJobTypes = 12,
  kCustomStyles = 13,
  kSalesTaxCodes = 14,
  kItems2 = 15,
  kNames2 = 16,
  kWorkersCompCodes = 17,
  kNames3 = 18,
  kNames4 = 19,
  kNames5 = 20,
  kNames6 = 21,
  kCurrencies = 22,
  kSites = 23,
  kNames7 = 24,
};
}  // namespace CritEditSlot

// The dates that a relative criterion selects, from the day that lies `relativeDays` before the base date.
enum RelativeMode : uint8_t {
  kOnRelativeDay = 0,
  kSinceRelativeDay = 1,
  kUntilRelativeDay = 2,
  kByRelativeCrit = 3,  // The dates of `relativeCrit`: a period around today, or a range of its own.
};

// The plain values of a form.
struct CritEditValues : CritExactFields, CritLooseFields {
  bool operator==(const CritEditValues&) const = delete;

  DateCritTag range1, range3, range4, range5, range6, range7, range8;

  uint8_t relativeMode = kByRelativeCrit;
  int16_t relativeDays = 0;
  DateCritTag relativeCrit;
  DateType32 baseDate;      // Today, unless it is a legal date.
  uint8_t useBaseDate = 0;  // Whether the record gets it too.

  // A choice from 1 to 4, or with 4 added its variant.
  uint8_t selectorCode = 0;
  int8_t signedOpt = 0;

  // These go into the record's `flags1`.
  uint8_t nothingMatches = 0;
  uint8_t flagBits7To8 = kFlagBits7To8Any;
  uint8_t flagBits15To16 = 0, flagBits24To25 = 0;
  uint8_t flagBit2 = 0, flagBit5 = 0, flagBit9 = 0, flagBit14 = 0, flagBit17 = 0, flagBit19 = 0,
          flagBit20 = 0;
  uint8_t flagBit21 = 0, flagBit22 = 0, flagBit23 = 0, flagBit28 = 0, flagBit29 = 0, flagBit30 = 0;
};

// Make, copy and delete a form through criteria_editing.h: by itself it frees none of what it owns.
class VXTOOLS_IMPORT TCritEditTag : public CritEditValues, public Util::BlockObject {
 public:
  TCritEditTag() = default;
  TCritEditTag(const TCritEditTag&) = delete;
  TCritEditTag& operator=(const TCritEditTag&) = delete;

  const TViewBitset& GetView() const { return m_view; }
  void SetView(const TViewBitset& views) { m_view = views; }

  EdListCritTag listCrit[kListCritSlots];  // By CritEditSlot.
  AuxReportData* auxReportData = nullptr;  // Owned, and from `new`, as is the next.
  CritTextVector* textVector = nullptr;
  uint32_t editLong1 = 0;

 private:
  TViewBitset m_view;
};

// Remembers for which report or list a form is being edited.
class VXTOOLS_IMPORT CTCritEditHelper {
 public:
  static void SetContext(const TCritEditTag* form, std::string_view context);
  // Empty for a form that has none.
  static Util::TString GetContext(const TCritEditTag* form);
  static void RemoveContext(const TCritEditTag* form);
};

// A list of the transactions that some criteria select.
struct TxListTag {
  enum Basis { kAccrual, kCash, kForm1099 };

  TCritType* crit = nullptr;  // Not owned.
  Basis basis = kAccrual;
};

inline bool IsTxListCashBasis(const TxListTag* list) { return list->basis == TxListTag::kCash; }
inline bool IsTxList1099(const TxListTag* list) { return list->basis == TxListTag::kForm1099; }
