// The two switches of the sales-tax model. Each is asked of Knobset once and kept for the life of the
// process; a call made while that question is still being answered gets false. For the user-interface thread.
#pragma once

#include "vxtools/export.h"

class VXTOOLS_API KnobsetCachedValues {
 public:
  // The parameters "UTM_AllowTaxOnPurchases" and "UTM_ExtendedTaxModel" of the feature "UTM".
  static bool AllowTaxOnPurchases();
  static bool UsingExtendedTaxModel();
};
