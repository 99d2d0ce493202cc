#include <cstdlib>

#include "vxbasekit/ops.h"
#include "vxhost/company_settings.h"
#include "vxtools/app/imports/choicebox_storage.h"

namespace {

constexpr auto kTopic = Host::SettingsTopic::kDocumentNumbers;

constexpr char kFinanceCharge[] = "FinanceCharge";
constexpr char kLastCashSale[] = "LastCashSale";
constexpr char kLastBuildAssembly[] = "LastBuildAssembly";

// Taken for "none yet", a number that cannot be read would start the numbering again; so it is logged.
std::string Read(const char* name) {
  const std::optional<Host::Settings> stored = Host::ReadSettings(kTopic);
  if (!VX_VERIFY(stored.has_value())) return {};
  const auto found = stored->find(name);
  return found == stored->end() ? std::string() : found->second;
}

void Write(const char* name, const std::string& number) {
  VX_VERIFY(Host::WriteSettings(kTopic, {{name, number}}));
}

}  // namespace

int32_t CDynamicPrefs::GetFinanceChargeDocNum() const {
  return static_cast<int32_t>(std::strtol(Read(kFinanceCharge).c_str(), nullptr, 10));
}
void CDynamicPrefs::SetFinanceChargeDocNum(int32_t number) { Write(kFinanceCharge, std::to_string(number)); }

Util::TString CDynamicPrefs::GetLastCashSaleDocNum() const { return Read(kLastCashSale); }
void CDynamicPrefs::SetLastCashSaleDocNum(const char* number) { Write(kLastCashSale, number); }

Util::TString CDynamicPrefs::GetLastBuildAssemblyDocNum() const { return Read(kLastBuildAssembly); }
void CDynamicPrefs::SetLastBuildAssemblyDocNum(const char* number) { Write(kLastBuildAssembly, number); }

CDynamicPrefs* GetPDynPrefs() {
  static CDynamicPrefs numbers;
  return &numbers;
}
