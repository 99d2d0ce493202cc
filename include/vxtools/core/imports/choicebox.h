// Choicebox: the preferences of the company and of the current user, and the company's list of users.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// ---- Preferences

// What an amount of hours is rounded to.
enum TimeUnitType : int16_t {
  kTimeUnitNone = 0,
  kTimeUnitTenthHour = 1,
  kTimeUnitQuarterHour = 2,
  kTimeUnitHalfHour = 3,
  kTimeUnitHour = 4,
};

// The preferences record. A new one holds the defaults.
class PrefsTag {
 public:
  // The first month, 1 to 12, of the company's fiscal year and of its income-tax year.
  int GetFiscalYearStartMonth() const { return m_fiscalYearStartMonth; }
  void SetFiscalYearStartMonth(int month) { m_fiscalYearStartMonth = month; }
  int GetIncomeTaxYearStartMonth() const { return m_incomeTaxYearStartMonth; }
  void SetIncomeTaxYearStartMonth(int month) { m_incomeTaxYearStartMonth = month; }

  // The company's country: 0 for the home country.
  int GetCountry() const { return m_country; }
  void SetCountry(int country) { m_country = country; }
  // The id of the income-tax form that the company files; 0 until one is chosen.
  int16_t GetIncomeTaxForm() const { return m_incomeTaxForm; }
  void SetIncomeTaxForm(int16_t form) { m_incomeTaxForm = form; }

  // Whether years are shown with four digits.
  bool GetYearAsYYYY() const { return m_yearAsYYYY; }
  void SetYearAsYYYY(bool on) { m_yearAsYYYY = on; }

  // How durations are shown: 0 as hours and minutes, anything else as decimal hours.
  int GetTimeFormatA() const { return m_timeFormat; }
  void SetTimeFormatA(int format) { m_timeFormat = format; }
  TimeUnitType GetTimeUnit() const { return m_timeUnit; }
  void SetTimeUnit(TimeUnitType unit) { m_timeUnit = unit; }

  // Whether an amount typed without a decimal separator gets one before its last two digits.
  bool GetAutoDecimal() const { return m_autoDecimal; }
  void SetAutoDecimal(bool on) { m_autoDecimal = on; }

  // Whether stock is tracked by serial numbers, and by lot numbers.
  bool GetSerialNumberTracking() const { return m_serialNumberTracking; }
  void SetSerialNumberTracking(bool on) { m_serialNumberTracking = on; }
  bool GetLotNumberTracking() const { return m_lotNumberTracking; }
  void SetLotNumberTracking(bool on) { m_lotNumberTracking = on; }

  // The record numbers of the accounts for wages, withholdings and payroll taxes; 0 where there is none.
  static constexpr int kPayrollAccountsPerGroup = 10;
  int32_t GetPRWage(int index) const { return m_wageAccounts[index]; }
  void SetPRWage(int index, int32_t account) { m_wageAccounts[index] = account; }
  int32_t GetPRWH(int index) const { return m_withholdingAccounts[index]; }
  void SetPRWH(int index, int32_t account) { m_withholdingAccounts[index] = account; }
  int32_t GetPRTax(int index) const { return m_payrollTaxAccounts[index]; }
  void SetPRTax(int index, int32_t account) { m_payrollTaxAccounts[index] = account; }

  // Whether the company keeps its books in several currencies.
  bool GetMultiCurrency() const { return m_multiCurrency; }
  void SetMultiCurrency(bool on) { m_multiCurrency = on; }
  // The record number of the currency in which the books are kept.
  int32_t GetHomeCurrency() const { return m_homeCurrency; }
  void SetHomeCurrency(int32_t currency) { m_homeCurrency = currency; }

  // Whether accounts have numbers, and whether a subaccount is shown without its parents' names.
  bool GetUseANumbers() const { return m_useAccountNumbers; }
  void SetUseANumbers(bool on) { m_useAccountNumbers = on; }
  bool GetShowLowestSub() const { return m_showLowestSub; }
  void SetShowLowestSub(bool on) { m_showLowestSub = on; }

  // Whether the company runs its payroll in the application.
  bool GetPayrollIsIntegrated() const { return m_payrollIsIntegrated; }
  void SetPayrollIsIntegrated(bool on) { m_payrollIsIntegrated = on; }
  // Whether forms show the parts of an address beside its block.
  bool GetShowAddressDetails() const { return m_showAddressDetails; }
  void SetShowAddressDetails(bool on) { m_showAddressDetails = on; }

  // Whether the company file is one of the samples that come with the product.
  bool GetCurrentFileIsSample() const { return m_currentFileIsSample; }
  void SetCurrentFileIsSample(bool on) { m_currentFileIsSample = on; }
  // Whether it is a template that no company has been started from yet.
  bool GetTemplateFileFirstOpen() const { return m_templateFileFirstOpen; }
  void SetTemplateFileFirstOpen(bool on) { m_templateFileFirstOpen = on; }
  // When it was last backed up, and rebuilt; 0 for never.
  uint32_t GetLastBackupTime() const { return m_lastBackupTime; }
  void SetLastBackupTime(uint32_t time) { m_lastBackupTime = time; }
  uint32_t GetLastRebuildTime() const { return m_lastRebuildTime; }
  void SetLastRebuildTime(uint32_t time) { m_lastRebuildTime = time; }

  // Whether the company charges sales tax.
  bool GetSalesTaxOn() const { return m_salesTaxOn; }
  void SetSalesTaxOn(bool on) { m_salesTaxOn = on; }

  // Whether the application makes sounds.
  bool GetRecordBeep() const { return m_recordBeep; }
  void SetRecordBeep(bool on) { m_recordBeep = on; }

 private:
  friend struct StoredPreferences;  // A new member needs a line there.

  int m_fiscalYearStartMonth = 1;
  int m_incomeTaxYearStartMonth = 1;
  int m_country = 0;
  int16_t m_incomeTaxForm = 0;
  bool m_yearAsYYYY = true;
  int m_timeFormat = 0;
  TimeUnitType m_timeUnit = kTimeUnitNone;
  bool m_autoDecimal = false;
  bool m_serialNumberTracking = false;
  bool m_lotNumberTracking = false;
  int32_t m_wageAccounts[kPayrollAccountsPerGroup] = {};
  int32_t m_withholdingAccounts[kPayrollAccountsPerGroup] = {};
  int32_t m_payrollTaxAccounts[kPayrollAccountsPerGroup] = {};
  bool m_multiCurrency = false;
  int32_t m_homeCurrency = 0;
  bool m_useAccountNumbers = false;
  bool m_showLowestSub = false;
  bool m_payrollIsIntegrated = false;
  bool m_showAddressDetails = true;
  bool m_currentFileIsSample = false;
  bool m_templateFileFirstOpen = false;
  uint32_t m_lastBackupTime = 0;
  uint32_t m_lastRebuildTime = 0;
  bool m_salesTaxOn = false;
  bool m_recordBeep = true;
};

// The preferences in force, or null when there are none.
VXTOOLS_IMPORT PrefsTag* PrefGetPrefHandle();

// The preferences in force, or the defaults when there are none.
inline const PrefsTag& PreferencesOrDefaults() {
  static const PrefsTag defaults;
  const PrefsTag* preferences = PrefGetPrefHandle();
  return preferences ? *preferences : defaults;
}

inline bool PayrollIsIntegrated() { return PreferencesOrDefaults().GetPayrollIsIntegrated(); }

// ---- Users

// The room for a user's name with its NUL.
inline constexpr int kUserNameSize = 30;

class VXTOOLS_IMPORT CUser {
 public:
  // A name that is too long is cut.
  CUser(int16_t id, const char* name);

  int16_t GetUserID() const { return m_id; }
  const char* GetName() const { return m_name; }

  // Copies the name into `name`, which has room for `kUserNameSize` bytes, and returns it.
  char* GetName(char* name) const;

 private:
  int16_t m_id;
  char m_name[kUserNameSize] = {};
};

// Who is logged in. With nobody, the id is 0 and the name empty; the pointer is never null.
VXTOOLS_IMPORT const CUser* GetCurrentUser();
VXTOOLS_IMPORT int16_t GetCurrentUserID();

enum UserSearchMode : int { kSearchActiveUsers = 0, kSearchAllUsers = 1 };

// A user's name, empty for an unknown id. A user who is in the company file has the name with which it
// logged in, in this process or another. It stays valid until that user is renamed or removed.
VXTOOLS_IMPORT const char* VXGetUserName(int32_t userId, UserSearchMode mode);
