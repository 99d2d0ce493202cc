/*
 * Checks the product's name, version and release texts, the two-line edition label, the debug menu
 * and the date offered for new transactions. The text tests change the shared edition behind
 * Host::ActiveEdition and then ask the text functions again, so the answers have to follow that
 * state. The menu tests set an environment variable or an ini entry, let UtilAddDebugMenu extend
 * the main menu and read the titles back.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxhost/edition.h"
#include "vxplatform/desktop/menu.h"
#include "vxtools/app/debug_menu.h"
#include "vxtools/app/product_texts.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/imports/viewkit.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/locks/new_transaction_date.h"
#include "vxtools/values/date_type.h"

namespace {

using testing::ElementsAre;

TEST(ProductTexts, NameVersionAndReleaseFollowTheEdition) {
  CResString name;
  UtilGetProdName(name, true, false, true);
  EXPECT_STREQ(name, "Sorrelmark");
  UtilGetProdName(name, false, true, true);
  EXPECT_STREQ(name, "Sorrelmark Pro Edition 2019");
  char text[kProductTextSize];
  VXTIVRA_UtilGetProdName(text, 0, 256);
  EXPECT_STREQ(text, "Sorrelmark 2019");

  // The version is copied into a string first because the release is then written into the same
  // buffer.
  const auto versionAndRelease = [&] {
    UtilGetVersionStr(text);
    const std::string version = text;
    UtilGetReleaseStr(text);
    return version + '|' + text;
  };
  Host::Edition& edition = Host::ActiveEdition();
  // The add-on's texts alone change nothing; they replace the edition's own once
  // kProLegacyFeatures is among its features.
  edition.addOns[kLegacyFeaturesAddOn] = {"Pro 7", "R4"};
  EXPECT_EQ(versionAndRelease(), "Version 29.0|Release R1");
  edition.features.insert(kProLegacyFeatures);
  EXPECT_EQ(versionAndRelease(), "Pro 7|R4");

  for (const auto& [codeName, isCorvane] :
       {std::pair{"pro", false}, {"corvanemfg", true}, {"Corvane", false}}) {
    edition.codeName = codeName;
    EXPECT_EQ(IsACorvaneSKU(), isCorvane) << codeName;
  }
}

TEST(ProductTexts, ADisplayNameIsSplitIntoTwoLines) {
  const struct {
    const char *stratum, *version, *display, *left, *first, *second;
  } cases[] = {
      {"standard", "2019", "Daxmor Sorrelmark Premier Retail Edition 2019", "Premier Retail", "Premier 2019",
       "Retail"},
      {"standard", "2019", "Sorrelmark: Pro Edition 2019", "Pro", "Pro 2019", "untouched"},
      {"standard", "2019", "Sorrelmark Premier Accountant Edition 2019", "Premier Accountant",
       "Premier Accountant 2019", ""},
      {"corvane", "Corvane Solutions 23.0", "Sorrelmark Corvane Solutions: Retail Edition 23.0",
       "Corvane Solutions: Retail  23.0", "Corvane: 2023", "Retail"},
      {"corvane", "Next", "Sorrelmark Corvane", "Corvane", ": Next", "untouched"},
  };
  for (const auto& c : cases) {
    Host::ActiveEdition().stratumName = c.stratum;
    Host::ActiveEdition().tokens["%SKU_VERSION%"] = c.version;
    // The edition goes in as the display name and comes back shortened, for instance to Premier
    // Retail, whose two lines are Premier 2019 and Retail. The second line starts as "untouched"
    // to tell a line that was emptied, as for Premier Accountant, from one that was not written.
    CResString edition = c.display, first, second = "untouched";
    GetSKUText(edition, first, second);
    EXPECT_STREQ(edition, c.left);
    EXPECT_STREQ(first, c.first);
    EXPECT_STREQ(second, c.second);
  }
}

// A separator has no title.
std::vector<std::string> MenuTitles() {
  std::vector<std::string> titles;
  for (int position = 0; position < GetMenuItemCount(GetMainMenu()); ++position) {
    char title[64] = {};
    MENUITEMINFOA item{.fMask = MIIM_TYPE | MIIM_SUBMENU, .dwTypeData = title, .cch = sizeof title};
    GetMenuItemInfoA(GetMainMenu(), position, TRUE, &item);
    // A separator has no submenu, so its count is not positive.
    EXPECT_EQ(GetMenuItemCount(item.hSubMenu) > 0, item.fType != MFT_SEPARATOR);
    titles.push_back(title);
  }
  return titles;
}

TEST(DebugMenu, WhetherTheExtensionHasOneIsSettledOnce) {
  setenv("VESK", "ONE", true);
  UtilAddDebugMenu();
  setenv("VESK", "on", true);
  EXPECT_TRUE(UtilInVeskLand());
  // UtilInVeskLand now answers true, yet this call adds the same separator and De&bug as the first
  // one did.
  UtilAddDebugMenu();
  EXPECT_THAT(MenuTitles(), ElementsAre("", "De&bug", "", "De&bug"));
}

TEST(DebugMenu, TheIniFileAsksForTheExtension) {
  unsetenv("VESK");
  _UtilWritePrivateProfileString("TivraExtension", "TivraExtensionLoad", "2", GetVXDataIniFileName());
  UtilAddDebugMenu();
  EXPECT_THAT(MenuTitles(), ElementsAre("", "De&bug", "&Tivra"));
}

TEST(NewTransactionDate, IsTodayUntilADateIsChosen) {
  Support::FakeClock clock;
  EXPECT_EQ(VXGetNewTransDate(), CreateDate(15, 6, 2020));
  VXSetNewTransDate(CreateDate(29, 2, 2024));
  clock.Advance(3 * 24 * 3600 * 1000);
  EXPECT_EQ(VXGetNewTransDate(), CreateDate(29, 2, 2024));
  // The null date withdraws the choice and the date follows the clock again: 15 June plus three
  // days is 18 June.
  VXSetNewTransDate(NullDate());
  EXPECT_EQ(VXGetNewTransDate(), CreateDate(18, 6, 2020));
}

}  // namespace
