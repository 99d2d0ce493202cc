// TCritType: the criteria by which a transaction list or a report selects its transactions.
//
// A record comes from an editable form (criteria_editing.h), or is made by GetTCrit and filled in field by
// field. Before a search it goes through FillTCritBits and SetupTCritForSearch (criteria_search.h). It lives
// only in memory, and is freed with `delete`.
#pragma once

#include <cstdint>
#include <set>

#include "vxbasekit/block_object.h"
#include "vxtools/export.h"
#include "vxtools/lists/criteria/criteria_fields.h"
#include "vxtools/lists/imports/list_criteria.h"
#include "vxtools/records/imports/entrybase_views.h"

class CFilterBag;
struct SetTag;

// The indexes of a record's `listCrit`. From kNames2 on, what the names stand for is up to the application.
namespace CritSlot {
enum Index : int {
  kAccounts = 0,
  kSourceAccounts = 1,
  kItems = 2,
  kNames = 3,
  kClasses = 4,
  kTerms = 5,
  kPayMethods = 6,
  kSalesReps = 7,
  kShipMethods = 8,
  kCustomerTypes = 9,
  kVendorTypes = 10,
  kPayrollItems = 11,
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
}  // namespace CritSlot

// Bits of `flags1`. Most of the others come from the form's fields that are named after them.
inline constexpr uint32_t kCritIsCashBasis = 1u << 3;
inline constexpr uint32_t kCritHasBaseDate = 1u << 4;
inline constexpr uint32_t kCritNothingMatches = 1u << 6;
inline constexpr uint32_t kCritCashBasisFromLowDate = 1u << 30;

// A bit of `flags2`: the company tracks serial or lot numbers.
inline constexpr uint32_t kCritTracksSerialsOrLots = 1u << 6;

// Entries of `needs`, by which a record tells the search what it must read.
inline constexpr int kNeedsForNames3And4[] = {5, 14};
inline constexpr int kNeedSelector = 38;
inline constexpr int kNeedSelectorText = 39;

// The fields that only the record has, and by which records are compared exactly.
struct CritSearchFields {
  bool operator==(const CritSearchFields&) const = default;

  // A null date is no bound. Range 1 is the main one.
  DateType32 range1From, range1To, range1FromSaved;
  DateType32 relativeFrom, relativeTo, baseDate;
  DateType32 range3From, range3To, range4From, range4To, range5From, range5To;
  DateType32 range6From, range6To, range7From, range7To, range8From, range8To;
  DateType32 hostRange1From, hostRange1To, hostRange2From, hostRange2To;
  DateType32 cashBasisFrom, cashBasisTo;

  uint32_t flags1 = kFlagBits7To8Any << 7;
  uint32_t flags2 = 0;
  uint8_t selectorCode = 0;
  uint8_t needs[252] = {};
  uint8_t block2[252] = {};

  uint8_t opt1 = 0, opt4 = 0, opt5 = 0, opt6 = 1, opt7 = 0, opt8 = 0, opt11 = 0, opt24 = 1;
  uint32_t long1 = 0, long2 = 0, long3 = 0, long4 = 0, long5 = 0, long6 = 0, long8 = 0;
  int32_t long7 = 0;

  // The application's own. Its bits are not the record's: copies share them, and their address is compared.
  EdListCritTag extraCrit;
};

// What a record owns. None of it counts when records are compared.
struct CritOwnedParts {
  EdListCritTag listCrit[kListCritSlots];  // By CritSlot.
  SetTag* numberSet = nullptr;
  CritTextVector* textVector = nullptr;  // From `new`.

  // A copy of the record has neither.
  CFilterBag* filterBag = nullptr;  // From `new`.
  void* extraBlock = nullptr;       // From the memory manager.
};

// All that an assignment copies.
struct CritValues : CritExactFields, CritLooseFields, CritSearchFields {
  bool operator==(const CritValues&) const = delete;

  TViewBitset view;
  TViewBitset exclusionView;
  TViewBitset exclusionViewWithZeroAmount;

  uint32_t long10 = 0;
  uint8_t opt29 = 0;
};

struct VXTOOLS_API TCritType : CritValues, CritOwnedParts, Util::BlockObject {
  // Selects everything.
  TCritType();
  // A copy has its own bit strings, number set and texts.
  TCritType(const TCritType& other);
  // The same, except that this record keeps its `valueSet` and `long11`. What it owned is freed.
  TCritType& operator=(const TCritType& other);
  ~TCritType();

  // By the three views, the exact and the search fields, and the amounts, where empty differs from zero.
  // Beware that the list criteria take no part.
  bool operator==(const TCritType& other) const;

  const TViewBitset& GetView() const { return view; }
  void SetView(const TViewBitset& views) { view = views; }
  const TViewBitset& GetExclusionView() const { return exclusionView; }
  void SetExclusionView(const TViewBitset& views) { exclusionView = views; }
  const TViewBitset& GetExclusionViewWithZeroAmount() const { return exclusionViewWithZeroAmount; }
  void SetExclusionViewWithZeroAmount(const TViewBitset& views) { exclusionViewWithZeroAmount = views; }

  void SetPaid(char status) { paid = status; }

  std::set<int32_t> valueSet;
  uint32_t long11 = 0;
};

// A new record. Without memory the user is warned, and the answer is null.
VXTOOLS_API TCritType* GetTCrit();

// Makes a record new again, apart from its `valueSet`. It frees nothing: whatever the record owned is from
// then on the caller's, who must have taken the pointers.
VXTOOLS_API void DefaultTCrit(TCritType* crit);
