#include "vxbasekit/ops.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "support/small_disk.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"

namespace {

using Support::Channel;
using Support::ChildProcess;
using Support::FillUp;
using Support::MountSmallDisk;

TEST(OpsTest, EachEventIsOneLineOfTheLogFileAndLeavesTheLastErrorAlone) {
  const Support::FakeClock clock;
  SetLastError(ERROR_DISK_FULL);
  VX_LOG("two\nlines of %d%%\n", 100);
  EXPECT_TRUE(VX_VERIFY(2 > 1));
  EXPECT_FALSE(VX_VERIFY(1 > 2));
  VX_ASSERT(true, "unheard");
  Util::LocalOps().ReportStatus(Util::Status(77));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);

  EXPECT_THAT(Support::ReadFile(Util::Ops::EventLogPath()),
              testing::MatchesRegex(
                  "2020-06-15T12:00:00Z \\[[0-9]+\\] log/0 ops_test.cpp:[0-9]+: two lines of 100%\n"
                  "[^\n]* error/6 ops_test.cpp:[0-9]+: Cannot Continue--check for 1 > 2 failed.\n"));
}

// In a child, what it writes to standard error goes to `path`.
void SendStandardErrorTo(const std::string& path) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  ASSERT_EQ(dup2(file, STDERR_FILENO), STDERR_FILENO);
  close(file);
}

// A whole line of the log, from its start.
std::string LogLine(std::string_view text) {
  return fmt::format("[0-9-]+T[0-9:]+Z \\[[0-9]+\\] log/0 ops_test.cpp:[0-9]+: {}\n", text);
}

// A log that is no plain file would hang every program at its first line, or take lines that nobody can
// read. It is refused at once, and the lines are heard on standard error.
TEST(OpsTest, ALogThatIsNoPlainFileIsRefusedAtOnceAndTheLinesGoToStandardError) {
  const std::string log = Util::Ops::EventLogPath().c_str();
  const std::string heard = Support::ScratchPath("stderr");
  const struct {
    const char* what;
    std::function<void()> plant;
    bool read;
  } cases[] = {
      {"a pipe that nobody reads", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, false},
      {"a pipe that somebody reads", [&] { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }, true},
      {"a folder", [&] { std::filesystem::create_directory(log); }, false},
      {"a device", [&] { std::filesystem::create_symlink("/dev/null", log); }, false},
  };
  for (const auto& planted : cases) {
    std::filesystem::remove_all(log);
    planted.plant();
    const int reader = planted.read ? open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    ChildProcess program([&](const Channel&) {
      alarm(10);  // Ends it if it waits.
      SendStandardErrorTo(heard);
      VX_LOG("first line");
    });
    EXPECT_EQ(program.Wait(), 0) << planted.what;
    EXPECT_THAT(Support::ReadFile(heard), testing::MatchesRegex(LogLine("first line"))) << planted.what;
    if (reader >= 0) {
      char byte;
      EXPECT_EQ(read(reader, &byte, 1), 0) << "nothing was written into " << planted.what;
      close(reader);
    }
  }
  std::filesystem::remove_all(log);
}

// Whoever may read the log can also hold it: a program waits for its turn only a moment.
TEST(OpsTest, AProgramWaitsForItsTurnAtTheLogOnlyAMoment) {
  const std::string log = Util::Ops::EventLogPath().c_str();
  const std::string heard = Support::ScratchPath("stderr");
  Support::WriteFile(log, "");
  const int holder = open(log.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  ChildProcess program([&](const Channel&) {
    alarm(10);  // Ends it if it waits.
    SendStandardErrorTo(heard);
    VX_LOG("held up");
  });
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_THAT(Support::ReadFile(heard), testing::MatchesRegex(LogLine("held up")));
  EXPECT_EQ(Support::ReadFile(log), "");
  close(holder);
  VX_LOG("taken");
  EXPECT_THAT(Support::ReadFile(log), testing::MatchesRegex(LogLine("taken")));
}

// A line that the disk has room for only in part would stay as a part, and the next one be glued to it.
TEST(OpsTest, OnAFullDiskALineIsWrittenWholeOrNotAtAll) {
  constexpr int64_t kMounted = 1, kNoMount = 2;
  const std::string log = Util::Ops::EventLogPath().c_str();
  const std::string folder = Platform::FolderOf(log);
  const std::string heard = Support::ScratchPath("stderr");
  ChildProcess program([&](const Channel& test) {
    if (!MountSmallDisk(folder, size_t{1} << 20)) return test.Send(kNoMount);
    test.Send(kMounted);
    SendStandardErrorTo(heard);
    VX_LOG("before");
    FillUp(folder + "filler");
    // The file's last block still has room for the start of this line, but not for all of it.
    const std::string longLine(8000, 'l');
    VX_LOG("%s", longLine.c_str());
    std::filesystem::remove(folder + "filler");
    VX_LOG("after");
    EXPECT_THAT(Support::ReadFile(log), testing::MatchesRegex(LogLine("before") + LogLine("after")));
    EXPECT_THAT(Support::ReadFile(heard), testing::MatchesRegex(LogLine(longLine)));
    umount(folder.c_str());
  });
  if (program.Receive() == kNoMount) GTEST_SKIP() << "this process may not mount a disk of its own";
  EXPECT_EQ(program.Wait(), 0);
}

// Several programs log at once; each line stays whole, one after another.
TEST(OpsTest, TheLinesOfProgramsThatLogAtOnceNeverMix) {
  constexpr int kPrograms = 4, kLines = 300;
  std::vector<std::unique_ptr<ChildProcess>> programs;
  for (int program = 0; program < kPrograms; ++program) {
    programs.push_back(std::make_unique<ChildProcess>([program](const Channel&) {
      const std::string text(100 + program * 900, static_cast<char>('a' + program));
      for (int line = 0; line < kLines; ++line) VX_LOG("%s", text.c_str());
    }));
  }
  for (const auto& program : programs) EXPECT_EQ(program->Wait(), 0);

  std::map<char, int> lines;
  std::istringstream log(Support::ReadFile(Util::Ops::EventLogPath()));
  for (std::string line; std::getline(log, line);) {
    const std::string text = line.substr(line.rfind(' ') + 1);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text, std::string(100 + (text[0] - 'a') * 900, text[0]));
    ++lines[text[0]];
  }
  EXPECT_THAT(lines, testing::ElementsAre(testing::Pair('a', kLines), testing::Pair('b', kLines),
                                          testing::Pair('c', kLines), testing::Pair('d', kLines)));
}

}  // namespace
