#include "vxtools/config/app_parameters.h"

#include <gmock/gmock.h>

#include "installation.h"
#include "support/child_process.h"
#include "support/executables.h"
#include "support/folders.h"
#include "support/product_files.h"
#include "vxbasekit/profile.h"
#include "vxtools/core/ini_files.h"

namespace {

// The flavor is chosen once in a process, so each choice needs a process of its own.
void InNewProcess(const std::function<void()>& body) {
  EXPECT_EQ(Support::ChildProcess([&](auto&) { body(); }).Wait(), 0);
}

class AppParameters : public testing::Test {
 protected:
  AppParameters() {
    Support::InstallCatalog({"pro", "premier", "corvane"});
    for (const char* suffix : {"Pro", "Premier", "Corvane", "Basic"}) {
      Support::WriteExecutable(std::string("bin/vxapp") + suffix + ".exe", "27.0 R1");
    }
    Platform::SetExecutablePath(exe);
    RecordInstallation(27, "pro", exe);
  }

  static void ExpectFlavor(const std::string& commandLine, const char* flavor,
                           const char* stratum = "standard") {
    InNewProcess([&] {
      CAppParameters::SetFlavorFromCommandLine(commandLine);
      EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), flavor);
      EXPECT_STREQ(CAppParameters::Instance().GetStratum(), stratum);
      EXPECT_EQ(CAppParameters::Instance().GetStatus(), *flavor ? kStoreOk : kStoreBadFlavor);
    });
  }

  static void SetLastFlavor(const char* flavor) {
    _UtilWritePrivateProfileString("FLAVOR", "LastFlavorID", flavor, GetVXDataIniFileName());
  }

  const std::string exe = Support::ScratchPath("bin/vxappPro.exe");
};

TEST_F(AppParameters, TheVersionIsTheExecutables) {
  const struct {
    const char* text;
    int version;
    StoreStatus status;
    HRESULT result;
  } cases[] = {{"11.0", 0, kStoreKeyNotFound, kParamNoNode},
               {"", 0, kStoreInvalidArgument, kParamInvalidArgument},
               {"0.5", 0, kStoreBadFlavor, kParamBadFlavor},
               {"12.0 more", 12, kStoreBadFlavor, kParamBadFlavor},
               {"27.3", 27, kStoreOk, S_OK}};
  for (const auto& expected : cases) {
    Support::WriteExecutable(exe, expected.text);
    InNewProcess([&] {
      const auto& parameters = CAppParameters::Instance();
      EXPECT_EQ(parameters.GetVersion(), expected.version);
      EXPECT_EQ(parameters.GetStatus(), expected.status);
      EXPECT_EQ(parameters.WriteValueData(kCommonStore, kRootLevel, "a", 1), expected.result);
      EXPECT_EQ(KeyExists(kCommonKey), expected.result == S_OK);
      if (expected.status != kStoreOk) {
        EXPECT_EQ(AddFlavorDirectory("C:\\A"), "C:\\A\\");
        EXPECT_EQ(AddStratumExtension("x"), "x_");
      }
    });
  }
}

TEST_F(AppParameters, CommandLineBeatsLastUsedWhichBeatsLatestInstalled) {
  RecordInstallation(27, "corvane", Support::ScratchPath("bin/vxappCorvane.exe"), "01/01/2030 01:00:00 AM");
  RecordInstallation(27, "basic", Support::ScratchPath("bin/vxappBasic.exe"));
  ExpectFlavor("", "pro");
  ExpectFlavor("CORVANE", "corvane", "corvane");
  ExpectFlavor("basic", "basic", "");
  ExpectFlavor(std::string(300, 'x'), "pro");

  InNewProcess([] {
    CAppParameters::SetFlavorFromCommandLine("corvane");
    CAppParameters::Instance().SaveLastFlavorID();
  });
  ExpectFlavor("premier", "corvane", "corvane");
  ExpectFlavor("pro", "pro");
  SetLastFlavor("CORVANE");
  ExpectFlavor("", "CORVANE");
  SetLastFlavor("premier");
  ExpectFlavor("", "pro");
}

TEST_F(AppParameters, TheLatestInstallationOfThisExecutableWins) {
  const std::string samePath = Support::ScratchPath("bin\\..\\bin\\vxappPro.exe");
  RecordInstallation(27, "premier", samePath, "07/04/2019 01:29:59 PM");
  ExpectFlavor("", "pro");
  RecordInstallation(27, "premier", samePath, "07/04/2019 01:30:00 PM");
  ExpectFlavor("", "premier");
  RecordInstallation(27, "pro", exe, "07/04/2019 01:30:01 PM");
  ExpectFlavor("", "pro");
  for (const char* flavor : {"pro", "premier"}) RecordInstallation(27, flavor, exe, "yesterday");
  ExpectFlavor("", "", "");
}

TEST_F(AppParameters, SettingsOutliveTheProcessInEveryStore) {
  const CString branch = "Window";
  std::vector<std::tuple<eVXMainKeyTag, eVXLevelTag, const CString*>> places = {
      {kProductStore, kRootLevel, nullptr}, {kUserProductStore, kVersionLevel, nullptr}};
  for (const auto store : {kProductStore, kUserProductStore, kXmlProductStore, kXmlUserProductStore}) {
    places.insert(places.end(), {{store, kFlavorLevel, nullptr}, {store, kFlavorLevel, &branch}});
  }
  for (const auto store : {kCommonStore, kUserCommonStore, kXmlCommonStore, kXmlUserCommonStore}) {
    places.push_back({store, kRootLevel, &branch});
  }
  InNewProcess([&] {
    for (int i = 0; const auto& [store, level, below] : places) {
      EXPECT_EQ(CAppParameters::Instance().WriteValueData(store, level, "Number", ++i, below), S_OK);
      EXPECT_EQ(CAppParameters::Instance().WriteValueData(store, level, "Text", CString('x', i), below),
                S_OK);
    }
  });

  const auto& parameters = CAppParameters::Instance();
  for (int i = 0; const auto& [store, level, below] : places) {
    SCOPED_TRACE(++i);
    int number = 0;
    CString text;
    EXPECT_EQ(parameters.ReadValueData(store, level, "Number", number, below), S_OK);
    EXPECT_EQ(parameters.ReadValueData(store, level, "Text", text, below), S_OK);
    EXPECT_EQ(parameters.DeleteValueNameData(store, level, "Text", below), S_OK);
    EXPECT_EQ(parameters.ReadValueData(store, level, "Text", text, below),
              IsRegistryStore(store) ? kParamValueNotFound : kParamNoNode);
    EXPECT_EQ(number, i);
    EXPECT_EQ(text.GetLength(), i);
  }
}

TEST_F(AppParameters, RefusalsHaveTheirOwnResults) {
  const auto& parameters = CAppParameters::Instance();
  const CString branch = "Window";
  int number = 7;
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kVersionLevel, "a", number, &branch),
            kParamBranchNotAllowed);
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kFlavorLevel, "a", number, &branch), kParamNoNode);
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kBranchLevel, "a", number), kParamInvalidArgument);
  EXPECT_EQ(parameters.ReadValueData(kNoStore, kRootLevel, "a", number), kParamInvalidArgument);
  EXPECT_EQ(parameters.ReadValueData(kNoStore, kVersionLevel, "a", number), kParamNoNode);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kFlavorLevel, "Path", number), kParamWrongType);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(parameters.WriteValueData(kXmlCommonStore, kFlavorLevel, "a", 1), kParamNoNode);
  EXPECT_EQ(parameters.WriteValueData(kXmlCommonStore, kRootLevel, "a", 1), kParamBadValueName);

  CString text;
  RecordInstallation(14, "other", "elsewhere");
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kFlavorLevel, 14, "other", "Path", text), S_OK);
  EXPECT_EQ(parameters.ReadValueData(kProductStore, kFlavorLevel, 31, "other", "Path", text),
            kParamBadVersion);
  EXPECT_EQ(text, "elsewhere");
}

TEST(StoreResults, EachStatusHasItsNumber) {
  const std::pair<StoreStatus, uint32_t> cases[] = {{kStoreInvalidArgument, 0x80042710},
                                                    {kStoreNoNode, 0x80042711},
                                                    {kStoreKeyNotFound, 0x80042711},
                                                    {kStoreOutOfMemory, 0x80042712},
                                                    {kStoreBadVersion, 0x80042713},
                                                    {kStoreBadFlavor, 0x80042714},
                                                    {kStoreVersionUnreadable, 0x80042715},
                                                    {kStoreReserved, 0x80042716},
                                                    {kStoreValueNotFound, 0x80042717},
                                                    {kStoreBadValueName, 0x80042718},
                                                    {kStoreNoText, 0x80042719},
                                                    {kStoreWrongType, 0x8004271A},
                                                    {kStoreNotPermitted, 0x8004271B},
                                                    {kStoreBranchNotAllowed, 0x8004271C},
                                                    {kStorePathTooLong, 0x8004271D},
                                                    {kStoreHasChildren, 0x8004271D},
                                                    {StoreStatus{ERROR_INVALID_PARAMETER}, 0x8004271D}};
  for (const auto& [status, result] : cases)
    EXPECT_EQ(StoreStatusToResult(status), MakeResult(result)) << status;
  EXPECT_EQ(StoreStatusToResult(kStoreOk), S_OK);
}

TEST_F(AppParameters, NamesAreMadeWithTheFlavor) {
  EXPECT_EQ(AddFlavorDirectory("C:\\A"), "C:\\A\\pro");
  EXPECT_EQ(AddFlavorDirectoryRight("C:\\A", true), "C:\\A\\pro\\");
  EXPECT_EQ(AddFlavorDirectoryLeft("a.ini", true), "\\pro\\a.ini");
  EXPECT_EQ(AddFlavorDirectoryLeft("a.ini", false), "pro\\a.ini");
  EXPECT_EQ(AddFlavorExtension("x"), "x_pro");
  EXPECT_EQ(AddStratumExtension("x"), "x_standard");
}

TEST_F(AppParameters, APathIsGivenWholeOrNotAtAll) {
  std::string out(exe.size(), '?');
  EXPECT_EQ(GetPathFromRegistry("Path", out.data(), exe.size() + 1), S_OK);
  EXPECT_EQ(out, exe);
  EXPECT_EQ(GetPathFromRegistry("Path", out.data(), exe.size()), E_FAIL);
  EXPECT_STREQ(out.c_str(), "");
  EXPECT_EQ(GetPathFromRegistry("Missing", out.data(), exe.size()), E_FAIL);
  EXPECT_EQ(GetPathFromRegistry("Path", nullptr, 10), E_FAIL);
}

}  // namespace
