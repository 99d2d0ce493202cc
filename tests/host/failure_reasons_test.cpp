// A company file that cannot be opened or saved to says why: in the event log, in the last I/O error and in
// an answer of its own, so that a user can tell a missing right or a stranger's lock from damage.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/folders.h"
#include "support/strangers_lock.h"
#include "support/text_records.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace Support;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

constexpr uid_t kNobody = 65534;

// A child that has not answered by then waits for ever; it is ended, and the test fails.
constexpr unsigned kHangingSeconds = 20;

// Where users meet on the company file's bytes: the gate that they pass to join or leave, and the byte by
// which each attachment shows that it is alive. The first to come is attachment 1.
constexpr int64_t kGate = int64_t{1} << 40;
constexpr int64_t LifeSignOf(int64_t attachment) { return kGate + (int64_t{1} << 34) + attachment; }

// Whether one line of the event log holds both texts.
bool IsLoggedTogether(const std::string& first, const std::string& second) {
  const std::string log = EventLog();
  for (size_t start = 0; start < log.size();) {
    const size_t end = std::min(log.find('\n', start), log.size());
    const std::string_view line(log.data() + start, end - start);
    if (line.find(first) != line.npos && line.find(second) != line.npos) return true;
    start = end + 1;
  }
  return false;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A copy of a company file that holds one record, alone in a folder of its own, with the modes given; where
// the test runs as root, who may write anything, both are given to nobody.
std::string PlaceCopy(const std::string& folderName, mode_t folderMode, mode_t fileMode) {
  static const bool isMade = [] {
    OpenCompany company;
    return PutText(1, "kept") == kDBOk;
  }();
  EXPECT_TRUE(isMade);
  const std::string folder = ScratchPath(folderName) + "/";
  std::filesystem::create_directory(folder);
  const std::string path = folder + "Company.vxw";
  std::filesystem::copy_file(CompanyFilePath(), path);
  for (const std::string& name : {folder, path}) {
    if (geteuid() == 0) {
      EXPECT_EQ(chown(name.c_str(), kNobody, kNobody), 0);
    }
  }
  EXPECT_EQ(chmod(path.c_str(), fileMode), 0);
  EXPECT_EQ(chmod(folder.c_str(), folderMode), 0);
  return path;
}

// In a child process: becomes nobody, who may do only what the modes allow, as the test's own user would
// where it is not root. The scratch folder and the event log are given to nobody first.
void BecomeNobody() {
  if (geteuid() != 0) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ScratchPath())) {
    ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chown(ScratchPath().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(setgid(kNobody), 0);
  ASSERT_EQ(setuid(kNobody), 0);
}

// A user without the right to write the folder, or the file, or to read the file, is refused as before, and
// is told why; nothing is made beside the file.
TEST(FailureReasons, AMissingRightIsNamedInTheLogAndInTheLastIOError) {
  struct Case {
    const char* folder;
    mode_t folderMode;
    mode_t fileMode;
    OpenMode mode;
    const char* cause;
  };
  const Case kCases[] = {
      {"closed-shared", 0555, 0666, kOpenShared, "may not make files in its folder"},
      {"closed-alone", 0555, 0666, kOpenExclusive, "may not make files in its folder"},
      {"readable-shared", 0777, 0444, kOpenShared, "may not write it"},
      {"unreadable-shared", 0777, 0000, kOpenShared, "may not read it"},
      {"unreadable-alone", 0777, 0000, kOpenExclusive, "may not read it"},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.folder);
    const std::string path = PlaceCopy(test.folder, test.folderMode, test.fileMode);
    ChildProcess user([&](const Channel&) {
      alarm(kHangingSeconds);
      BecomeNobody();
      LogInAs(2);
      VXSetLastIOError(ERROR_SUCCESS);
      EXPECT_EQ(Host::OpenCompanyFile(path.c_str(), test.mode), kDBFailed);
      EXPECT_EQ(VXGetLastIOError(), ERROR_ACCESS_DENIED);
      EXPECT_TRUE(IsLoggedTogether(path, test.cause));
    });
    EXPECT_EQ(user.Wait(), 0);
    EXPECT_EQ(NamesIn(ScratchPath(test.folder)), std::set<std::string>{"Company.vxw"});
    chmod(ScratchPath(test.folder).c_str(), 0777);
  }
}

// A file that its user may only read is opened alone to be read, as the log says; a save into it is refused
// with an answer that says so, and rolls nothing back, so nothing restarts.
TEST(FailureReasons, AFileThatMayOnlyBeReadSaysSoAtTheOpeningAndAtEachSave) {
  for (const mode_t folderMode : {0777, 0555}) {
    SCOPED_TRACE(folderMode);
    const std::string folder = "read-only-" + std::to_string(folderMode);
    const std::string path = PlaceCopy(folder, folderMode, 0444);
    const std::string bytes = ReadFile(path);
    ChildProcess user([&](const Channel&) {
      alarm(kHangingSeconds);
      BecomeNobody();
      LogInAs(2);
      ASSERT_EQ(Host::OpenCompanyFile(path.c_str(), kOpenExclusive), kDBOk);
      EXPECT_TRUE(IsLoggedTogether(path, "can only be read"));
      EXPECT_EQ(GetText(1), "kept");
      EXPECT_EQ(SaveAsUnit(2, "refused"), kDBReadOnly);
      EXPECT_EQ(PutText(3, "refused"), kDBReadOnly);
      EXPECT_EQ(GetText(1), "kept");
      Host::CloseCompanyFile();
      EXPECT_THAT(EventLog(), Not(HasSubstr("Will restart")));
    });
    EXPECT_EQ(user.Wait(), 0);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(NamesIn(ScratchPath(folder)), std::set<std::string>{"Company.vxw"});
    chmod(ScratchPath(folder).c_str(), 0777);
  }
}

// A stranger on the gate keeps a newcomer out after the few seconds that no user would hold it, and not
// twice as long: the refused opening does not wait for the gate again as it closes.
TEST(FailureReasons, AHeldGateRefusesAnOpeningAfterOneWait) {
  CreateCompanyFile();
  StrangersLock stranger(CompanyFilePath(), kGate);
  ASSERT_TRUE(stranger.Lock());
  LogInAs(2);
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), mode), kDBFileInUse) << mode;
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 3s) << mode;
    EXPECT_LT(waited, 4500ms) << mode;
  }
  EXPECT_TRUE(
      IsLoggedTogether(CompanyFilePath() + " is not opened: somebody who is none of its users", "gate"));
  stranger.LetGo();
  EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), kOpenShared), kDBOk);
  Host::CloseCompanyFile();
}

// A stranger's lock on the byte by which the next user would show that it is alive keeps that user out as
// any stranger's lock does, and only while it is held.
TEST(FailureReasons, AStrangersLockOnTheNextLifeSignIsTheFileInUse) {
  {
    OpenCompany company;
    ASSERT_EQ(PutText(1, "kept"), kDBOk);
  }
  StrangersLock stranger(CompanyFilePath(), LifeSignOf(1));
  ASSERT_TRUE(stranger.Lock());
  LogInAs(2);
  for (const OpenMode mode : {kOpenShared, kOpenExclusive}) {
    EXPECT_EQ(Host::OpenCompanyFile(CompanyFilePath().c_str(), mode), kDBFileInUse) << mode;
    EXPECT_FALSE(SystemIsOpen());
  }
  EXPECT_TRUE(
      IsLoggedTogether(CompanyFilePath() + " is not opened: somebody who is none of its users", "alive"));
  stranger.LetGo();
  OpenCompany company(kOpenShared, 2);
  EXPECT_EQ(GetText(1), "kept");
}

// An index of a log cut short from a shell may end the users who are in, but takes nothing that they saved:
// the saves are in the file and its log, and the next to come rebuilds the index.
TEST(FailureReasons, AnIndexCutShortLosesNoAcknowledgedSave) {
  constexpr int kSaves = 40;
  CreateCompanyFile();
  int acknowledged = 0;
  for (const char* index : {"-shm", "-users-shm"}) {
    SCOPED_TRACE(index);
    ChildProcess user([&](const Channel& test) {
      alarm(kHangingSeconds);
      OpenCompany company(kOpenShared, 2);
      for (int i = 1; i <= kSaves; ++i) test.Send(PutText(acknowledged + i, "saved") == kDBOk);
      test.Receive();
      // Whatever these answer, if they answer at all, was never acknowledged.
      BorrowedSession()->SetSemaphore("0AA2", 5, 2);
      PutText(acknowledged + kSaves + 1, "after");
    });
    for (int i = 0; i < kSaves; ++i) acknowledged += user.Receive().value_or(0) != 0;
    ASSERT_EQ(truncate((CompanyFilePath() + index).c_str(), 0), 0);
    user.Send();
    user.Wait();

    OpenCompany company(kOpenShared, 3);
    for (int i = 1; i <= acknowledged; ++i) ASSERT_EQ(GetText(i), "saved") << i;
  }
  EXPECT_EQ(acknowledged, 2 * kSaves);
}

}  // namespace
