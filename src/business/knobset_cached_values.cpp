#include "vxtools/business/knobset_cached_values.h"

#include <optional>

#include "vxtools/business/imports/knobset.h"

namespace {

bool ReadOnce(std::optional<bool>& cache, const char* parameter) {
  if (!cache) {
    cache = false;  // Knobset may ask us while it answers, and must not be asked again.
    cache = FeatureAccess::GetFeatureParamAsBool("UTM", parameter);
  }
  return *cache;
}

}  // namespace

bool KnobsetCachedValues::AllowTaxOnPurchases() {
  static std::optional<bool> cache;
  return ReadOnce(cache, "UTM_AllowTaxOnPurchases");
}

bool KnobsetCachedValues::UsingExtendedTaxModel() {
  static std::optional<bool> cache;
  return ReadOnce(cache, "UTM_ExtendedTaxModel");
}
