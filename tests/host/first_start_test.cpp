// A program's first start on a machine where nothing can be kept: it says what stops it, in words that tell
// the user what to mend, and the next start after the mending works.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/child_process.h"
#include "support/executables.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "support/small_disk.h"
#include "vxhost/application.h"
#include "vxhost/installation.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/process.h"
#include "vxtools/config/app_parameters.h"

namespace {

using namespace Support;
using testing::HasSubstr;

constexpr int64_t kMounted = 1, kNoMount = 2;
constexpr uid_t kNobody = 65534;

// All that a start says, in the log and in message boxes.
struct Start {
  bool isInstalled = false;
  HRESULT saved = E_FAIL;
  std::string said;
};

// In a process of its own, since the edition is settled once in a process: installs as a program under
// development does, starts, and saves one setting.
Start StartOnce() {
  Start start;
  ChildProcess program([&](const Channel& parent) {
    const EventRecorder log;
    const MessageBoxRecorder screen;
    const bool isInstalled = Host::InstallDevelopmentEdition("pro");
    HRESULT saved = E_FAIL;
    {
      const Host::Application application;
      saved = CAppParameters::Instance().WriteValueData(kXmlProductStore, kFlavorLevel, "Width", 800);
    }
    std::string said;
    for (const auto& text : log.Texts()) said += text + "\n";
    for (const auto& text : screen.Texts()) said += text + "\n";
    parent.Send(isInstalled);
    parent.Send(saved);
    for (const char c : said) parent.Send(c);
  });
  start.isInstalled = program.Receive().value_or(0) != 0;
  start.saved = static_cast<HRESULT>(program.Receive().value_or(E_FAIL));
  while (const auto c = program.Receive()) start.said += static_cast<char>(*c);
  EXPECT_EQ(program.Wait(), 0);
  return start;
}

void Remount(const std::string& disk, unsigned long flags) {
  ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | flags, nullptr), 0) << disk;
}

// The data root lies on a small disk of the case's own. `stop` keeps the start from writing there, `mend`
// takes the cause away again.
struct Cause {
  const char* name;
  bool isInstalledBefore;  // On a sound disk, so that only the settings themselves meet the cause.
  std::function<void(const std::string&disk)> stop, mend;
  const char* said;
};

TEST(FirstStart, SaysWhatStopsItAndWorksOnceThatIsMended) {
  const Cause causes[] = {
      {"a full disk", false, [](const std::string& disk) { FillUp(disk + "filler"); },
       [](const std::string& disk) { std::filesystem::remove(disk + "filler"); }, "the disk is full"},
      {"a full disk after the installation", true, [](const std::string& disk) { FillUp(disk + "filler"); },
       [](const std::string& disk) { std::filesystem::remove(disk + "filler"); },
       "The disk that holds it is full"},
      {"a read-only disk", false, [](const std::string& disk) { Remount(disk, MS_RDONLY); },
       [](const std::string& disk) { Remount(disk, 0); }, "the folder cannot be written"},
      // As a user who is no superuser, for whom a folder's mode counts.
      {"a data folder that its user may not write", false,
       [](const std::string& disk) {
         for (const auto& entry : std::filesystem::recursive_directory_iterator(ScratchPath())) {
           ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
         }
         ASSERT_EQ(chown(ScratchPath().c_str(), kNobody, kNobody), 0);
         ASSERT_EQ(chmod((disk + "root").c_str(), 0555), 0);
         ASSERT_EQ(setgid(kNobody), 0);
         ASSERT_EQ(setuid(kNobody), 0);
       },
       [](const std::string& disk) { ASSERT_EQ(chmod((disk + "root").c_str(), 0755), 0); },
       "the folder cannot be written"},
  };
  for (const Cause& cause : causes) {
    SCOPED_TRACE(cause.name);
    ChildProcess machine([&](const Channel& test) {
      const std::string disk = ScratchPath(fmt::format("disk{}/", &cause - causes));
      if (!MountSmallDisk(disk, size_t{1} << 20)) return test.Send(kNoMount);
      test.Send(kMounted);
      ASSERT_TRUE(std::filesystem::create_directory(disk + "root"));
      Platform::SetDataRoot(disk + "root/");
      WriteExecutable(ScratchPath("bin/ledger"), "29.0 R1");
      Platform::SetExecutablePath(ScratchPath("bin/ledger"));
      if (cause.isInstalledBefore) {
        ASSERT_EQ(ChildProcess([](auto&) { ASSERT_TRUE(Host::InstallDevelopmentEdition("pro")); }).Wait(), 0);
      }

      cause.stop(disk);
      const Start stopped = StartOnce();
      EXPECT_NE(stopped.saved, S_OK);
      EXPECT_THAT(stopped.said, HasSubstr(cause.said));

      cause.mend(disk);
      const Start mended = StartOnce();
      EXPECT_TRUE(mended.isInstalled);
      EXPECT_EQ(mended.saved, S_OK);
      EXPECT_EQ(mended.said.find("Cannot Continue"), std::string::npos) << mended.said;
    });
    if (machine.Receive() == kNoMount) GTEST_SKIP() << "this process may not mount a disk of its own";
    EXPECT_EQ(machine.Wait(), 0);
  }
}

}  // namespace
