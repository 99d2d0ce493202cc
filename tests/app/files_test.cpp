#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxbasekit/resources.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/module.h"
#include "vxtools/app/dump.h"
#include "vxtools/app/resource_libraries.h"
#include "vxtools/app/shared_folder.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/path_text.h"
#include "vxtools/files/progress_hooks.h"

namespace {

using Support::ReadFile;
using Support::ScratchPath;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(PathText, EverySeparatorEndsAFolder) {
  const struct {
    const char *path, *withName, *folder, *folderAndSeparator, *file;
  } cases[] = {
      {"C:\\a\\b.txt", "C:\\a\\b.txt\\x", "C:\\a", "C:\\a\\", "b.txt"},
      {"C:report", "C:report\\x", "C", "C:", "report"},
      {"C:", "C:x", "C", "C:", ""},
      {"/srv/", "/srv/x", "/srv", "/srv/", ""},
      {"\\top", "\\top\\x", "", "\\", "\\top"},
      {"bare", "bare\\x", "bare", "bare", "bare"},
      {"", "x", "", "", ""},
  };
  for (const auto& c : cases) {
    char path[32];
    EXPECT_STREQ(GetFilenameFromPath(strcpy(path, c.path)), c.file);
    AddFilenameToPath(path, "x");
    EXPECT_STREQ(path, c.withName);
    RemoveFilenameFromPath(strcpy(path, c.path), false);
    EXPECT_STREQ(path, c.folder);
    RemoveFilenameFromPath(strcpy(path, c.path), true);
    EXPECT_STREQ(path, c.folderAndSeparator);
  }
  AddFilenameToPath(nullptr, "x");
}

TEST(SharedFolder, LiesBesideTheCompanyFile) {
  Host::NoteCompanyFileOpened("/books/acme.vxw", false);
  EXPECT_STREQ(CSharedInfo().GetDirPath(), "/books/Shared\\");
  EXPECT_STREQ(CSharedInfo().GetFilePath(), "");
  EXPECT_STREQ(CSharedInfo(2, nullptr).GetFSSpec()->name, "/books/Shared\\Printers.ini");

  const GlueFSSpecTag other{.name = "D:\\b.vxw"};
  const std::string longest(CSharedInfo::kPathSize - sizeof "D:\\Shared\\", 'x');
  EXPECT_EQ(CSharedInfo(longest.c_str(), &other).GetFilePath(), "D:\\Shared\\" + longest);
  EXPECT_STREQ(CSharedInfo((longest + 'x').c_str(), &other).GetFilePath(), "");
}

TEST(SharedFolder, AMissingNameIsAnErrorAndNoPath) {
  Support::EventRecorder log;
  log.takesReports = true;
  const GlueFSSpecTag company{.name = "/books/acme.vxw"};
  EXPECT_STREQ(CSharedInfo(99, &company).GetFilePath(), "");
  EXPECT_TRUE(log.Has("C = 210"));

  Util::AddStringList(GetVXWinInstance(), kSharedFolderList, {{2, "Printers.ini"}});
  const CSharedInfo info("notes.txt", &company);
  EXPECT_STREQ(info.GetDirPath(), "");
  EXPECT_STREQ(info.GetFilePath(), "");
}

TEST(Dump, ReplacesItsFileAndFramesTheBody) {
  Support::WriteFile(ScratchPath("start/TimeAct.txt"), "an older dump");
  Host::SetStartupFolder("start");
  {
    CDump dump;
    dump.Init(CDump::kDumpTimeActivities);
    DumpToFile(dump.GetDumpFileName(), "%d%% of %s\n", 50, "%s");
  }
  EXPECT_EQ(ReadFile(ScratchPath("start/TimeAct.txt")), "<VXDump>\n50% of %s\n</VXDump>\n");
}

TEST(Dump, CompletesTheNameThatItIsGiven) {
  Platform::CreateFolders(ScratchPath("start"));
  Host::SetStartupFolder("start");
  CDump dump;
  EXPECT_EQ(dump.SetDumpFileName(ScratchPath().c_str()), S_OK);
  EXPECT_EQ(dump.GetDumpFileName(), ScratchPath("TxnDump.txt"));
  dump.Init(static_cast<CDump::EDumpType>(9));
  EXPECT_EQ(dump.GetDumpFileName(), ScratchPath("start/dump.txt"));

  dump.Init(CDump::kDumpLists);
  EXPECT_EQ(dump.SetDumpFileName("C:\\dumps\\"), E_FAIL);
  EXPECT_STREQ(dump.GetDumpFileName(), "C:\\dumps\\ListDump.txt");

  EXPECT_EQ(dump.SetDumpFileName("report.txt"), S_OK);
  EXPECT_EQ(dump.SetDumpFileName(""), E_INVALIDARG);
  EXPECT_EQ(dump.SetDumpFileName(std::string(MAX_PATH - 1, 'x').c_str()), E_INVALIDARG);
  EXPECT_EQ(dump.GetDumpFileName(), ScratchPath("start/report.txt"));
}

class ResourceLibraries : public testing::Test {
 protected:
  ResourceLibraries() { Platform::SaveModule(Platform::CreateModule("reports"), "Reports.vxr"); }

  static bool IsOpen(HINSTANCE module) { return !Platform::ModuleName(module).empty(); }

  ExternalResourceLoader byId{1};
  ExternalResourceLoader byName{"Reports.vxr"};
  Support::MessageBoxRecorder user;
};

TEST_F(ResourceLibraries, IdAndNameShareOneCount) {
  const HINSTANCE module = byName.Load();
  ExternalResourceLoader(int16_t{0}).Unload();
  EXPECT_EQ(byId.Load(), module);
  EXPECT_EQ(byId.Load(), module);
  byId.Unload();
  byName.Unload();
  EXPECT_TRUE(IsOpen(module));
  byId.Unload();
  EXPECT_FALSE(IsOpen(module));
}

TEST_F(ResourceLibraries, AnUnloadTooManyDoesNotCountAgainstLaterUsers) {
  Support::EventRecorder log;
  byName.Load();
  for (int i = 0; i < 3; ++i) byName.Unload();
  const HINSTANCE module = byName.Load();
  byName.Load();
  byName.Unload();
  EXPECT_TRUE(IsOpen(module));
  EXPECT_THAT(log.Texts(), ElementsAre());
}

TEST_F(ResourceLibraries, OnlyOneThatIsKnownByItsIdIsWarnedOf) {
  MultiExternalResLoader& loader = *VXGetMultiLoader();
  EXPECT_EQ(loader.Load(int16_t{0}), nullptr);
  EXPECT_EQ(loader.Load(""), nullptr);
  EXPECT_EQ(loader.Load("Payroll.vxr"), nullptr);
  EXPECT_THAT(user.Texts(), ElementsAre());

  EXPECT_EQ(loader.Load(2), nullptr);
  Support::WriteFile(ScratchPath("Payroll.vxr"), "damaged");
  EXPECT_EQ(loader.Load("Payroll.vxr"), nullptr);
  EXPECT_THAT(user.Texts(), ElementsAre(HasSubstr("Payroll"), HasSubstr("Payroll")));
}

TEST_F(ResourceLibraries, AreForgottenButLeftOpenAtShutdown) {
  UtilInitMod();
  const HINSTANCE module = byId.Load();
  UtilTermMod();
  byId.Unload();
  EXPECT_TRUE(IsOpen(module));
  EXPECT_NE(byId.Load(), module);
}

}  // namespace
