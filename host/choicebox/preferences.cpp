#include "choicebox/preferences.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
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
  // A name, made only when it is needed.
  struct Name {
    std::string_view base;
    int slot = -1;

    std::string Text() const {
      return slot < 0 ? std::string(base) : std::string(base) + std::to_string(slot);
    }
  };

  // Calls `visit(name, member...)` for each stored member, with that member of each of `prefs`.
  template <class Visit, class... Prefs>
  static void ForEach(Visit visit, Prefs&... prefs) {
    visit(Name{"FiscalYearStartMonth"}, prefs.m_fiscalYearStartMonth...);
    visit(Name{"IncomeTaxYearStartMonth"}, prefs.m_incomeTaxYearStartMonth...);
    visit(Name{"Country"}, prefs.m_country...);
    visit(Name{"IncomeTaxForm"}, prefs.m_incomeTaxForm...);
    visit(Name{"YearAsYYYY"}, prefs.m_yearAsYYYY...);
    visit(Name{"TimeFormat"}, prefs.m_timeFormat...);
    visit(Name{"TimeUnit"}, prefs.m_timeUnit...);
    visit(Name{"AutoDecimal"}, prefs.m_autoDecimal...);
    visit(Name{"SerialNumberTracking"}, prefs.m_serialNumberTracking...);
    visit(Name{"LotNumberTracking"}, prefs.m_lotNumberTracking...);
    visit(Name{"MultiCurrency"}, prefs.m_multiCurrency...);
    visit(Name{"HomeCurrency"}, prefs.m_homeCurrency...);
    visit(Name{"UseAccountNumbers"}, prefs.m_useAccountNumbers...);
    visit(Name{"ShowLowestSub"}, prefs.m_showLowestSub...);
    visit(Name{"PayrollIsIntegrated"}, prefs.m_payrollIsIntegrated...);
    visit(Name{"ShowAddressDetails"}, prefs.m_showAddressDetails...);
    visit(Name{"CurrentFileIsSample"}, prefs.m_currentFileIsSample...);
    visit(Name{"TemplateFileFirstOpen"}, prefs.m_templateFileFirstOpen...);
    visit(Name{"LastBackupTime"}, prefs.m_lastBackupTime...);
    visit(Name{"LastRebuildTime"}, prefs.m_lastRebuildTime...);
    visit(Name{"SalesTaxOn"}, prefs.m_salesTaxOn...);
    visit(Name{"RecordBeep"}, prefs.m_recordBeep...);
    for (int slot = 0; slot < PrefsTag::kPayrollAccountsPerGroup; ++slot) {
      visit(Name{"WageAccount", slot}, prefs.m_wageAccounts[slot]...);
      visit(Name{"WithholdingAccount", slot}, prefs.m_withholdingAccounts[slot]...);
      visit(Name{"PayrollTaxAccount", slot}, prefs.m_payrollTaxAccounts[slot]...);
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

using Name = StoredPreferences::Name;

Settings ToSettings(const PrefsTag& prefs) {
  Settings settings;
  StoredPreferences::ForEach(
      [&](const Name& name, int64_t value) { settings.emplace(name.Text(), std::to_string(value)); }, prefs);
  return settings;
}

// Every bracket asks, so this makes no texts.
bool AreSame(const PrefsTag& a, const PrefsTag& b) {
  bool same = true;
  StoredPreferences::ForEach([&](const Name&, const auto& one, const auto& other) { same &= one == other; },
                             a, b);
  return same;
}

// Gives `prefs` the stored values, except those named in `kept`.
void Take(const Settings& stored, const Settings& kept, PrefsTag& prefs) {
  StoredPreferences::ForEach(
      [&]<class Value>(const Name& name, Value& value) {
        const std::string text = name.Text();
        const auto found = stored.find(text);
        if (found != stored.end() && !kept.contains(text))
          value = static_cast<Value>(std::strtoll(found->second.c_str(), nullptr, 10));
      },
      prefs);
}

// Those of the preferences in force that differ from what the file is known to hold.
Settings Unstored() {
  if (!preferences || AreSame(*preferences, lastReadOrWritten)) return {};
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
