/*
 * Tests where the file behind the XML stores lies, who may create it, when it is read again, and
 * how changes stay whole when several processes make them. Tests work through nodes from the
 * fixture or call the accessor directly, then compare the returned status with the file on disk
 * and the messages shown. Two stores share one file and its lock, so several tests set them
 * against each other. Child processes hold locks, die or compete for turns, and report over a
 * channel, often after a first exchange that fixes the order of events. Where a wait is measured,
 * a fake clock counts the sleeping.
 */
#include "vxtools/config/store/xml_data_file.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "support/child_process.h"
#include "vxbasekit/config_values.h"
#include "vxplatform/files/data_folders.h"
#include "xml_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// This text has 91 bytes, the length against which the short and the damaged file below are
// chosen. A later save writes the document without these line breaks.
constexpr char kTemplate[] =
    "<?xml version=\"1.0\" ?>\r\n<VXAPPCONFIG>\r\n<SORRELMARK />\r\n<SORRELMARKCOMMON />\r\n</VXAPPCONFIG>";
// With 13 + 100 = 113 bytes this is longer than the template, so it is not taken for a short file,
// and its root element never closes.
const std::string kDamaged = "<VXAPPCONFIG>" + std::string(100, 'x');

class XmlDataFile : public XmlFixture {
 protected:
  // Reports only the status. The document is dropped on return, and what stays loaded is up to the
  // accessor.
  StoreStatus Load(eVXMainKeyTag store, eVXNodeAccessPermissionTag access) {
    std::shared_ptr<XmlDocument> document;
    CVXXMLDataFileAccessor::GetInstance().GetDocument(&document, store, access, &status);
    return status;
  }
};

// Both the soft and the hard limit are lowered for good, so call this only in a child process.
// Writing past the limit raises SIGXFSZ, which by default ends the process; the core limit of zero
// keeps that from leaving a core file.
void LimitFileSize(rlim_t bytes) {
  const rlimit size = {bytes, bytes}, noCore = {0, 0};
  setrlimit(RLIMIT_FSIZE, &size);
  setrlimit(RLIMIT_CORE, &noCore);
}

TEST_F(XmlDataFile, ByDefaultTheFileLiesBelowTheDataRoot) {
  // The path mixes both kinds of slashes, as the function returns it. It has to go through
  // NativePath before the file can be opened.
  const std::string path = Platform::DataRoot() + "user/COMMON FILES\\DAXMOR\\SORRELMARK\\vxapp_cuconfig.dat";
  EXPECT_EQ(GetXMLDataFilePath(kXmlUserCommonStore), path);
  ASSERT_EQ(Load(kXmlUserCommonStore, kNodeReadWrite), kStoreOk);
  EXPECT_EQ(Support::ReadFile(Platform::NativePath(path)), kTemplate);
}

TEST_F(XmlDataFile, TheFolderComesFromTheRegistry) {
  // A separator is added only where the folder does not end in one of either kind. The long folder
  // would give 242 + 1 + 18 = 261 characters, and there is then no path at all.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"C:\\Data", "C:\\Data\\vxapp_cuconfig.dat"},
      {"C:\\Data\\", "C:\\Data\\vxapp_cuconfig.dat"},
      {"/data/", "/data/vxapp_cuconfig.dat"},
      {"", std::nullopt},
      {std::string(242, 'x'), std::nullopt}};
  for (const auto& [folder, expected] : cases) {
    PutText(kCommonKey, "CommonFilesUserDataPath", folder);
    EXPECT_EQ(GetXMLDataFilePath(kXmlUserCommonStore), expected);
  }
  // The folder is still the overlong one from the last case, so even a writer gets no document.
  EXPECT_EQ(Load(kXmlUserCommonStore, kNodeReadWrite), kStoreNoNode);
  EXPECT_EQ(GetXMLDataFilePath(kCommonStore), std::nullopt);
}

TEST_F(XmlDataFile, OnlyAWriterMakesAMissingFile) {
  EXPECT_EQ(Load(kXmlUserProductStore, kNodeRead), kStoreNotPermitted);
  // A reader does not even leave a folder behind.
  EXPECT_FALSE(PathFileExistsA("data/user"));
  EXPECT_EQ(Load(kXmlUserProductStore, kNodeReadWrite), kStoreOk);
  EXPECT_EQ(Support::ReadFile("data/user/COMMON FILES/DAXMOR/SORRELMARK/vxapp_cuconfig.dat"), kTemplate);

  // This file blocks the making of the folder that the product store is configured to use.
  Support::WriteFile("xml", "a file where the folder belongs");
  EXPECT_EQ(Load(kXmlProductStore, kNodeReadWrite), kStoreNotPermitted);

  Platform::OwnedKey key;
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCommonKey.c_str(), KEY_WRITE, key.Receive());
  // Without the registry value the file moves to the default place below the data root, and the
  // blocked folder no longer matters.
  RegDeleteValueA(key.Get(), "CommonFilesDataPath");
  EXPECT_EQ(Load(kXmlCommonStore, kNodeReadWrite), kStoreOk);
  EXPECT_EQ(Support::ReadFile("data/common/COMMON FILES/DAXMOR/SORRELMARK/vxapp_config.dat"), kTemplate);
  EXPECT_THAT(messages.boxes, ElementsAre());
}

TEST_F(XmlDataFile, AShortFileCountsAsTheTemplate) {
  // One byte less than the template's 91. Reading leaves these bytes on disk; only the writer's
  // save replaces them.
  ReplaceFile(std::string(90, '?'));
  EXPECT_TRUE(Root());
  EXPECT_EQ(Saved(), std::string(90, '?'));
  EXPECT_TRUE(Flavor());
  EXPECT_THAT(Saved(), HasSubstr("<SORRELMARKCOMMON />"));
}

TEST_F(XmlDataFile, AFileThatCannotBeMadeReadsAsTheTemplate) {
  PutText(kCommonKey, "CommonFilesDataPath", "/proc");
  EXPECT_THAT(ChildNames(*Root()), ElementsAre());
  // What could not be saved is not kept in memory either.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(Flavor());
    EXPECT_EQ(status, kStoreNotPermitted);
  }
  EXPECT_THAT(ChildNames(*Root()), ElementsAre());
  // One message covers all the failed attempts, not one for each.
  EXPECT_THAT(messages.Texts(), ElementsAre(testing::EndsWith("/proc\\vxapp_config.dat")));
}

TEST_F(XmlDataFile, AReadOnlyFileCannotBeRead) {
  WriteStore("");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(Load(kXmlProductStore, kNodeRead), kStoreNoNode);
  // The other store of the same file fails as well, but the user is told only once.
  EXPECT_EQ(Load(kXmlCommonStore, kNodeRead), kStoreNoNode);
  ASSERT_THAT(messages.Texts(), ElementsAre(HasSubstr("read-only")));
  EXPECT_EQ(messages.boxes[0].caption, "Sorrelmark Error Message");

  // The refusal is not remembered: the store loads as soon as the attribute is gone.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Load(kXmlProductStore, kNodeRead), kStoreOk);
}

TEST_F(XmlDataFile, ADamagedFileIsReportedOnceAndNeverOverwritten) {
  std::string opened;
  // The comma expression notes the page and then reports success to the caller.
  Platform::SetLaunchHandler([&](const char*, const char* page) { return opened = page, ERROR_SUCCESS; });
  FileSystem::DCE::SetValue(FileSystem::DCE::kGeneralSection, "ConfigurationHelpPage",
                            "https://help.example/");
  messages.answers = {IDYES};

  const auto node = Flavor();
  // The node was opened while the file was sound, so the damage has to be noticed at its next use,
  // not only when a node is opened.
  ReplaceFile(kDamaged);
  EXPECT_EQ(node->SetIntValue("a", 1), kStoreNoNode);
  EXPECT_NE(dynamic_cast<CVXAppXMLParameterNode&>(*node).GetLastErrorText(), "");
  EXPECT_EQ(node->DeleteNode(), kStoreNoNode);
  EXPECT_FALSE(Flavor("other"));
  EXPECT_EQ(status, kStoreNoNode);
  EXPECT_EQ(Load(kXmlCommonStore, kNodeReadWrite), kStoreNoNode);

  EXPECT_EQ(Saved(), kDamaged);
  // The test can take the lock itself, so none of the failed calls above has kept it.
  EXPECT_TRUE(Platform::FileLock(path).IsHeld());
  ASSERT_THAT(messages.Texts(), ElementsAre(HasSubstr("damaged")));
  EXPECT_EQ(messages.boxes[0].style, MB_YESNO | MB_ICONSTOP);
  EXPECT_EQ(opened, "https://help.example/");
}

TEST_F(XmlDataFile, OnlyTheWriteTimeMakesAFileStale) {
  WriteStore("<a/>");
  Root();
  const auto time = std::filesystem::last_write_time(path);
  WriteStore("<a/><b/>");
  // With the old time restored, the new content goes unseen, even though the size differs.
  std::filesystem::last_write_time(path, time);
  EXPECT_THAT(ChildNames(*Root()), ElementsAre("a"));
  // An earlier time also counts as a change, so times are compared for being different, not for
  // being newer. A file restored from a backup is read this way.
  std::filesystem::last_write_time(path, time - std::chrono::hours(1));
  EXPECT_THAT(ChildNames(*Root()), ElementsAre("a", "b"));
}

TEST_F(XmlDataFile, TheTwoStoresOfAFileExcludeEachOtherAcrossASave) {
  Support::FakeClock clock;
  const auto product = Flavor();
  const auto common =
      Root(kXmlCommonStore)->CreateChild("Shared", kNodeReadWrite, &status, &created, nullptr);
  {
    // The product store's own change nests inside this lock and does not sleep. The common store
    // uses the same file and gives up after 500 ms, although it is in the same process.
    const CXMLFileLocker outer(kXmlProductStore, kNodeReadWrite);
    EXPECT_EQ(product->SetIntValue("a", 1), kStoreOk);
    EXPECT_EQ(clock.sleptMilliseconds, 0);
    EXPECT_EQ(common->SetIntValue("b", 2), kStoreNotPermitted);
    EXPECT_EQ(clock.sleptMilliseconds, 500);
    EXPECT_FALSE(common->ValueExists("b"));
  }
  EXPECT_EQ(common->SetIntValue("c", 3), kStoreOk);
  // The later save through the common store has kept what the product store wrote.
  EXPECT_THAT(Saved(), testing::ContainsRegex("<a>1</a>.*<Shared><c>3</c></Shared>"));
}

TEST_F(XmlDataFile, AChangeWaitsForAnotherProcessUntilItIsGone) {
  const auto node = Flavor();
  Support::ChildProcess holder([](const Support::Channel& parent) {
    const CXMLFileLocker lock(kXmlProductStore, kNodeReadWrite);
    parent.Send();
    parent.Receive();
  });
  // Only now is it certain that the child holds the lock. It then waits for a message that never
  // comes.
  holder.Receive();

  Support::FakeClock clock;
  const std::string before = Saved();
  EXPECT_FALSE(Flavor("other"));
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_EQ(clock.sleptMilliseconds, 500);
  EXPECT_EQ(Saved(), before);

  // The holder dies during the first sleep of the next attempt. That one sleep lasts 1 ms, hence
  // 500 + 1 = 501 below, and the lock is gone with its process.
  clock.afterSleep = [&] { holder.Kill(); };
  EXPECT_EQ(node->SetIntValue("a", 1), kStoreOk);
  EXPECT_EQ(clock.sleptMilliseconds, 501);
}

TEST_F(XmlDataFile, AChangedFileIsWaitedForOnlyAsLongAsForALock) {
  WriteStore("<old/>");
  EXPECT_THAT(ChildNames(*Root()), ElementsAre("old"));
  Support::ChildProcess holder([](const Support::Channel& parent) {
    const CXMLFileLocker lock(kXmlProductStore, kNodeReadWrite);
    parent.Send();
    parent.Receive();
  });
  holder.Receive();
  // Written past the lock, so that the loaded document is stale while the lock is still held.
  WriteStore("<new/>");

  Support::FakeClock clock;
  std::shared_ptr<XmlDocument> document;
  // The call fails and gives no document, yet the status stays kStoreOk. Callers must look at the
  // result as well; OpenXMLRootNode turns this case into kStoreNoNode.
  EXPECT_FALSE(
      CVXXMLDataFileAccessor::GetInstance().GetDocument(&document, kXmlProductStore, kNodeRead, &status));
  EXPECT_EQ(status, kStoreOk);
  EXPECT_EQ(document, nullptr);
  EXPECT_EQ(clock.sleptMilliseconds, 500);
  EXPECT_FALSE(OpenXMLRootNode(kXmlProductStore, kNodeRead, &status));
  EXPECT_EQ(status, kStoreNoNode);

  holder.Kill();
  EXPECT_THAT(ChildNames(*OpenXMLRootNode(kXmlProductStore, kNodeRead, &status)), ElementsAre("new"));
  EXPECT_THAT(messages.boxes, ElementsAre());
}

TEST_F(XmlDataFile, OnlyAWriterOfALoadedFileMayLockOrSaveIt) {
  auto& accessor = CVXXMLDataFileAccessor::GetInstance();
  Root();
  using Operation = bool (CVXXMLDataFileAccessor::*)(eVXMainKeyTag, eVXNodeAccessPermissionTag, StoreStatus*);
  // Access is refused to a reader of the loaded store, while the common store, which nobody has
  // loaded, gives kStoreNoNode even to a writer.
  for (const Operation operation : {&CVXXMLDataFileAccessor::LockFile, &CVXXMLDataFileAccessor::UnlockFile,
                                    &CVXXMLDataFileAccessor::SaveFile}) {
    EXPECT_FALSE((accessor.*operation)(kXmlProductStore, kNodeRead, &status));
    EXPECT_EQ(status, kStoreNotPermitted);
    EXPECT_FALSE((accessor.*operation)(kXmlCommonStore, kNodeReadWrite, &status));
    EXPECT_EQ(status, kStoreNoNode);
  }

  // Locks nest, and only the unlocking that ends the last one succeeds.
  EXPECT_TRUE(accessor.LockFile(kXmlProductStore, kNodeReadWrite, &status));
  EXPECT_TRUE(accessor.LockFile(kXmlProductStore, kNodeReadWrite, &status));
  // False here means that an outer lock remains, not that the call went wrong. The probe of the
  // lock two lines below finds it still taken.
  EXPECT_FALSE(accessor.UnlockFile(kXmlProductStore, kNodeReadWrite, &status));
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_FALSE(Platform::FileLock(path).IsHeld());
  EXPECT_TRUE(accessor.UnlockFile(kXmlProductStore, kNodeReadWrite, &status));
  EXPECT_TRUE(Platform::FileLock(path).IsHeld());
}

TEST_F(XmlDataFile, ASaveNeverOverwritesWhatItHasNotRead) {
  Root();
  // The file changes after it was loaded, so saving the loaded document would lose the other
  // content.
  WriteStore("<theirs/>");
  EXPECT_FALSE(CVXXMLDataFileAccessor::GetInstance().SaveFile(kXmlProductStore, kNodeReadWrite, &status));
  EXPECT_THAT(Saved(), HasSubstr("<theirs/>"));
}

TEST_F(XmlDataFile, AFailedOrKilledSaveLeavesTheOldFile) {
  const auto node = Flavor();
  node->SetStringValue("a", "old");
  // An unusual mode, to show at the end that a save which replaces the file carries its
  // permissions over.
  chmod(path.c_str(), 0640);
  const std::string before = Support::ReadFile(path), large(200'000, 'x');

  Support::ChildProcess failing([&](auto&) {
    // With the signal ignored, the write that passes 100,000 bytes fails with an error instead of
    // ending the process, and the old value has to come back in memory.
    std::signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(large.size() / 2);
    EXPECT_EQ(node->SetStringValue("a", large.c_str()), kStoreNotPermitted);
    EXPECT_EQ(TextOf(*node, "a"), "old");
  });
  EXPECT_EQ(failing.Wait(), 0);
  // Here the signal keeps its default action, so the process dies in the middle of the write, with
  // no chance to clean up.
  Support::ChildProcess killed([&](auto&) {
    LimitFileSize(large.size() / 2);
    node->SetStringValue("a", large.c_str());
  });
  EXPECT_EQ(killed.Wait(), 128 + SIGXFSZ);
  EXPECT_EQ(Support::ReadFile(path), before);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Platform::FolderOf(path))) {
    names.push_back(entry.path().filename());
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre("vxapp_config.dat", "vxapp_config.dat.lock"));

  EXPECT_EQ(node->SetStringValue("a", "new"), kStoreOk);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms{0640});
}

// Another program, or the user, takes the file away while a program runs. What the program reads is what the
// file holds, and a new file is made as at a first start.
TEST_F(XmlDataFile, AFileDeletedUnderARunningProgramIsMadeAgainAtTheNextSave) {
  // The change happens in a child, so this process learns of it only from the disk and still holds
  // its loaded document.
  const auto inAnotherProcess = [](const std::function<void()>& body) {
    EXPECT_EQ(Support::ChildProcess([&](auto&) { body(); }).Wait(), 0);
  };
  const std::string folder = Platform::FolderOf(path);
  const struct {
    const char* name;
    std::function<void()> takeAway;
  } cases[] = {
      {"the file", [&] { std::filesystem::remove(path); }},
      {"the file and its lock",
       [&] {
         std::filesystem::remove(path);
         std::filesystem::remove(path + ".lock");
       }},
      {"the folder", [&] { std::filesystem::remove_all(folder); }},
  };
  for (const auto& [name, takeAway] : cases) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Flavor()->SetStringValue("x1", "one"), kStoreOk);
    inAnotherProcess(takeAway);
    EXPECT_EQ(Flavor()->SetStringValue("x2", "two"), kStoreOk);
    EXPECT_EQ(TextOf(*Flavor(), "x2"), "two");
    // The value was saved before the file vanished. Reading it from memory, or writing it back
    // with x2, would bring it to life again.
    EXPECT_EQ(TextOf(*Flavor(), "x1"), "<-2>");
    EXPECT_EQ(Saved(),
              "<?xml version=\"1.0\"?><VXAPPCONFIG><SORRELMARK><VERSION number=\"27.0\"><FLAVOR name=\"pro\">"
              "<x2>two</x2></FLAVOR></VERSION></SORRELMARK><SORRELMARKCOMMON /></VXAPPCONFIG>");
    inAnotherProcess([&] { EXPECT_EQ(TextOf(*Flavor("pro", kNodeRead), "x2"), "two"); });
  }

  // With a file where the folder was, nothing can be saved, and nothing unsaved is read.
  const auto node = Flavor();
  inAnotherProcess([&] {
    std::filesystem::remove_all(folder);
    // The folder's name ends in a separator, which has to go before a file can take its place.
    Support::WriteFile(folder.substr(0, folder.size() - 1), "");
  });
  EXPECT_EQ(node->SetStringValue("x3", "three"), kStoreNoNode);
  EXPECT_FALSE(Flavor());
  EXPECT_EQ(status, kStoreNotPermitted);
  EXPECT_THAT(ChildNames(*Root()), ElementsAre());
  EXPECT_THAT(messages.boxes, ElementsAre());
}

// Each writer saves again the moment it has saved. The store changes hands at every save, and whoever waits
// gets its turn long before half a second has gone.
TEST_F(XmlDataFile, BusyWritersAllTakeTheirTurns) {
  Flavor();
  int saved = 0;
  // The rounds add 4 * 200 = 800 and 8 * 150 = 1200 values to the same node, so 2000 must be there
  // at the end.
  for (const auto& [writers, saves] : {std::pair{4, 200}, std::pair{8, 150}}) {
    SCOPED_TRACE(testing::Message() << writers << " writers");
    std::vector<std::unique_ptr<Support::ChildProcess>> children;
    for (int writer = 0; writer < writers; ++writer) {
      children.push_back(std::make_unique<Support::ChildProcess>([&](const Support::Channel& parent) {
        // Every child waits here until all have been made, so that they start to compete together.
        parent.Receive();
        int refused = 0;
        // As a program's settings are written: each save finds its node anew.
        for (int save = 0; save < saves; ++save) {
          // The number of writers is part of the name, so the second round cannot overwrite values
          // of the first and spoil the count.
          const std::string name = fmt::format("w{}_{}_{}", writers, writer, save);
          const auto node = Flavor();
          if (!node || node->SetIntValue(name.c_str(), save) != kStoreOk) ++refused;
        }
        parent.Send(refused);
      }));
    }
    for (const auto& child : children) child->Send();
    int refused = 0;
    // A child that ends without a report counts as having had all its saves refused.
    for (const auto& child : children) refused += child->Receive().value_or(saves);
    for (const auto& child : children) EXPECT_EQ(child->Wait(), 0);
    EXPECT_EQ(refused, 0);
    saved += writers * saves - refused;
    // Nothing that was reported saved is lost.
    EXPECT_EQ(ValueNames(*Flavor()).size(), static_cast<size_t>(saved));
  }
}

// Programs start while others save. A first load takes its turn as a save does, so a newcomer never has the
// file open at the moment a save replaces it, and nobody's save is refused for it.
TEST_F(XmlDataFile, FirstLoadsBesideBusyWritersRefuseNoSave) {
  // Written directly, so the parent has no document loaded that the starters and their programs
  // would inherit.
  WriteStore("<VERSION number=\"27.0\"><FLAVOR name=\"pro\" /></VERSION>");
  constexpr int kWriters = 4, kSaves = 250, kStarters = 4, kStarts = 300;
  // Each is a new program, whose first use of the store is its first load.
  const auto startAProgram = [&] {
    const pid_t program = fork();
    // Leaves at once, without running the exit handlers and buffered output copied from the parent
    // process.
    if (program == 0) _exit(Flavor("pro", kNodeRead) ? 0 : 1);
    int result = -1;
    // A failed fork, a failed wait, an end by a signal and a nonzero exit code all count as a
    // failed start.
    return program > 0 && waitpid(program, &result, 0) == program && result == 0;
  };
  std::vector<std::unique_ptr<Support::ChildProcess>> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    children.push_back(std::make_unique<Support::ChildProcess>([&, writer](const Support::Channel& parent) {
      parent.Receive();
      int refused = 0;
      for (int save = 0; save < kSaves; ++save) {
        const auto node = Flavor();
        if (!node || node->SetIntValue(fmt::format("w{}_{}", writer, save).c_str(), save) != kStoreOk)
          ++refused;
      }
      parent.Send(refused);
    }));
  }
  for (int starter = 0; starter < kStarters; ++starter) {
    children.push_back(std::make_unique<Support::ChildProcess>([&](const Support::Channel& parent) {
      parent.Receive();
      int failed = 0;
      for (int start = 0; start < kStarts; ++start) failed += !startAProgram();
      parent.Send(failed);
    }));
  }
  for (const auto& child : children) child->Send();
  int refusedSaves = 0, failedLoads = 0;
  // The writers come first in the list, so the index tells which total a report belongs to. A
  // missing report adds -1000, which the other three cannot balance: they reach at most 3 * 250 =
  // 750 or 3 * 300 = 900.
  for (int i = 0; i < kWriters + kStarters; ++i) {
    (i < kWriters ? refusedSaves : failedLoads) += static_cast<int>(children[i]->Receive().value_or(-1000));
    EXPECT_EQ(children[i]->Wait(), 0);
  }
  EXPECT_EQ(refusedSaves, 0);
  EXPECT_EQ(failedLoads, 0);
  EXPECT_EQ(ValueNames(*Flavor()).size(), static_cast<size_t>(kWriters * kSaves - refusedSaves));
}

// Writers killed at any moment, while they save or while they wait for their turn, keep nobody waiting and
// take nothing with them that was reported saved.
TEST_F(XmlDataFile, KilledWritersKeepNobodyWaitingAndLoseNothing) {
  Flavor();
  constexpr int kSteadyWriters = 3, kSteadySaves = 100, kKills = 40;
  // Each save that succeeds is reported as its number, and each refusal as -1.
  const auto writer = [&](const std::string& name, int saves) {
    return std::make_unique<Support::ChildProcess>([&, name, saves](const Support::Channel& parent) {
      for (int save = 0; save < saves; ++save) {
        const auto node = Flavor();
        const bool isSaved =
            node && node->SetIntValue(fmt::format("{}_{}", name, save).c_str(), save) == kStoreOk;
        // Sent only after the save has returned. A kill between the two leaves a value in the file
        // that was never reported, so the test looks for the reported values and does not count
        // them all.
        parent.Send(isSaved ? save : -1);
      }
    });
  };
  std::map<std::string, int> saved;
  int refused = 0;
  const auto collect = [&](const std::string& name, Support::ChildProcess& child) {
    // Goes on until the channel has no more to give, which also yields the reports that a killed
    // child sent before its end.
    while (const auto save = child.Receive()) {
      if (*save < 0) ++refused;
      if (*save >= 0) saved[fmt::format("{}_{}", name, *save)] = static_cast<int>(*save);
    }
  };

  std::vector<std::unique_ptr<Support::ChildProcess>> steady;
  for (int i = 0; i < kSteadyWriters; ++i) steady.push_back(writer(fmt::format("steady{}", i), kSteadySaves));
  // The fixed seed gives the same pauses in every run, though not the same moment within a save.
  std::mt19937 random(31);
  for (int kill = 0; kill < kKills; ++kill) {
    const std::string name = fmt::format("doomed{}", kill);
    const auto doomed = writer(name, INT_MAX);
    usleep(std::uniform_int_distribution(0, 20'000)(random));
    // The kill has to come before the collecting, since this writer would otherwise go on
    // reporting.
    doomed->Kill();
    collect(name, *doomed);
  }
  for (int i = 0; i < kSteadyWriters; ++i) {
    collect(fmt::format("steady{}", i), *steady[i]);
    EXPECT_EQ(steady[i]->Wait(), 0);
  }
  EXPECT_EQ(refused, 0);

  const auto node = Flavor();
  for (const auto& [name, save] : saved) EXPECT_EQ(TextOf(*node, name.c_str()), std::to_string(save)) << name;
  // A writer that dies leaves no staged file that outlasts the next save.
  ASSERT_EQ(node->SetIntValue("after", 1), kStoreOk);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Platform::FolderOf(path))) {
    names.push_back(entry.path().filename());
  }
  EXPECT_THAT(names, testing::UnorderedElementsAre("vxapp_config.dat", "vxapp_config.dat.lock"));
}

TEST_F(XmlDataFile, TwoProcessesLoseNoValueThatWasReportedSaved) {
  // Short pauses make the two take turns far more often than real ones would.
  struct HastyClock : Support::FakeClock {
    // Really sleeps, but for 100 microseconds whatever was asked for.
    void Sleep(DWORD) override { usleep(100); }
  } clock;
  constexpr int kEach = 60;
  const auto write = [&](const std::string& prefix) {
    // The counter moves on only after a successful save, so a refusal leads to another try with
    // the same name.
    for (int i = 0; i < kEach;) {
      const auto node = Flavor();
      if (node && node->SetIntValue((prefix + std::to_string(i)).c_str(), i) == kStoreOk) ++i;
    }
  };
  Support::ChildProcess child([&](const Support::Channel& parent) {
    parent.Send();
    write("child");
  });
  // Makes sure that the child is running before the parent begins, so that their writing overlaps.
  child.Receive();
  write("parent");
  ASSERT_EQ(child.Wait(), 0);

  // Both prefixes with 60 values each make 120. The single version below shows that the two did
  // not each add their own when they started from an empty store.
  EXPECT_EQ(ChildNames(*Flavor()).size(), 2u * kEach);
  EXPECT_THAT(ChildNames(*Root()), ElementsAre("27.0"));
  EXPECT_THAT(messages.boxes, ElementsAre());
}

}  // namespace
