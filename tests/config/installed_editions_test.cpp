#include "vxtools/config/installed_editions.h"

#include <gmock/gmock.h>

#include "installation.h"
#include "support/executables.h"
#include "support/folders.h"
#include "support/product_files.h"
#include "support/recorders.h"
#include "support/time_zone.h"
#include "vxtools/config/flavor_info.h"

namespace {

using testing::ElementsAre;

TEST(InstalledEditions, TheMajorVersionIsTheLeadingNumber) {
  const std::pair<const char*, int> cases[] = {{"27.0 R3", 27}, {" 12", 12},
                                               {"v27", 0},      {"0.5", 0},
                                               {"-2", 0},       {" ", CAppParamUtility::kNoVersionInfo}};
  for (const auto& [text, major] : cases) {
    Support::WriteExecutable("program", text);
    EXPECT_EQ(CAppParamUtility::GetProductMajorVersion("program"), major) << text;
  }
  Support::WriteExecutable("german", "27.0", "\\StringFileInfo\\040704E4\\ProductVersion");
  for (const char* path : {"german", "missing", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(CAppParamUtility::GetProductMajorVersion(path), CAppParamUtility::kNoVersionInfo);
  }
}

TEST(InstalledEditions, TimeStamps) {
  Support::UseTimeZone("UTC");
  constexpr int32_t kDay = 1'577'750'400;  // date -ud 2019-12-31 +%s
  const std::pair<const char*, int32_t> cases[] = {
      {"12/31/2019 12:05:00 AM", kDay + 300},
      {"12/31/2019 12:05:00 pm", kDay + 12 * 3600 + 300},
      {"12/31/2019 13:00:07 PM", kDay + 3600 + 7},
      {"12/31/2019 13:00:00 PMx", kDay + 13 * 3600},
      {"01/01/2039 01:00:00 AM", -1},
      {"12/31/1969 01:00:00 AM", -1},
      {nullptr, -104},
      {"1/31/2019", -104},
      {"12/3", -105},
      {"12/31/2019", -106},
      {"12/31/2019 1:00:00 AM", -107},
      {"12/31/2019 01:00", -108},
      {"12/31/2019 01:00:00", -109},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(CAppParamUtility::ParseInstallTimeStamp(text), expected) << text;

  Support::UseTimeZone("America/New_York");
  const Support::FakeClock june;
  EXPECT_EQ(CAppParamUtility::ParseInstallTimeStamp("12/31/2019 12:00:00 AM"), kDay + 4 * 3600);
}

TEST(InstalledEditions, OnlyWhatIsOnDiskIsInstalled) {
  CAppParamUtility utility;
  NameList entries;
  int longest = 0;
  const auto list = [&](int version, bool checkExe) {
    utility.GetInstalledFlavors(&entries, &longest, version, checkExe);
    EXPECT_EQ(utility.CountInstalledFlavors(version, checkExe), static_cast<int>(entries.size()));
    return std::vector(entries.begin(), entries.end());
  };
  EXPECT_EQ(utility.GetInstalledFlavors(&entries, &longest, 27), CAppParamUtility::kNoProductStore);
  PutText(kProductKey, "", "");
  EXPECT_EQ(utility.GetInstalledFlavors(&entries, &longest, CAppParamUtility::kEveryVersion),
            CAppParamUtility::kNoVersions);
  EXPECT_EQ(utility.GetInstalledFlavors(&entries, &longest, 27), CAppParamUtility::kNoFlavors);

  Support::InstallCatalog({"pro"});
  Support::WriteExecutable("new/vxappPro.exe", "27.0");
  Support::WriteExecutable("new/vxappCorvaneRetail.exe", "27.0");
  Support::WriteExecutable("old/vxapp.exe", "14.0");
  Support::WriteProtectedFile("old/vxedition.dat", "Flavor=PRO");
  for (const char* flavor : {"pro", "premier", "corvaneretail", "unsold"})
    RecordInstallation(27, flavor, "new\\vxappPro.exe");
  RecordInstallation(26, "pro", "new/vxappPro.exe");
  for (const char* flavor : {"pro", "premier"}) RecordInstallation(14, flavor, "old/vxapp.exe");
  RecordInstallation(11, "pro", "old/vxapp.exe");

  EXPECT_THAT(list(-1, true), ElementsAre("14.0-pro", "27.0-corvaneretail", "27.0-pro"));
  EXPECT_EQ(longest, sizeof "27.0-corvaneretail");
  EXPECT_THAT(list(-27, false), ElementsAre("14.0-premier", "14.0-pro", "26.0-pro"));
  EXPECT_THAT(list(26, false), ElementsAre("26.0-pro"));
  EXPECT_THAT(list(11, false), ElementsAre());
  EXPECT_EQ(list(INT32_MIN, false).size(), 7u);
}

TEST(InstalledEditions, AnEditionFilesFlavorMustFit) {
  using enum CAppParamUtility::EditionFileResult;
  Support::WriteProtectedFile("old/vxedition.dat", "Flavor=" + std::string(30, 'f'));
  char out[31];
  EXPECT_EQ(CAppParamUtility::ReadEditionFileFlavor("old/x", out, 31, true), kEditionFileRead);
  EXPECT_EQ(out, std::string(30, 'f'));
  EXPECT_EQ(CAppParamUtility::ReadEditionFileFlavor("old/x", out, 30, true), kNoRoomForFlavor);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(CAppParamUtility::ReadEditionFileFlavor("none/x", out, 29, true), kNoRoomForFlavor);
  EXPECT_EQ(CAppParamUtility::ReadEditionFileFlavor("none/x", out, 30, true), kEditionFileRead);
  EXPECT_EQ(CAppParamUtility::ReadEditionFileFlavor("x", out, 30, true), kNoFolderInPath);
}

TEST(InstalledEditions, TheCommonFilesPathIsATextThatFits) {
  char out[MAX_PATH] = "?";
  EXPECT_FALSE(GetCommonFilesPath(out));
  PutText(kCommonKey, "CommonFilesPath", std::string(259, 'x'));
  EXPECT_TRUE(GetCommonFilesPath(out));
  EXPECT_EQ(out, std::string(259, 'x'));
  PutText(kCommonKey, "CommonFilesPath", std::string(260, 'x'));
  EXPECT_FALSE(GetCommonFilesPath(out));
  EXPECT_STREQ(out, "");
  PutBytes(kCommonKey, "CommonFilesPath", REG_DWORD, "1234");
  EXPECT_FALSE(GetCommonFilesPath(out));
}

TEST(FlavorInfo, TheCatalogueIsAlsoSoughtInTheCommonFilesFolder) {
  const char* text = nullptr;
  const char** names = nullptr;
  int count = 0;
  Support::InstallCatalog({"pro", "corvane"}, Support::ScratchPath("shared"));
  EXPECT_FALSE(CFlavorInfo().GetFlavorExeSuffix("pro", &text));
  PutText(kCommonKey, "CommonFilesPath", Support::ScratchPath("shared"));
  EXPECT_FALSE(CFlavorInfo::GetGroupList(&names, &count));

  CFlavorInfo info;
  ASSERT_TRUE(CFlavorInfo::GetGroupList(&names, &count));
  EXPECT_THAT(std::vector<std::string>(names, names + count), ElementsAre("pro", "corvane"));
  ASSERT_TRUE(info.GetFlavorStratum("corvane", &text));
  EXPECT_STREQ(text, "corvane");
  ASSERT_TRUE(info.GetFlavorStratum("CORVANE", &text));
  EXPECT_STREQ(text, "standard");
  EXPECT_FALSE(info.GetFlavorStratum("payroll", &text));
  EXPECT_FALSE(info.GetFlavorStratum(nullptr, &text));
  ASSERT_TRUE(info.GetFlavorExeSuffix("payrollplus", &text));
  EXPECT_STREQ(text, "PayrollPlus");
}

TEST(FlavorInfo, ExecutablesAreNamedAfterTheFirstSku) {
  EXPECT_EQ(GetSkuNameForFlavor("PRO"), "vx_pro");
  EXPECT_EQ(GetSkuNameForFlavor(nullptr), std::nullopt);
  EXPECT_EQ(GetExeSuffixForFlavor("tillmulti"), "tillMultiStore");
  EXPECT_EQ(GetExeSuffixForSku("vx_abc__def"), "AbcDef");
  EXPECT_EQ(GetExeSuffixForSku("vx_abc_"), std::nullopt);
}

}  // namespace
