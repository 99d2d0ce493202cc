// What the program keeps for its user below the data root (settings, registry keys, the event log) is the
// user's alone. Another user on the machine, here the login 65534, can neither read nor lock what it makes,
// nor send a write elsewhere through a link of its own, nor hold up a program for long with a lock it takes
// where an earlier version left a file or folder open to all.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/child_process.h"
#include "support/executables.h"
#include "support/folders.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/profile.h"
#include "vxhost/application.h"
#include "vxhost/installation.h"
#include "vxplatform/files/data_folders.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/files/version_info.h"
#include "vxplatform/registry/registry.h"
#include "vxtools/config/app_parameters.h"
#include "vxtools/config/store/xml_data_file.h"
#include "vxtools/config/store/xml_node.h"

namespace {

using namespace std::chrono_literals;
using Support::Channel;
using Support::ChildProcess;
using Support::ReadFile;
using Support::ScratchPath;

constexpr uid_t kStranger = 65534;
constexpr unsigned kHangingSeconds = 20;
constexpr auto kFewSeconds = 8s;

void BecomeStranger() {
  ASSERT_EQ(setgroups(0, nullptr), 0);
  ASSERT_EQ(setresgid(kStranger, kStranger, kStranger), 0);
  ASSERT_EQ(setresuid(kStranger, kStranger, kStranger), 0);
}

// Runs `body` as the stranger, in a process of its own, and answers how it ended.
int AsStranger(const std::function<void()>& body) {
  return ChildProcess([&](const Channel&) {
           BecomeStranger();
           body();
         })
      .Wait();
}

// Runs `body` in a process of its own, which must be done within kHangingSeconds.
int Briefly(const std::function<void()>& body) {
  return ChildProcess([&](const Channel&) {
           alarm(kHangingSeconds);
           body();
         })
      .Wait();
}

template <class Work>
std::chrono::steady_clock::duration TimeOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

mode_t ModeOf(const std::string& path) {
  struct stat status;
  return lstat(Platform::NativePath(path).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The scratch folder as a home whose owner lets others pass through it, as most do.
void LetOthersPass() { ASSERT_EQ(chmod(ScratchPath().c_str(), 0755), 0); }

// As an earlier version left them: every folder on the way open to all.
void MakeOpenFolders(const std::string& path) {
  std::string made;
  for (const auto& step : std::filesystem::path(Platform::NativePath(path))) {
    made = (std::filesystem::path(made) / step).string();
    if (made.size() > ScratchPath().size() && !std::filesystem::exists(made)) {
      ASSERT_TRUE(std::filesystem::create_directory(made)) << made;
      ASSERT_EQ(chmod(made.c_str(), 0755), 0);
    }
  }
}

std::string UserSettingsPath() { return Platform::NativePath(*GetXMLDataFilePath(kXmlUserProductStore)); }

StoreStatus SaveSetting(const char* value) {
  StoreStatus status = kStoreOk;
  const DataNodePtr node =
      CreateXMLFlavorNode(kXmlUserProductStore, 29, "pro", kNodeReadWrite, nullptr, nullptr, &status);
  return node ? node->SetStringValue("setting", value) : status;
}

DWORD SaveKey(const char* value) {
  Platform::OwnedKey key;
  const DWORD made =
      RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ledger", nullptr, KEY_WRITE, key.Receive(), nullptr);
  if (made != ERROR_SUCCESS) return made;
  return RegSetValueExA(key.Get(), "Setting", REG_SZ, value, static_cast<DWORD>(strlen(value) + 1));
}

std::string KeyFilePath() {
  return Platform::DataRoot() + "registry/current_user.sub/software.sub/ledger.key";
}

// What standard error hears in `body`.
std::string HeardOnStandardError(const std::function<void()>& body) {
  const std::string heard = ScratchPath("heard");
  ChildProcess child([&](const Channel&) {
    alarm(kHangingSeconds);
    const int file = open(heard.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_EQ(dup2(file, STDERR_FILENO), STDERR_FILENO);
    close(file);
    body();
  });
  EXPECT_EQ(child.Wait(), 0);
  return ReadFile(heard);
}

// ---- Private when made

// Each folder that the program makes below the data root is 0700, each file 0600, and the stranger reads
// none of them; a folder that was there keeps the mode that its user gave it.
TEST(PrivateFiles, WhatTheProgramMakesIsTheUsersAlone) {
  LetOthersPass();
  const std::string root = Platform::DataRoot();
  MakeOpenFolders(root);

  ASSERT_EQ(SaveSetting("secret"), kStoreOk);
  ASSERT_EQ(SaveKey("secret"), ERROR_SUCCESS);
  VX_LOG("secret");
  const std::string log = Util::Ops::EventLogPath().c_str();

  EXPECT_EQ(ModeOf(root), 0755u);
  for (const std::string& folder : {root + "registry", root + "registry/current_user.sub", root + "user",
                                    Platform::FolderOf(UserSettingsPath()), Platform::FolderOf(log)}) {
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  }
  for (const std::string& file : {UserSettingsPath(), UserSettingsPath() + ".lock", KeyFilePath(), log}) {
    EXPECT_EQ(ModeOf(file), 0600u) << file;
    EXPECT_THAT(ReadFile(file), testing::HasSubstr(file.ends_with(".lock") ? "" : "secret")) << file;
    EXPECT_EQ(AsStranger([&] { EXPECT_LT(open(file.c_str(), O_RDONLY), 0) << file; }), 0);
  }

  // A lock that an earlier version left open to all is the user's alone from its next use on, and so no
  // longer a place where the stranger can hold up a save.
  const std::string lock = UserSettingsPath() + ".lock";
  ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
  EXPECT_EQ(Briefly([] { EXPECT_EQ(SaveSetting("again"), kStoreOk); }), 0);
  EXPECT_EQ(ModeOf(lock), 0600u);
  EXPECT_EQ(ModeOf(UserSettingsPath()), 0600u);
}

// ---- No write through a stranger's link

// Where the stranger may write, it plants links at the names of the user's files, or of the log's folder.
// Nothing outside is written or made, the refusal is heard on standard error, and a link that the user made
// is still followed.
TEST(PrivateFiles, NoWriteGoesThroughALinkThatAStrangerMade) {
  LetOthersPass();
  const std::string outside = ScratchPath("outside/profile");
  Support::WriteFile(outside, "the user's own\n");
  ASSERT_EQ(chmod(ScratchPath("outside").c_str(), 0755), 0);
  MakeOpenFolders(Platform::FolderOf(UserSettingsPath()));
  MakeOpenFolders(Platform::FolderOf(KeyFilePath()));
  MakeOpenFolders(Platform::KnownFolderPath(Platform::KnownFolder::kUserData) + "Logs/");
  const std::string log = Util::Ops::EventLogPath().c_str();
  ASSERT_EQ(chmod(Platform::FolderOf(log).c_str(), 0755), 0);
  // A key that reads as one, so that the program goes on to write it.
  const std::string keys = ScratchPath("outside/keys"), key = keys + "/ledger.key";
  ASSERT_EQ(Briefly([] { ASSERT_EQ(SaveKey("before"), ERROR_SUCCESS); }), 0);
  std::filesystem::create_directory(keys);
  std::filesystem::copy_file(KeyFilePath(), key);
  const auto outsideNow = [] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ScratchPath("outside")))
      files[entry.path()] = entry.is_directory() ? "" : ReadFile(entry.path().string());
    return files;
  };
  const auto before = outsideNow();
  const std::string logFolder = log.substr(0, log.rfind('/'));
  const std::string keyFolder = KeyFilePath().substr(0, KeyFilePath().rfind('/'));

  const struct {
    const char* what;
    std::string name;
    std::string target;
    std::function<void()> write;
  } cases[] = {
      {"the settings", UserSettingsPath(), outside, [] { EXPECT_NE(SaveSetting("planted"), kStoreOk); }},
      {"a registry key", KeyFilePath(), key, [] { EXPECT_NE(SaveKey("planted"), ERROR_SUCCESS); }},
      {"a registry key's folder", keyFolder, keys,
       [] {
         EXPECT_NE(SaveKey("planted"), ERROR_SUCCESS);
         EXPECT_NE(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Ledger"), ERROR_SUCCESS);
       }},
      {"the log", log, outside,
       [] {
         for (int line = 0; line < 3; ++line) VX_LOG("planted");
       }},
      {"the log's folder", logFolder, ScratchPath("outside"),
       [] {
         for (int line = 0; line < 3; ++line) VX_LOG("planted");
       }},
  };
  for (const auto& [what, name, target, write] : cases) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(name);
    ASSERT_EQ(chmod(Platform::FolderOf(name).c_str(), 0777), 0);
    ASSERT_EQ(AsStranger([&] { ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0); }), 0);

    const std::string heard = HeardOnStandardError(write);
    EXPECT_THAT(heard, testing::HasSubstr("is a link that user 65534 made"));
    EXPECT_EQ(outsideNow(), before);
    if (std::string_view(what).starts_with("the log")) {
      EXPECT_THAT(heard, testing::HasSubstr("planted"));
    } else {
      const std::string step = std::filesystem::path(name).filename();
      EXPECT_THAT(ReadFile(log), testing::HasSubstr("\"" + step + "\" is a link that user 65534 made"));
    }
    std::filesystem::remove(name);
  }

  // The user's own link is the user's choice.
  const std::string copy = ScratchPath("outside/copy.dat");
  Support::WriteFile(copy, "");
  std::filesystem::create_symlink(copy, UserSettingsPath());
  EXPECT_EQ(Briefly([] { EXPECT_EQ(SaveSetting("linked"), kStoreOk); }), 0);
  EXPECT_THAT(ReadFile(copy), testing::HasSubstr("linked"));
}

// ---- Bounded waits

// A child that holds a shared lock on `path` as the stranger, once it could, until it is ended.
class StrangersLock {
 public:
  explicit StrangersLock(std::string path)
      : m_process([path = std::move(path)](const Channel& test) {
          BecomeStranger();
          const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
          test.Send(file >= 0 && flock(file, LOCK_SH | LOCK_NB) == 0);
          test.Receive();
        }) {}
  ~StrangersLock() {
    m_process.Send();
    m_process.Wait();
  }
  bool IsHeld() { return m_process.Receive().value_or(0) == 1; }

 private:
  ChildProcess m_process;
};

// With the folders and files that an earlier version left open to all, the stranger may lock them. No wait
// lasts more than a few seconds, and each answer is true.
TEST(PrivateFiles, AStrangersLockHoldsUpNobodyForLong) {
  LetOthersPass();
  const std::string registry = Platform::DataRoot() + "registry";
  MakeOpenFolders(registry + "/");
  {
    StrangersLock lock(registry);
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_EQ(Briefly([] {
                DWORD answer = ERROR_SUCCESS;
                EXPECT_LT(TimeOf([&] { answer = SaveKey("held"); }), kFewSeconds);
                EXPECT_EQ(answer, ERROR_LOCK_VIOLATION);
              }),
              0);
  }
  EXPECT_EQ(Briefly([] { EXPECT_EQ(SaveKey("free"), ERROR_SUCCESS); }), 0);

  const std::string ini = ScratchPath("shared/ledger.ini");
  MakeOpenFolders(ScratchPath("shared/"));
  {
    StrangersLock lock(ScratchPath("shared"));
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_EQ(Briefly([&] {
                bool written = true;
                EXPECT_LT(
                    TimeOf([&] { written = _UtilWritePrivateProfileString("a", "b", "c", ini.c_str()); }),
                    kFewSeconds);
                EXPECT_FALSE(written);
              }),
              0);
  }

  MakeOpenFolders(Platform::KnownFolderPath(Platform::KnownFolder::kUserData) + "Logs/");
  const std::string log = Util::Ops::EventLogPath().c_str();
  Support::WriteFile(log, "");
  ASSERT_EQ(chmod(log.c_str(), 0644), 0);
  ASSERT_EQ(chmod(Platform::FolderOf(log).c_str(), 0755), 0);
  {
    StrangersLock lock(log);
    ASSERT_TRUE(lock.IsHeld());
    const std::string heard = HeardOnStandardError([] {
      EXPECT_LT(TimeOf([] {
                  for (int line = 0; line < 20; ++line) VX_LOG("line %d", line);
                }),
                kFewSeconds);
    });
    EXPECT_THAT(heard, testing::HasSubstr("line 19"));
  }
}

// Installed once, the edition is found installed while the stranger holds the installation's lock.
TEST(PrivateFiles, AnInstalledEditionIsFoundInstalledWhileAStrangerHoldsTheInstallationsLock) {
  LetOthersPass();
  const std::string exe = ScratchPath("bin/ledger");
  Support::WriteExecutable(exe, "29.0 R1");
  Platform::SetExecutablePath(exe);
  const std::string common = Platform::KnownFolderPath(Platform::KnownFolder::kCommonData);
  MakeOpenFolders(common);
  EXPECT_EQ(Briefly([] { EXPECT_TRUE(Host::InstallDevelopmentEdition("pro")); }), 0);
  ASSERT_EQ(chmod((common + "installation.lock").c_str(), 0644), 0);

  StrangersLock lock(common + "installation.lock");
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_EQ(Briefly([] {
              bool installed = false;
              EXPECT_LT(TimeOf([&] { installed = Host::InstallDevelopmentEdition("pro"); }), kFewSeconds);
              EXPECT_TRUE(installed);
              EXPECT_STREQ(CAppParameters::Instance().GetFlavor(), "pro");
            }),
            0);
}

// A program starts within a few seconds while the stranger holds the registry's folder.
TEST(PrivateFiles, AProgramStartsWhileAStrangerHoldsTheRegistry) {
  LetOthersPass();
  const std::string registry = Platform::DataRoot() + "registry";
  MakeOpenFolders(registry + "/");
  StrangersLock lock(registry);
  ASSERT_TRUE(lock.IsHeld());
  EXPECT_EQ(Briefly([] { EXPECT_LT(TimeOf([] { const Host::Application application; }), kFewSeconds); }), 0);
}

}  // namespace
