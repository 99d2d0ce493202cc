// The feature parameters are the section [Knobset] of the configuration-value store.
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
