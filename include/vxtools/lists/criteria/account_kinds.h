// The kinds of account that a criterion can ask for, numbered as the user is offered them.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/lists/imports/accounts.h"

namespace VxEnumerations {

// Only those are named whose accounts are worked out one by one, and not told by their type.
enum AccntCritTypeType : int32_t {
  kAccntCritCashFlow = 29,
  kAccntCritPayroll = 34,
  kAccntCritBankAndUndeposited = 35,
  kAccntCritPayableAndSalesTax = 36,
};

}  // namespace VxEnumerations

inline constexpr int32_t kAccntCritTypeCount = 37;

// The account type, or group of types, of a kind. An unknown kind is reported as error 153 and gives type 0.
VXTOOLS_API VxEnumerations::AccntTypeType AccntCritTypeToAccntType(VxEnumerations::AccntCritTypeType kind);
