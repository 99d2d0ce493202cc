// The parameters live in the configuration-value store: those of a feature in the section of its name, and
// the others in [Knobset].
#include "vxbasekit/config_values.h"
#include "vxtools/business/imports/knobset.h"

namespace {

constexpr struct {
  std::string_view parameter, value;
} kDefaults[] = {
    {"FullTaxRegistrationNumberTerm", "tax registration number"},
};

}  // namespace

Util::TString LookupValue(const char* parameter) {
  if (std::string value; FileSystem::DCE::GetValue2("Knobset", parameter, value)) return value;
  for (const auto& row : kDefaults) {
    if (row.parameter == parameter) return row.value;
  }
  return {};
}

bool FeatureAccess::GetFeatureParamAsBool(const char* feature, const char* parameter) {
  std::string value;
  FileSystem::DCE::GetValue2(feature, parameter, value);
  return value == "1" || Util::CompareStrings(value, "true", Util::kIgnoreCase) == 0;
}
