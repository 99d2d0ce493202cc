#include "vxtools/config/flavor_info.h"

#include "vxplatform/text/code_page.h"
#include "vxtools/config/installed_editions.h"
#include "vxtools/config/product_catalog.h"
#include "vxtools/config/stratum.h"

namespace {

// A flavor that is sold in two ways has two rows, and the first names its executable.
constexpr struct {
  std::string_view name, flavor;
} kSkus[] = {
    {"vx_starter", "starter"},
    {"vx_basic", "basic"},
    {"vx_pro", "pro"},
    {"vx_pro_subscription", "pro"},
    {"vx_premier", "premier"},
    {"vx_premier_subscription", "premier"},
    {"vx_premier_accountant", "accountant"},
    {"vx_premier_builder", "builder"},
    {"vx_premier_charity", "charity"},
    {"vx_premier_retail", "retail"},
    {"vx_corvane", "corvane"},
    {"vx_corvane_subscription", "corvane"},
    {"vx_corvane_accountant", "corvaneacct"},
    {"vx_corvane_builder", "corvanebuild"},
    {"vx_corvane_charity", "corvanecharity"},
    {"vx_corvane_manufacturing", "corvanemfg"},
    {"vx_corvane_retail", "corvaneretail"},
    {"vx_corvane_services", "corvaneservices"},
    {"vx_corvane_wholesale", "corvanewholesale"},
    {"vx_timesheet", "timesheet"},
    {"vx_invoicer", "invoicer"},
    {"vx_invoicer_plus", "invoicerplus"},
    {"vx_client_book", "clientbook"},
    {"vx_client_book_plus", "clientbookplus"},
    {"vx_stockroom", "stockroom"},
    {"vx_asset_book", "assetbook"},
    {"vx_statements", "statements"},
    {"vx_data_server", "dataserver"},
    {"vx_viewer", "viewer"},
    {"vx_payroll", "payroll"},
    {"vx_payroll_plus", "payrollplus"},
    {"till_basic", "tillbasic"},
    {"till_pro", "tillpro"},
    {"till_multi_store", "tillmulti"},
};

ProductInfoCatalog* CatalogOfDefaultPlace() {
  ProductInfoCatalog* catalog = GetProductInfoCatalog(nullptr, /*isFilePath=*/false, /*reload=*/false);
  return IsProductInfoLoaded() ? catalog : nullptr;
}

}  // namespace

CFlavorInfo::CFlavorInfo() {
  char folder[MAX_PATH];
  if (!CatalogOfDefaultPlace() && GetCommonFilesPath(folder)) {
    GetProductInfoCatalog(folder, /*isFilePath=*/false, /*reload=*/false);
  }
}

bool CFlavorInfo::IsKnownFlavor(const char* flavor) {
  const ProductInfoCatalog* catalog = CatalogOfDefaultPlace();
  return catalog && flavor && catalog->HasFlavor(flavor);
}

bool CFlavorInfo::GetGroupList(const char*** names, int* count) {
  ProductInfoCatalog* catalog = CatalogOfDefaultPlace();
  if (!catalog) return false;
  *names = catalog->groupNames.data();
  *count = static_cast<int>(catalog->groupNames.size());
  return true;
}

bool CFlavorInfo::GetFlavorStratum(const char* flavor, const char** stratum) {
  if (!IsProductInfoLoaded() || !IsKnownFlavor(flavor)) return false;
  m_result = GetStratumForFlavor(flavor);
  *stratum = m_result.c_str();
  return true;
}

bool CFlavorInfo::GetFlavorExeSuffix(const char* flavor, const char** suffix) {
  auto found = IsProductInfoLoaded() ? GetExeSuffixForFlavor(flavor) : std::nullopt;
  if (!found || found->empty()) return false;
  m_result = std::move(*found);
  *suffix = m_result.c_str();
  return true;
}

std::optional<std::string> GetSkuNameForFlavor(const char* flavor) {
  for (const auto& sku : kSkus) {
    if (flavor && Platform::EqualIgnoringCase(sku.flavor, flavor)) return std::string(sku.name);
  }
  return std::nullopt;
}

std::optional<std::string> GetExeSuffixForSku(std::string_view sku) {
  constexpr std::string_view kProductPrefix = "vx";
  if (sku.starts_with(kProductPrefix)) sku.remove_prefix(kProductPrefix.size());
  if (sku.ends_with('_')) return std::nullopt;
  std::string suffix;
  for (size_t i = 0; i < sku.size(); ++i) {
    if (sku[i] != '_') suffix += i > 0 && sku[i - 1] == '_' ? Platform::AsciiUpper(sku[i]) : sku[i];
  }
  return suffix;
}

std::optional<std::string> GetExeSuffixForFlavor(const char* flavor) {
  const auto sku = GetSkuNameForFlavor(flavor);
  return sku ? GetExeSuffixForSku(*sku) : std::nullopt;
}
