// Rostra's lists whose elements hold little or nothing beyond what every element has.
#pragma once

#include <cstdint>

#include "vxtools/records/imports/list_element.h"
#include "vxtools/values/date_type.h"

using CBillingRateLevel = EdListElement<VxEnumerations::kBillingRateLevelList>;
using CCPayItem = EdListElement<VxEnumerations::kPayrollItemList>;
using CClass = EdListElement<VxEnumerations::kClassList>;
using CCustType = EdListElement<VxEnumerations::kCustomerTypeList>;
using CExchangeRateHistory = EdListElement<VxEnumerations::kExchangeRateList>;
using CJobType = EdListElement<VxEnumerations::kJobTypeList>;
using CListReview = EdListElement<VxEnumerations::kListReviewList>;
using CMemo = EdListElement<VxEnumerations::kMemoList>;
using CSalesRep = EdListElement<VxEnumerations::kSalesRepList>;
using CShip = EdListElement<VxEnumerations::kShipMethodList>;
using CSite = EdListElement<VxEnumerations::kSiteList>;
using CTerm = EdListElement<VxEnumerations::kTermList>;
using CUnit = EdListElement<VxEnumerations::kUnitList>;
using CVehicle = EdListElement<VxEnumerations::kVehicleList>;
using CVendorType = EdListElement<VxEnumerations::kVendorTypeList>;
using CWorkersCompCode = EdListElement<VxEnumerations::kWorkersCompCodeList>;

struct CurrencyType : EdListRecord {
  Util::TString code;  // Three letters.
  float exchangeRate = 0;
};

class VXTOOLS_IMPORT CCurrency : public EdListElement<VxEnumerations::kCurrencyList, CurrencyType> {
 public:
  using EdListElement::EdListElement;

  const char* GetCode() const { return Record().code.c_str(); }
};

enum PayMethType : int32_t {
  kPayByCash = 0,
  kPayByCheck = 1,
  kPayByAmericanExpress = 2,
  kPayByDiscover = 3,
  kPayByMasterCard = 4,
  kPayByVisa = 5,
  kPayByDebitCard = 6,
  kPayByOtherCreditCard = 7,
  kPayByGiftCard = 8,
  kPayByOtherMeans = 9,
};

class VXTOOLS_IMPORT CPayMeth : public EdListElement<VxEnumerations::kPayMethodList> {
 public:
  using EdListElement::EdListElement;

  int32_t GetType() const { return GetTypeCode(); }
};

// Price levels and price rules. One of type 0 is a percentage, and so holds in every currency.
struct PricingType : EdListRecord {
  int32_t currency = 0;
};

template <VxEnumerations::EdListTypeType List>
class VXTOOLS_IMPORT PricingElement : public EdListElement<List, PricingType> {
 public:
  using EdListElement<List, PricingType>::EdListElement;

  int32_t GetType() const { return this->GetTypeCode(); }
  int32_t GetCurrencyId() const { return this->Record().currency; }
};

using CPriceLevel = PricingElement<VxEnumerations::kPriceLevelList>;
using CPriceRule = PricingElement<VxEnumerations::kPriceRuleList>;

struct ToDoType : EdListRecord {
  bool done = false;
  uint32_t dueTime = 0;  // A date-and-time value, or 0.
};

using CToDo = EdListElement<VxEnumerations::kToDoList, ToDoType>;

struct PayScheduleType : EdListRecord {
  DateType32 nextPayDate;
};

using CPaySchedule = EdListElement<VxEnumerations::kPayScheduleList, PayScheduleType>;

// A memorized report, or a group of them.
struct MemRptType : EdListRecord {
  bool isGroup = false;
};

class VXTOOLS_IMPORT CMemRpt : public EdListElement<VxEnumerations::kMemorizedReportList, MemRptType> {
 public:
  using EdListElement::EdListElement;

  bool GetIsGroup() const { return Record().isGroup; }
};

inline EdListTag* GetCTypeListPtr() { return EdListTypeToList(VxEnumerations::kCustomerTypeList); }
inline EdListTag* GetCurrencyListPtr() { return EdListTypeToList(VxEnumerations::kCurrencyList); }
inline EdListTag* GetPayItemListPtr() { return EdListTypeToList(VxEnumerations::kPayrollItemList); }
inline EdListTag* GetPayMethListPtr() { return EdListTypeToList(VxEnumerations::kPayMethodList); }
inline EdListTag* GetProjListPtr() { return EdListTypeToList(VxEnumerations::kClassList); }
inline EdListTag* GetSalesRepListPtr() { return EdListTypeToList(VxEnumerations::kSalesRepList); }
inline EdListTag* GetShipListPtr() { return EdListTypeToList(VxEnumerations::kShipMethodList); }
inline EdListTag* GetSiteListPtr() { return EdListTypeToList(VxEnumerations::kSiteList); }
inline EdListTag* GetTermListPtr() { return EdListTypeToList(VxEnumerations::kTermList); }
inline EdListTag* GetVTypeListPtr() { return EdListTypeToList(VxEnumerations::kVendorTypeList); }
