/*
 * Installs a development edition for a scratch executable and checks what later processes find of
 * it: the settings stores, the catalogue in the common files folder and the link beside the
 * executable. The fixture writes the executable and names it to the platform before each test, and
 * the children that install or read settings start from that state. Steps that must follow each
 * other run as successive children, each waited for, so that one reads only what an earlier one
 * left behind. The test's own process looks at the catalogue, the registry and the links directly.
 */
#include "vxhost/installation.h"

#include <gmock/gmock.h>
#include <sys/mount.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/executables.h"
#include "support/folders.h"
#include "support/small_disk.h"
#include "vxhost/application.h"
#include "vxhost/runframe.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/registry/registry.h"
#include "vxtools/config/app_parameters.h"
#include "vxtools/config/flavor_info.h"
#include "vxtools/config/installed_editions.h"
#include "vxtools/config/product_files.h"

namespace {

// CAppParameters settles its edition once in a process, so each run needs a process of its own.
void InNewProcess(const std::function<void()>& body) {
  // Only the exit status comes back: what a body changes through a captured reference stays in the
  // child.
  EXPECT_EQ(Support::ChildProcess([&](auto&) { body(); }).Wait(), 0);
}

// Empty when no folder can be told, which the test of refused installations takes as the sign that
// nothing was registered.
std::string CommonFilesPath() {
  char folder[MAX_PATH];
  return GetCommonFilesPath(folder) ? folder : "";
}

class DevelopmentEdition : public testing::Test {
 protected:
  DevelopmentEdition() {
    Support::WriteExecutable(exe, "29.0 R1");
    Platform::SetExecutablePath(exe);
  }

  // The folder is looked up anew at each call, so this follows the installation that is in force.
  // The path has backslashes in it and must go through NativePath before it is opened.
  static std::string Catalog() {
    return Support::ReadFile(Platform::NativePath(CommonFilesPath() + "\\" + kCatalogFileName));
  }

  // Initialised before the constructor's body runs, although it is declared below it, so the body
  // can use it.
  const std::string exe = Support::ScratchPath("bin/ledger");
};

TEST_F(DevelopmentEdition, ASettingIsSavedAndReadBackInEveryProductStore) {
  InNewProcess([] {
    // The capital is deliberate to the check: "Pro" must come back as "pro" from GetFlavor, while
    // the link is called vxappPro.exe.
    ASSERT_TRUE(Host::InstallDevelopmentEdition("Pro"));
    const CString branch = "Window";
    for (const auto store : {kProductStore, kUserProductStore, kXmlProductStore, kXmlUserProductStore}) {
      EXPECT_EQ(CAppParameters::Instance().WriteValueData(store, kFlavorLevel, "Width", 800, &branch), S_OK);
    }
    // The common store is written at the root level, not the flavor level, and with a text where
    // the others take a number.
    EXPECT_EQ(CAppParameters::Instance().WriteValueData(kXmlCommonStore, kRootLevel, "Seen", "yes", &branch),
              S_OK);
  });

  InNewProcess([] {
    const CAppParameters& parameters = CAppParameters::Instance();
    EXPECT_EQ(parameters.GetStatus(), kStoreOk);
    // The 29 comes from the "29.0 R1" that the fixture wrote into the executable.
    EXPECT_EQ(parameters.GetVersion(), 29);
    EXPECT_STREQ(parameters.GetFlavor(), "pro");
    EXPECT_STREQ(parameters.GetStratum(), "standard");
    const CString branch = "Window";
    for (const auto store : {kProductStore, kUserProductStore, kXmlProductStore, kXmlUserProductStore}) {
      // Set to 0 in each round, so that a read which leaves it alone cannot pass with the 800 of
      // the store before.
      int width = 0;
      EXPECT_EQ(parameters.ReadValueData(store, kFlavorLevel, "Width", width, &branch), S_OK);
      EXPECT_EQ(width, 800);
    }
    CString seen;
    EXPECT_EQ(parameters.ReadValueData(kXmlCommonStore, kRootLevel, "Seen", seen, &branch), S_OK);
    EXPECT_EQ(seen, "yes");
  });

  // The link holds the bare name, which is resolved in the link's own folder.
  EXPECT_EQ(std::filesystem::read_symlink(Support::ScratchPath("bin/vxappPro.exe")), "ledger");
  EXPECT_EQ(CommonFilesPath(), Platform::DataRoot() + "common/COMMON FILES\\DAXMOR\\SORRELMARK");
}

TEST_F(DevelopmentEdition, WhatIsInPlaceIsKept) {
  const std::string folder = Support::ScratchPath("shared files");
  Platform::OwnedKey key;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Daxmor\\SorrelmarkCommon", nullptr, KEY_WRITE, key.Receive(),
                  nullptr);
  // The size of a REG_SZ value counts the terminating null, hence the 1.
  ASSERT_EQ(RegSetValueExA(key.Get(), "CommonFilesPath", REG_SZ, folder.c_str(), folder.size() + 1),
            ERROR_SUCCESS);
  // An ordinary file under the name that the premier installation would use for its link. It must
  // still have this content at the end.
  Support::WriteFile("bin/vxappPremier.exe", "the edition's own");

  InNewProcess([] { EXPECT_TRUE(Host::InstallDevelopmentEdition()); });
  const std::string first = Catalog();
  // The same installation again must leave the catalogue byte for byte as it was.
  InNewProcess([] { EXPECT_TRUE(Host::InstallDevelopmentEdition()); });
  EXPECT_EQ(Catalog(), first);

  // Another flavor needs a new catalogue, which lists both, and the latest installation is the one run.
  InNewProcess([] { EXPECT_TRUE(Host::InstallDevelopmentEdition("premier")); });
  EXPECT_NE(Catalog(), first);
  EXPECT_EQ(CommonFilesPath(), folder);
  EXPECT_EQ(Support::ReadFile("bin/vxappPremier.exe"), "the edition's own");
  InNewProcess([] {
    EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), "premier");
    EXPECT_TRUE(CFlavorInfo::IsKnownFlavor("pro"));
  });
}

// A program may well make its Application before anything is installed, started from a folder that it cannot
// write, such as the one its executable lies in. The installation that comes later, from elsewhere, puts the
// catalogue below the data root all the same, and the settings work from then on.
TEST_F(DevelopmentEdition, TheCommonFilesFolderIsBelowTheDataRootWhateverTheStartUpFolder) {
  const std::string startup = Support::ScratchPath("installed programs");
  InNewProcess([&] {
    ASSERT_TRUE(Support::MountSmallDisk(startup, 1 << 20));
    // Read-only as a mount and not by the folder's mode, since a mode does not keep a superuser
    // from writing.
    ASSERT_EQ(mount(nullptr, startup.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    // The inner processes are children of the one that mounted the disk, so they see the mount.
    // This one has nothing installed yet and needs only to end well.
    InNewProcess([&] {
      ASSERT_TRUE(Host::SetStartupFolder(startup.c_str()));
      const Host::Application application;
    });
    // Sets no startup folder, unlike the processes before and after it.
    InNewProcess([] { EXPECT_TRUE(Host::InstallDevelopmentEdition()); });
    InNewProcess([&] {
      ASSERT_TRUE(Host::SetStartupFolder(startup.c_str()));
      const Host::Application application;
      const CString branch = "Window";
      for (const auto store : {kProductStore, kXmlProductStore, kXmlUserProductStore}) {
        EXPECT_EQ(CAppParameters::Instance().WriteValueData(store, kFlavorLevel, "Width", 800, &branch), S_OK)
            << store;
      }
    });
    EXPECT_TRUE(std::filesystem::is_empty(startup));
  });
  EXPECT_EQ(CommonFilesPath(), Platform::DataRoot() + "common/COMMON FILES\\DAXMOR\\SORRELMARK");
  EXPECT_THAT(Catalog(), testing::Not(testing::IsEmpty()));
}

TEST_F(DevelopmentEdition, ALinkThatLeadsNowhereIsMadeAgain) {
  // Nothing called "renamed" is in the folder. A check that follows links calls such a link
  // missing, yet its name is taken.
  std::filesystem::create_symlink("renamed", Support::ScratchPath("bin/vxappPro.exe"));
  InNewProcess([] { EXPECT_TRUE(Host::InstallDevelopmentEdition()); });
  EXPECT_EQ(std::filesystem::read_symlink(Support::ScratchPath("bin/vxappPro.exe")), "ledger");
  InNewProcess([] { EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), "pro"); });
}

// A double click starts two programs at once, and a script may start more. Each round is a first start on a
// data root of its own.
TEST_F(DevelopmentEdition, FirstStartsAtOnceAllSucceed) {
  int round = 0;
  for (const int programs : {2, 2, 2, 6, 6}) {
    // Set before the children are made, so that they start with it. The bin folder is the same in
    // all rounds, so only the first round begins without a link there.
    Platform::SetDataRoot(Support::ScratchPath("round " + std::to_string(++round)));
    SCOPED_TRACE(testing::Message() << programs << " programs on " << Platform::DataRoot());
    std::vector<std::unique_ptr<Support::ChildProcess>> starts;
    for (int i = 0; i < programs; ++i) {
      starts.push_back(std::make_unique<Support::ChildProcess>([i](const Support::Channel& parent) {
        // Holds each program until all of the round have been made, so that the installations
        // overlap instead of running one by one.
        parent.Receive();
        // Odd programs spell the flavor "PRO" and even ones "pro"; both must end up as the one
        // flavor "pro".
        EXPECT_TRUE(Host::InstallDevelopmentEdition(i % 2 ? "PRO" : "pro"));
        EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), "pro");
      }));
    }
    for (const auto& start : starts) start->Send();
    for (const auto& start : starts) EXPECT_EQ(start->Wait(), 0);

    // A start after the rush must find sound stores and be able to write to them.
    InNewProcess([] {
      EXPECT_EQ(CAppParameters::Instance().GetStatus(), kStoreOk);
      EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), "pro");
      const CString branch = "Window";
      EXPECT_EQ(
          CAppParameters::Instance().WriteValueData(kXmlProductStore, kFlavorLevel, "Width", 800, &branch),
          S_OK);
    });
  }
  EXPECT_EQ(std::filesystem::read_symlink(Support::ScratchPath("bin/vxappPro.exe")), "ledger");
}

TEST_F(DevelopmentEdition, IsRefusedWithoutAVersionOrAnExecutableOfItsOwn) {
  // Each case spoils one thing: the first two pair version 29.0 with a flavor that is refused, the
  // other three pair "pro" with a version that is refused.
  const struct {
    const char* version;
    const char* flavor;
  } cases[] = {{"29.0", "nosuch"}, {"29.0", ""}, {"11.0", "pro"}, {"31.0", "pro"}, {"", "pro"}};
  for (const auto& [version, flavor] : cases) {
    SCOPED_TRACE(testing::Message() << version << " " << flavor);
    Support::WriteExecutable(exe, version);
    InNewProcess([&] { EXPECT_FALSE(Host::InstallDevelopmentEdition(flavor)); });
    // A refusal must come before anything is registered. The cases share one data root, so
    // leftovers of one would also show in the next.
    EXPECT_EQ(CommonFilesPath(), "");
    EXPECT_FALSE(PathFileExistsA("bin/vxappPro.exe"));
  }
}

}  // namespace
