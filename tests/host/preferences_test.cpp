/*
 * Checks how preferences and other settings move between memory and the settings table of a
 * company file, and what happens when the table refuses them. Changes are made through the
 * preference objects, while a second SQLite connection or a tampering statement plays the other
 * program. Triggers and renamed tables cause the failures, so each test must put them in place
 * after the rows it needs and before the step that should fail.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "support/text_records.h"
#include "vxhost/company_settings.h"
#include "vxtools/app/imports/choicebox_storage.h"
#include "vxtools/app/imports/runframe_product.h"
#include "vxtools/app/imports/viewkit_application.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using Manager = TransactionManager;

// Makes inserts into settings fail while reads still work, so only the storing half of a bracket
// breaks.
constexpr char kRefuseSettings[] =
    "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END";

// A stored preference as another program finds it; empty when there is none.
std::string Stored(const char* name) {
  // A connection of its own sees only what has been committed, not changes still held in memory or
  // in an open transaction.
  sqlite3* file = nullptr;
  sqlite3_open_v2(Support::CompanyFilePath().c_str(), &file, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* row = nullptr;
  sqlite3_prepare_v2(file, "SELECT value FROM settings WHERE topic = 1 AND name = ?", -1, &row, nullptr);
  sqlite3_bind_text(row, 1, name, -1, SQLITE_STATIC);
  std::string value;
  // The text belongs to the statement, so it is copied before the statement is finalized.
  if (sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  sqlite3_finalize(row);
  sqlite3_close(file);
  return value;
}

// User 2 in a shared file.
class Preferences : public testing::Test {
 protected:
  Support::EventRecorder log;
  Support::OpenCompany company{kOpenShared, 2};
};

TEST_F(Preferences, TheOutermostBracketStoresWhatChangedAndBringsInWhatOthersStored) {
  Support::TamperWithCompanyFile("INSERT INTO settings VALUES(1, 'IncomeTaxYearStartMonth', '7')");
  PrefGetPrefHandle()->SetFiscalYearStartMonth(4);

  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  // Ending the inner bracket neither stores nor reads: the 4 is not in the file yet, and the other
  // program's 7 is not in memory.
  EXPECT_EQ(Manager::EndTransaction(), kTransactionOk);
  EXPECT_EQ(Stored("FiscalYearStartMonth"), "");
  EXPECT_EQ(PrefGetPrefHandle()->GetIncomeTaxYearStartMonth(), 1);

  // The outermost end does both at once: the 4 goes out and the 7 comes in, and neither displaces
  // the other.
  EXPECT_EQ(Manager::EndTransaction(), kTransactionOk);
  EXPECT_EQ(Stored("FiscalYearStartMonth"), "4");
  EXPECT_EQ(PrefGetPrefHandle()->GetFiscalYearStartMonth(), 4);
  EXPECT_EQ(PrefGetPrefHandle()->GetIncomeTaxYearStartMonth(), 7);
}

TEST_F(Preferences, AStoreThatFailsInsideABracketIsNoSuccess) {
  Support::TamperWithCompanyFile(kRefuseSettings);
  PrefGetPrefHandle()->SetFiscalYearStartMonth(4);

  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  ASSERT_EQ(Support::PutText(1, "saved"), kDBOk);
  EXPECT_FALSE(PrefsWriteAll(kFeatureUpdate));
  // The failed store dooms the whole bracket, so the text record written in it is lost too.
  EXPECT_LT(Manager::EndTransaction(), 0);
  EXPECT_EQ(Support::GetText(1), "[21]");
}

TEST_F(Preferences, ABracketWhoseChangesCannotBeStoredFailsAndTheChangesWait) {
  Support::TamperWithCompanyFile(
      "INSERT INTO settings VALUES(1, 'FiscalYearStartMonth', '9'), (1, 'IncomeTaxYearStartMonth', '7')");
  // Added after the rows above, since the trigger would refuse those inserts as well.
  Support::TamperWithCompanyFile(kRefuseSettings);
  PrefGetPrefHandle()->SetFiscalYearStartMonth(4);

  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  ASSERT_EQ(Support::PutText(1, "saved"), kDBOk);
  EXPECT_LT(Manager::EndTransaction(), 0);
  EXPECT_EQ(Support::GetText(1), "[21]");
  EXPECT_EQ(Stored("FiscalYearStartMonth"), "9");

  // With the trigger gone, a bracket that changes nothing itself stores the 4 that was kept in
  // memory. It replaces the stored 9, because the user's waiting change wins over the file, while
  // the untouched month takes the stored 7.
  Support::TamperWithCompanyFile("DROP TRIGGER refuse");
  ASSERT_EQ(Manager::BeginTransaction(), kTransactionOk);
  EXPECT_EQ(Manager::EndTransaction(), kTransactionOk);
  EXPECT_EQ(Stored("FiscalYearStartMonth"), "4");
  EXPECT_EQ(PrefGetPrefHandle()->GetFiscalYearStartMonth(), 4);
  EXPECT_EQ(PrefGetPrefHandle()->GetIncomeTaxYearStartMonth(), 7);
}

TEST(Settings, ThatCannotBeReadAreNotTakenForNone) {
  Support::EventRecorder log;
  Support::CreateCompanyFile();
  // With the table missing, the read itself fails, which differs from finding no rows; opening
  // must report damage instead of going on with defaults.
  Support::TamperWithCompanyFile("ALTER TABLE settings RENAME TO hidden");
  EXPECT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBDamaged);
  EXPECT_FALSE(SystemIsOpen());

  Support::TamperWithCompanyFile("ALTER TABLE hidden RENAME TO settings");
  const Support::OpenCompany company;
  GetPDynPrefs()->SetFinanceChargeDocNum(88);
  ASSERT_EQ(GetPDynPrefs()->GetFinanceChargeDocNum(), 88);
  Support::TamperWithCompanyFile("ALTER TABLE settings RENAME TO hidden");
  EXPECT_FALSE(Host::ReadSettings(Host::SettingsTopic::kDocumentNumbers));
  // The 88 that was just read back is not kept: the getter answers 0 once the table cannot be
  // read, and a failed check is logged.
  EXPECT_EQ(GetPDynPrefs()->GetFinanceChargeDocNum(), 0);
  EXPECT_TRUE(log.HasFailedCheck("stored.has_value()"));
}

TEST(Settings, ThatCannotBeClearedAreLogged) {
  Support::EventRecorder log;
  const Support::OpenCompany company;
  using enum Host::SettingsTopic;
  // Each topic needs a row, because SQLite runs a delete trigger per row and clearing an empty
  // topic would succeed.
  for (const auto topic : {kVersionHistory, kWindowPositions, kHiddenMessages})
    ASSERT_TRUE(Host::WriteSettings(topic, {{"name", "value"}}));
  Support::TamperWithCompanyFile(
      "CREATE TRIGGER keep BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");

  ClearVersionHistory();
  WindowClearWindowPositions();
  BringBackAllOneTimeMessages();
  // One entry for each of the three clears; the refused delete also leaves the hidden message's
  // row in place.
  EXPECT_EQ(log.Count("check for Host::ClearSettings"), 3);
  EXPECT_EQ(Host::ReadSettings(kHiddenMessages).value().size(), 1u);
}

}  // namespace
