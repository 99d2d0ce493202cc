/*
 * Checks how accounts are assigned to lines of a tax form, against a company file opened for each
 * test. The tests add accounts, ask the tax ID table for an account's detail ID, then alter the
 * account or the form and ask again. Some listeners ask from inside a notification, which proves
 * that the answers are already renewed when others are told. The company is optional so that a
 * test can close it, reopen it or open it shared while the module stays started. The last two
 * tests rebuild menus and compare their items as one string.
 */
#include "vxtools/business/income_tax/income_tax.h"

#include <gmock/gmock.h>

#include <optional>

#include "support/company_file.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxhost/list_menus.h"
#include "vxhost/lists.h"
#include "vxplatform/desktop/menu.h"
#include "vxtools/business/imports/viewkit_menus.h"
#include "vxtools/business/income_tax/tax_id_list.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace VxEnumerations;
using testing::ElementsAre;

constexpr int16_t kSales = 102;  // A line of form 3 alone.

// Counts the notifications of one type and then runs an optional callback, so that a test can look
// at the state just as a listener finds it. The count goes up first, so the callback sees its own
// notification included.
template <class T>
struct Listener : CNotify<T> {
  void OnNotify(const T*) override {
    ++count;
    if (then) then();
  }

  int count = 0;
  std::function<void()> then;
};

class IncomeTax : public testing::Test {
 protected:
  // Members are initialised before this body, so the company is already open when the forms are
  // copied and the module starts.
  IncomeTax() {
    Support::WriteFile("taxforms.txt",
                       Support::ReadFile(Support::FixturePath("../host/hostshell/taxforms.txt")));
    EXPECT_TRUE(IncomeTaxInitMod());
  }
  // The body runs before the members are destroyed, so a company that is still open closes after
  // the module has ended.
  ~IncomeTax() override { IncomeTaxTermMod(); }

  // The count of accounts before the addition becomes part of the name, which keeps the names
  // distinct as long as no account is removed. The record number is returned, not the object, so
  // it stays usable after the company is closed and reopened.
  static int32_t Account(AccntTypeType type, int16_t line) {
    const auto fill = [&](AccntType& account) {
      account.type = type;
      account.taxLineID = line;
    };
    return Host::AddElement<CAccnt>("Account " + std::to_string(GetAccntListRef().GetFileCount()), fill)
        .GetRecNum();
  }

  static int16_t Detail(int32_t account) { return GetTaxIDPtr()->GetDetailTaxID(CAccnt(account)); }

  std::optional<Support::OpenCompany> company{std::in_place};
  Support::EventRecorder log;
};

TEST_F(IncomeTax, EveryDefaultIsABalanceSheetLineOfItsForm) {
  int16_t line = 0;
  for (const int16_t form : {1000, 1255, 1613}) {
    // Compatible() is given no form, so the table has to be set up for the form whose default is
    // being judged.
    ASSERT_TRUE(GetTaxIDPtr()->SetUp(form, false));
    for (int type = kBankAccount; type <= kLongTermLiabilityAccount; ++type) {
      ASSERT_TRUE(GetDefaultTaxLineAssignment(form, AccntTypeType{type}, line));
      EXPECT_FALSE(GetTaxIDPtr()->Compatible(line, kIncomeAccount)) << line;
    }
  }
  EXPECT_TRUE(GetDefaultTaxLineAssignment(1000, kOtherAssetAccount, line));
  // The three refused calls must leave the output argument alone: the line is still the 1206 that
  // the other asset account received.
  EXPECT_FALSE(GetDefaultTaxLineAssignment(1000, kEquityAccount, line));
  EXPECT_FALSE(GetDefaultTaxLineAssignment(1000, AccntTypeType{-1}, line));
  EXPECT_FALSE(GetDefaultTaxLineAssignment(2000, kBankAccount, line));
  EXPECT_EQ(line, 1206);
}

TEST_F(IncomeTax, DetailIdsSayWhyAnAccountHasNoLine) {
  const int16_t kCases[][3] = {
      {0, 9901, 9902}, {1864, 9911, 9912}, {9920, 9921, 9922}, {kSales, kSales, kSales}};
  for (const auto& [own, ofBank, ofIncome] : kCases) {
    EXPECT_EQ(Detail(Account(kBankAccount, own)), ofBank);
    EXPECT_EQ(Detail(Account(kIncomeAccount, own)), ofIncome);
  }
  EXPECT_EQ(Detail(0), 0);

  // A record number beyond the limit also answers 0, but it fails a check as well.
  EXPECT_EQ(Detail(INT32_MAX), 0);
  EXPECT_TRUE(log.HasFailedCheck("acctRecNum<=maxAccnts"));
  // The loop added two accounts for each of four rows, so 9 is the first record number past the
  // end of the list.
  GetTaxIDPtr()->MarkTaxLineDirty(9);
  EXPECT_TRUE(log.HasFailedCheck("recNum>=0 && recNum<=GetAccntListRef().GetFileCount()"));
}

TEST_F(IncomeTax, AnAnswerIsKeptUntilItsAccountOrTheFormChanges) {
  Listener<CNotifyDataTaxLineTableChanged> changes;
  const int32_t sales = Account(kIncomeAccount, 0);
  EXPECT_EQ(Detail(sales), 9902);

  CAccnt account(sales);
  account.SetTaxLineID(kSales);
  // A quiet write stores the new line without an announcement, so the table goes on giving the
  // answer it kept. The class added next is announced for another list and must not disturb that
  // answer either.
  ASSERT_TRUE(account.WriteToDisk(kWriteQuietly));
  Host::AddElement<CClass>("Of another list");
  EXPECT_EQ(Detail(sales), 9902);
  EXPECT_EQ(changes.count, 0);

  // The question is asked while the change is being announced: the kept answer must be gone before
  // listeners hear of it.
  changes.then = [&] { EXPECT_EQ(Detail(sales), kSales); };
  ASSERT_TRUE(account.WriteToDisk());
  EXPECT_EQ(changes.count, 1);

  // Setting up another form drops the kept answers too. The account still has kSales, which form
  // 1000 lacks, hence 9912.
  ASSERT_TRUE(GetTaxIDPtr()->SetUp(1000, false));
  EXPECT_EQ(Detail(sales), 9912);
  company.reset();
  EXPECT_FALSE(GetTaxIDPtr()->IsSetUp());
}

TEST_F(IncomeTax, ABatchThatNamesNoAccountRenewsEveryAnswer) {
  const int32_t sales = Account(kIncomeAccount, 0);
  EXPECT_EQ(Detail(sales), 9902);

  Listener<CNotifyDataTaxLineTableChanged> changes;
  // Starting from 0 makes the test fail as well if no notification arrives.
  int16_t heard = 0;
  changes.then = [&] { heard = Detail(sales); };
  EdListBeginChanges(GetAccntListPtr());
  CAccnt account(sales);
  account.SetTaxLineID(kSales);
  EXPECT_TRUE(account.WriteToDisk());
  EdListEndChanges(GetAccntListPtr(), /*announce=*/true);
  EXPECT_EQ(heard, kSales);
}

TEST_F(IncomeTax, ASwitchOfFormsReassignsEveryAccount) {
  // Two balance sheet accounts and two others, with and without a line of their own, because a
  // switch treats the two groups differently.
  const int32_t accounts[] = {Account(kCreditCardAccount, 0), Account(kOtherCurrentLiabilityAccount, 9920),
                              Account(kIncomeAccount, kSales), Account(kExpenseAccount, 0)};
  const auto details = [&] {
    std::vector<int16_t> ids;
    for (const int32_t account : accounts) ids.push_back(Detail(account));
    return ids;
  };
  EXPECT_THAT(details(), ElementsAre(9901, 9921, kSales, 9902));

  Listener<CNotifyDataTaxLineTableChanged> changes;
  Listener<CNotifyTaxFormChanged> switches;
  std::vector<int16_t> heard;
  switches.then = [&] { heard = details(); };
  const int transactions = TransactionManager::GetTransactionCount();
  SetUpIncomeTaxForm(1613);
  // Balance sheet accounts receive the default of the new form, here 1888 for both. The other two
  // end without a line, so even the account that had kSales now answers 9902.
  EXPECT_THAT(heard, ElementsAre(1888, 1888, 9902, 9902));
  // Four accounts are gone through, yet listeners hear once of the lines and once of the form, and
  // one transaction covers the writes.
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(switches.count, 1);
  EXPECT_EQ(TransactionManager::GetTransactionCount(), transactions + 1);
  // The switch leaves the form in the preferences as it was.
  EXPECT_EQ(PreferencesOrDefaults().GetIncomeTaxForm(), 3);

  company.reset();
  company.emplace();
  // Reading the line after a reopen shows that it reached the file and not just the kept answers.
  EXPECT_EQ(CAccnt(accounts[0]).GetTaxLineID(), 1888);
  SetUpIncomeTaxForm(3);
  EXPECT_THAT(heard, ElementsAre(9901, 9901, 9902, 9902));

  // Nothing is left to write.
  const uint32_t listChanges = GetAccntListRef().changeCounter;
  SetUpIncomeTaxForm(3);
  EXPECT_EQ(GetAccntListRef().changeCounter, listChanges);
}

TEST_F(IncomeTax, ASwitchGoesOnWithoutItsTransaction) {
  const int32_t bank = Account(kBankAccount, 0);
  Account(kBankAccount, 0);
  Listener<CNotifyTaxFormChanged> switches;
  TransactionManager::BeginTransaction();
  TransactionManager::BeginTransaction();
  // Aborting the inner of two nested transactions leaves the outer one open but unable to store,
  // so the switch fails to write each of the two accounts.
  TransactionManager::AbortTransaction();

  SetUpIncomeTaxForm(1000);
  EXPECT_EQ(log.Count("Cannot store the tax line"), 2);
  EXPECT_EQ(switches.count, 1);
  EXPECT_TRUE(TransactionManager::IsWriteTransactionOpen());
  TransactionManager::EndTransaction();
  EXPECT_EQ(Detail(bank), 9901);
}

TEST_F(IncomeTax, ASharedCompanyCannotSwitch) {
  const int32_t bank = Account(kBankAccount, 0);
  company.reset();
  company.emplace(kOpenShared, 1);
  // Created after the reopening, so that it hears nothing but what the switch itself sends.
  Listener<CNotifyTaxFormChanged> switches;
  SetUpIncomeTaxForm(1000);
  EXPECT_TRUE(log.HasFailedCheck("!MultiUserMode()"));
  EXPECT_EQ(CAccnt(bank).GetTaxLineID(), 0);
  EXPECT_EQ(switches.count, 0);
}

// The two commands stand on either side of the place where the tax commands belong, so a
// comparison shows their position as well as their presence.
HMENU AddReportsMenu(HMENU parent) {
  const HMENU menu = Platform::AppendSubmenu(parent, "Reports");
  Platform::AppendMenuCommand(menu, "Before", 493);
  Platform::AppendMenuCommand(menu, "After", 600);
  return menu;
}

// A separator has no text.
std::string Items(HMENU menu) {
  std::string items;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    char text[80];
    // Built anew for each item because the call overwrites cch with the length of the text it
    // found.
    MENUITEMINFOA item{.fMask = MIIM_TYPE, .dwTypeData = text, .cch = sizeof text};
    GetMenuItemInfoA(menu, position, TRUE, &item);
    items += std::string(text) + ";";
  }
  return items;
}

TEST_F(IncomeTax, TheMainMenuHasTheCommandsWhileATaxedCompanyIsOpen) {
  const HMENU menu = AddReportsMenu(GetMainMenu());
  const auto announce = [&](CNotifyDataMenus::Event event, int country, int16_t form) {
    PrefGetPrefHandle()->SetCountry(country);
    PrefGetPrefHandle()->SetIncomeTaxForm(form);
    CNotifyDataMenus(event).NotifyAll();
    return Items(menu);
  };
  // The refused cases come first, so the menu is still bare when the last one adds the commands: a
  // form of 9990, another country and an event other than kBuilt each add nothing.
  EXPECT_EQ(announce(CNotifyDataMenus::kBuilt, 0, 9990), "Before;After;");
  EXPECT_EQ(announce(CNotifyDataMenus::kBuilt, 1, 3), "Before;After;");
  EXPECT_EQ(announce(CNotifyDataMenus::kAboutToShow, 0, 3), "Before;After;");
  EXPECT_EQ(announce(CNotifyDataMenus::kBuilt, 0, 3), "Before;Income Tax &Summary;Income Tax &Detail;After;");
  company.reset();
  EXPECT_EQ(Items(menu), "Before;After;");
}

TEST_F(IncomeTax, TheAccountListsMenuFollowsThePreferences) {
  const HMENU menu = AddReportsMenu(CreateMenu());
  // Another list, another menu ID and a null menu must all leave the items alone.
  Host::PrepareListMenu(kNameList, 102, menu);
  Host::PrepareListMenu(kAccountList, 0xFFFF, menu);
  Host::PrepareListMenu(kAccountList, 102, nullptr);
  EXPECT_EQ(Items(menu), "Before;After;");

  // Repeated forms show that preparing the same menu twice adds nothing twice. Going to 9990 takes
  // the commands away but leaves the separator, seen as the empty item between two semicolons.
  for (const int16_t form : {3, 3, 9990, 9990, 3}) {
    PrefGetPrefHandle()->SetIncomeTaxForm(form);
    Host::PrepareListMenu(kAccountList, 102, menu);
    EXPECT_EQ(Items(menu),
              form == 3 ? "Before;Income Tax &Summary;Income Tax &Detail;;After;" : "Before;;After;");
  }
}

}  // namespace
