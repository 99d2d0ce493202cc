#include "choicebox/preferences.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "vxhost/brackets.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxhost/company_settings.h"
#include "vxtools/app/imports/choicebox_storage.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/transactions/imports/deferred_writes.h"

// The names under which the preferences are stored. Each is a number.
struct StoredPreferences {
  static void ForEach(auto& prefs, auto visit) {
    visit("FiscalYearStartMonth", prefs.m_fiscalYearStartMonth);
    visit("IncomeTaxYearStartMonth", prefs.m_incomeTaxYearStartMonth);
    visit("Country", prefs.m_country);
    visit("IncomeTaxForm", prefs.m_incomeTaxForm);
    visit("YearAsYYYY", prefs.m_yearAsYYYY);
    visit("TimeFormat", prefs.m_timeFormat);
    visit("TimeUnit", prefs.m_timeUnit);
    visit("AutoDecimal", prefs.m_autoDecimal);
    visit("SerialNumberTracking", prefs.m_serialNumberTracking);
    visit("LotNumberTracking", prefs.m_lotNumberTracking);
    visit("MultiCurrency", prefs.m_multiCurrency);
    visit("HomeCurrency", prefs.m_homeCurrency);
    visit("UseAccountNumbers", prefs.m_useAccountNumbers);
    visit("ShowLowestSub", prefs.m_showLowestSub);
    visit("PayrollIsIntegrated", prefs.m_payrollIsIntegrated);
    visit("ShowAddressDetails", prefs.m_showAddressDetails);
    visit("CurrentFileIsSample", prefs.m_currentFileIsSample);
    visit("TemplateFileFirstOpen", prefs.m_templateFileFirstOpen);
    visit("LastBackupTime", prefs.m_lastBackupTime);
    visit("LastRebuildTime", prefs.m_lastRebuildTime);
    visit("SalesTaxOn", prefs.m_salesTaxOn);
    visit("RecordBeep", prefs.m_recordBeep);
    for (int slot = 0; slot < PrefsTag::kPayrollAccountsPerGroup; ++slot) {
      visit("WageAccount" + std::to_string(slot), prefs.m_wageAccounts[slot]);
      visit("WithholdingAccount" + std::to_string(slot), prefs.m_withholdingAccounts[slot]);
      visit("PayrollTaxAccount" + std::to_string(slot), prefs.m_payrollTaxAccounts[slot]);
    }
  }
};

namespace {

using Host::Settings;

constexpr auto kTopic = Host::SettingsTopic::kPreferences;

constinit std::optional<PrefsTag> preferences = PrefsTag();

// Of the open company file.
constinit std::optional<PrefsTag> beforeOpening;
constinit PrefsTag lastReadOrWritten;
constinit bool fileHoldsPreferences = false;

Settings ToSettings(const PrefsTag& prefs) {
  Settings settings;
  StoredPreferences::ForEach(
      prefs, [&](const std::string& name, int64_t value) { settings.emplace(name, std::to_string(value)); });
  return settings;
}

// Gives `prefs` the stored values, except those named in `kept`.
void Take(const Settings& stored, const Settings& kept, PrefsTag& prefs) {
  StoredPreferences::ForEach(prefs, [&]<class Value>(const std::string& name, Value& value) {
    const auto found = stored.find(name);
    if (found != stored.end() && !kept.contains(name))
      value = static_cast<Value>(std::strtoll(found->second.c_str(), nullptr, 10));
  });
}

// Those of the preferences in force that differ from what the file is known to hold.
Settings Unstored() {
  if (!preferences) return {};
  const Settings known = ToSettings(lastReadOrWritten);
  Settings changed = ToSettings(*preferences);
  std::erase_if(changed, [&](const auto& setting) { return known.at(setting.first) == setting.second; });
  return changed;
}

bool Write(const Settings& settings) {
  if (!Host::WriteSettings(kTopic, settings)) return false;
  lastReadOrWritten = *preferences;
  fileHoldsPreferences = true;
  return true;
}

}  // namespace

PrefsTag* PrefGetPrefHandle() { return preferences ? &*preferences : nullptr; }

void Host::ResetPreferences() { preferences.emplace(); }

void Host::RemovePreferences() { preferences.reset(); }

bool PrefsWriteAll(FeatureType) { return preferences && Write(ToSettings(*preferences)); }

namespace Choicebox {

bool ReadPreferences() {
  const std::optional<Settings> stored = Host::ReadSettings(kTopic);
  if (!stored) return false;

  beforeOpening = preferences;
  fileHoldsPreferences = !stored->empty();
  if (fileHoldsPreferences) {
    if (!preferences) preferences.emplace();
    Take(*stored, {}, *preferences);
  }
  lastReadOrWritten = PreferencesOrDefaults();
  return true;
}

// A change of ours that has not been stored stays.
void RereadPreferences() {
  const std::optional<Settings> stored = Host::ReadSettings(kTopic);
  if (!stored || stored->empty()) return;
  const Settings unstored = Unstored();
  fileHoldsPreferences = true;
  if (!preferences) preferences.emplace();
  Take(*stored, unstored, *preferences);
  Take(*stored, {}, lastReadOrWritten);
}

void LeavePreferences() {
  if (std::exchange(fileHoldsPreferences, false)) preferences = beforeOpening;
}

bool WriteChangedPreferences() {
  const Settings changed = Unstored();
  return changed.empty() || Write(changed);
}

}  // namespace Choicebox

// The outermost write bracket is about to commit: what has changed goes into its transaction, which fails
// with the write, and then what other users have stored comes in. The global write lock keeps them out
// meanwhile.
void CDynamicPrefsBase::WriteAll() {
  Host::CNotifyFlush(Host::CNotifyFlush::kWritePreferences).NotifyAll();
  if (!Choicebox::WriteChangedPreferences()) Host::FailOpenTransaction(kDBFailed);
}

// Nobody else writes a file that is open alone.
void CDynamicPrefsBase::SetIsLockedAndReadAll(bool /*locked*/) {
  Host::CNotifyFlush(Host::CNotifyFlush::kRereadPreferences).NotifyAll();
  if (MultiUserMode()) Choicebox::RereadPreferences();
}
