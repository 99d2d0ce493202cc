#include "vxtools/config/stratum.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

constexpr std::string_view kTopTierFlavors[] = {
    "corvane",    "corvaneacct",   "corvanebuild",    "corvanecharity",
    "corvanemfg", "corvaneretail", "corvaneservices", "corvanewholesale",
};

constexpr std::string_view kOtherProductFlavors[] = {
    "tillbasic",      "tillpro",   "tillmulti", "timesheet",  "invoicer",   "invoicerplus", "clientbook",
    "clientbookplus", "stockroom", "assetbook", "statements", "dataserver", "viewer",
};

constexpr std::string_view kPayrollFlavors[] = {"payroll", "payrollplus"};

constexpr struct {
  const char* name;
  std::span<const std::string_view> flavors;
} kStrata[] = {
    {kTopTierStratum, kTopTierFlavors},
    {kOtherProductsStratum, kOtherProductFlavors},
    {kPayrollStratum, kPayrollFlavors},
};

}  // namespace

const char* GetStratumForFlavor(const char* flavor) {
  if (!flavor || !*flavor) return nullptr;
  for (const auto& stratum : kStrata) {
    if (std::ranges::count(stratum.flavors, std::string_view(flavor)) != 0) return stratum.name;
  }
  return kStandardStratum;
}
