/*
 * Follows a log that passes its text through a working file beside it, from the first print to the
 * viewer. Text that cannot be delivered is kept and comes out, in order, once the log can be
 * written again. The fixture derives both paths from the log folder, so the tests can look at the
 * files directly.
 */
#include "vxtools/core/log_file.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxbasekit/folders.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"

namespace {

using Support::ReadFile;

struct LogFile : testing::Test {
  const std::string folder = Util::ReDirectFile::GetDirectoryFromId(Util::kLogFolder).c_str();
  const std::string path = folder + "report.txt";
  const std::string workingPath = folder + "report.XXX";
  CLogFile log;
};

TEST_F(LogFile, EveryPrintReachesTheLogAtOnce) {
  ASSERT_TRUE(log.Open("report.txt"));
  EXPECT_TRUE(log.IsEmpty());
  log.SetSection(3, "100%s\n");
  EXPECT_TRUE(log.Open(path.c_str()));
  // Naming the open log by its full path keeps its current section, so section 3 is not new and
  // "Again" is not written. The "%s" above comes out as it stands because a section text is no
  // format.
  log.SetSection(3, "Again\n");
  log.Print("%d accounts\n", 12);
  EXPECT_EQ(ReadFile(path), "100%s\n12 accounts\n");
  EXPECT_EQ(ReadFile(workingPath), "");
  EXPECT_FALSE(log.IsEmpty());

  ASSERT_TRUE(log.Open("other.txt"));
  EXPECT_FALSE(PathFileExistsA(workingPath.c_str()));
  ASSERT_TRUE(log.Open("report.txt"));
  EXPECT_FALSE(log.IsEmpty());
  log.Clear();
  log.Print("new");
  log.Close();
  log.Print("lost");
  EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(LogFile, TextWaitsWhileTheLogCannotBeWritten) {
  ASSERT_TRUE(log.Open("report.txt"));
  // /dev/full can be opened, but writes to it fail as on a full disk. The text then waits through
  // the read-only file and through Close until the next print that succeeds.
  ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
  log.Print("disk full;");
  unlink(path.c_str());
  Support::WriteFile(path, "old;");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  log.Print("read-only;");
  log.Close();

  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(log.Open("report.txt"));
  log.Print("fine");
  EXPECT_EQ(ReadFile(path), "old;disk full;read-only;fine");
}

TEST_F(LogFile, RefusesNamesThatCannotWork) {
  Support::WriteFile(workingPath, "precious");
  // Together with the folder this is exactly the longest name allowed, so one more "n" is refused.
  // The working file's own name is refused too, and what it holds must stay untouched.
  const std::string longest(CLogFile::kMaxNameLength - folder.size(), 'n');
  for (const std::string& name : {std::string("ab"), workingPath, longest + "n", folder + "no/folder.txt"}) {
    EXPECT_FALSE(log.Open(name.c_str())) << name;
  }
  EXPECT_TRUE(log.Open(longest.c_str()));
  EXPECT_EQ(ReadFile(workingPath), "precious");
}

TEST_F(LogFile, TheViewerGetsTheNameAsItStands) {
  Support::MessageBoxRecorder screen;
  // The quote, the semicolon and the percent sign would show if the name passed through a shell or
  // a format. Of the three launch results, one leads to a box.
  const std::string name = folder + "\"; rm %n.txt";
  ASSERT_TRUE(log.Open(name.c_str()));
  for (DWORD error : {ERROR_SUCCESS, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND}) {
    Platform::SetLaunchHandler([=](const char*, const char* document) {
      EXPECT_EQ(document, name);
      return error;
    });
    log.View();
  }
  EXPECT_THAT(screen.Texts(), testing::ElementsAre(testing::HasSubstr(name)));
}

}  // namespace
