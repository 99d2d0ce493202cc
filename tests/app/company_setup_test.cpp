#include "vxtools/app/company_setup.h"

#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/config_values.h"
#include "vxhost/company_settings.h"
#include "vxhost/lists.h"
#include "vxtools/app/imports/choicebox_storage.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/custom_styles.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum Host::SettingsTopic;

constexpr Host::SettingsTopic kTraces[] = {kVersionHistory, kWindowPositions, kHiddenMessages};

void LeaveTracesOfUse() {
  for (const auto topic : kTraces) ASSERT_TRUE(Host::WriteSettings(topic, {{"name", "value"}}));
  PrefGetPrefHandle()->SetLastBackupTime(5);
  PrefGetPrefHandle()->SetLastRebuildTime(6);
}

std::vector<Host::SettingsTopic> TracesLeft() {
  std::vector<Host::SettingsTopic> left;
  for (const auto topic : kTraces) {
    if (!Host::ReadSettings(topic).value().empty()) left.push_back(topic);
  }
  return left;
}

TEST(CompanySetup, ConversionsNeedAFileOfOnesOwn) {
  Support::EventRecorder log;
  SetAsTemplateFile();
  EXPECT_TRUE(log.HasFailedCheck("SystemIsOpen()"));

  const Support::OpenCompany company(kOpenShared, 1);
  SetAsTemplateFile();
  ToggleAsSampleFile(true);
  EXPECT_EQ(log.Count("!MultiUserMode()"), 2);
  EXPECT_FALSE(PrefGetPrefHandle()->GetTemplateFileFirstOpen() ||
               PrefGetPrefHandle()->GetCurrentFileIsSample());
}

TEST(CompanySetup, ATemplateStartsItsNumbersAfresh) {
  int32_t checking = 0;
  {
    const Support::OpenCompany company;
    LeaveTracesOfUse();
    checking = Host::AddElement<CAccnt>("Checking", [](AccntType& account) {
                 account.lastHandwrittenDocNum = "1042";
               }).GetRecNum();
    GetPDynPrefs()->SetFinanceChargeDocNum(88);
    SetAsTemplateFile();
    EXPECT_TRUE(PrefGetPrefHandle()->GetTemplateFileFirstOpen());
    EXPECT_EQ(PrefGetPrefHandle()->GetLastBackupTime() + PrefGetPrefHandle()->GetLastRebuildTime(), 0u);
  }
  const Support::OpenCompany company;
  EXPECT_EQ(CAccnt(checking).GetLastHandwrittenDocNum(), "0");
  EXPECT_EQ(GetPDynPrefs()->GetFinanceChargeDocNum(), 1);
  EXPECT_EQ(GetPDynPrefs()->GetLastCashSaleDocNum(), "0");
  EXPECT_EQ(GetPDynPrefs()->GetLastBuildAssemblyDocNum(), "0");
  EXPECT_THAT(TracesLeft(), ElementsAre(kWindowPositions));
}

TEST(CompanySetup, TheSampleMarkStaysWithItsFile) {
  Support::MessageBoxRecorder user;
  {
    const Support::OpenCompany company;
    LeaveTracesOfUse();
    ToggleAsSampleFile(false);
    EXPECT_THAT(TracesLeft(), ElementsAre(kHiddenMessages));
  }
  EXPECT_FALSE(PrefGetPrefHandle()->GetCurrentFileIsSample());

  const Support::OpenCompany company;
  EXPECT_TRUE(PrefGetPrefHandle()->GetCurrentFileIsSample());
  EXPECT_EQ(PrefGetPrefHandle()->GetLastBackupTime(), 0u);
  LeaveTracesOfUse();
  ToggleAsSampleFile(false);
  EXPECT_FALSE(PrefGetPrefHandle()->GetCurrentFileIsSample());
  EXPECT_EQ(TracesLeft().size(), std::size(kTraces));
  ToggleAsSampleFile(true);
  EXPECT_THAT(user.Texts(), ElementsAre(HasSubstr("is now"), HasSubstr("no longer")));
}

// Whether an invoice that shows the tax, and one that does not, show it afterwards.
std::vector<bool> TaxOnFormsAfter(bool taxIsOn) {
  std::vector<int32_t> styles;
  {
    const Support::OpenCompany company;
    Host::AddElement<CCustomStyle>("Of no kind");
    for (const bool shows : {true, false}) {
      styles.push_back(Host::AddElement<CCustomStyle>("Invoice", [&](CustomStyleType& style) {
                         style.styleView = kInvoiceStyle;
                         style.layout.showsSalesTax = shows;
                       }).GetRecNum());
    }
    PrefGetPrefHandle()->SetSalesTaxOn(taxIsOn);
    SetTaxesForCustomizedForms();
  }
  const Support::OpenCompany company;
  return {CCustomStyle(styles[0]).Record().layout.showsSalesTax,
          CCustomStyle(styles[1]).Record().layout.showsSalesTax};
}

TEST(CompanySetup, FormsLoseTheTaxButDoNotGainIt) {
  EXPECT_THAT(TaxOnFormsAfter(true), ElementsAre(true, false));
  EXPECT_THAT(TaxOnFormsAfter(false), ElementsAre(false, false));
}

TEST(CompanySetup, FormsGainTheTaxInTheExtendedModel) {
  FileSystem::DCE::SetValue("UTM", "UTM_ExtendedTaxModel", "1");
  EXPECT_THAT(TaxOnFormsAfter(true), ElementsAre(true, true));
}

}  // namespace
