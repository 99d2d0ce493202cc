// Wagebase: an employee as payroll sees it.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/names.h"

class VXTOOLS_IMPORT CPayrollEmployee : public CName {
 public:
  // An owner draws no paycheck.
  static constexpr int16_t kOwner = 3;

  // Not valid for a name that is no employee.
  static CPayrollEmployee DownCast(const CName& name) {
    return CPayrollEmployee(name.GetType() == VxEnumerations::kEmployeeName ? name : CName());
  }

  int16_t GetEmployeeType() const { return Record().employeeType; }
  bool EmpTimeStatusUnknown() const { return Record().timeCardUse == kTimeCardsUnknown; }
  bool EmpUsesTimeCards() const { return Record().timeCardUse == kTimeCardsUsed; }

 private:
  explicit CPayrollEmployee(const CName& name) : CName(name) {}
};
