// The test by which criteria and filters select amounts.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"

enum AmountMode : int16_t {
  kAmountEqual = 0,
  kAmountAtMost = 1,
  kAmountAtLeast = 2,
  kAmountAny = 3,   // And so is every value not listed.
  kAmountUpTo = 4,  // Tests as kAmountAtMost does.
};

// Compares the two amounts without their signs, so that "at least 100" finds payments and deposits alike. A
// reference of zero asks for the sign instead: "at most 0" is zero or below, "at least 0" zero or above.
VXTOOLS_API bool CheckAmount(BalType amount, int16_t mode, BalType reference);
