// Rostra's list of names: customers and their jobs, vendors, employees and others.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/records/imports/list_element.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/time_type.h"

namespace VxEnumerations {

enum NameTypeType : int32_t {
  kCustomerName = 0,
  kVendorName = 1,
  kEmployeeName = 2,
  kOtherName = 3,

  // Groups of types.
  kAnyName = 4,
  kPayeeNames = 5,       // All but the customers.
  kTimeWorkerNames = 7,  // Those who can have time cards: the same.
  kTaxAgencyNames = 9,   // Those who can be tax agencies: the vendors.
};

}  // namespace VxEnumerations

// Whether the two are the same, or one is a group that holds the other.
VXTOOLS_IMPORT bool DoNameTypesMatch(int32_t a, int32_t b);

// Whether an employee's paychecks are made from time cards.
enum TimeCardUse : int8_t { kTimeCardsUnknown = 0, kTimeCardsUsed = 1, kTimeCardsNotUsed = 2 };

// The memory record of a name.
struct NameType : EdListRecord {
  VxEnumerations::NameTypeType GetType() const { return static_cast<VxEnumerations::NameTypeType>(type); }

  BalType balance;
  DateType32 since;
  int32_t currency = 0;  // 0 is the home currency.
  int32_t terms = 0;

  // Vendors.
  bool isTaxAgency = false;
  bool reportsSalesTaxApart = false;  // The agency's taxes are not combined with others.
  bool reportsPurchaseTaxApart = false;

  // Employees.
  int16_t employeeType = 0;
  TimeCardUse timeCardUse = kTimeCardsUnknown;
  TimeType hoursPerWeek;
};

class VXTOOLS_IMPORT CName : public EdListElement<VxEnumerations::kNameList, NameType> {
 public:
  using EdListElement::EdListElement;

  VxEnumerations::NameTypeType GetType() const { return Record().GetType(); }
  // 1 to 3 for customers, vendors and employees.
  int16_t GetView() const { return static_cast<int16_t>(GetType() + 1); }
  bool GetIsTaxAgency() const { return Record().isTaxAgency; }
};

inline EdListTag* GetNameListPtr() { return EdListTypeToList(VxEnumerations::kNameList); }
inline EdListTag& GetNameListRef() { return *GetNameListPtr(); }
