// The self-test of the money rounding rule, which can be run inside the product.
#pragma once

#include "vxtools/export.h"

class VXTOOLS_API RounderTester {
 public:
  // Checks BalTypeRounder's setters, then its rounding, then its overflow, and stops after the first of these
  // groups that fails. Every deviation goes to the event log. True when there was none.
  static bool RunTest();
};
