// Knobset: the parameters by which the editions for different countries differ.
#pragma once

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// Empty when the parameter has no value.
VXTOOLS_IMPORT Util::TString LookupValue(const char* parameter);

class VXTOOLS_IMPORT FeatureAccess {
 public:
  // False when the parameter has no value.
  static bool GetFeatureParamAsBool(const char* feature, const char* parameter);
};
