/*
 * Exercises the log that writes to a named file: how long its stream stays open, how its name is
 * chosen and what happens to names and texts that are too long. A rename behind the log's back
 * shows whether the stream is open. The default name depends on the multi-user switch and the INI
 * file, so those tests set both up first. The last test covers the error report data, which fills
 * in bad types and absent times.
 */
#include "vxtools/core/file_log.h"

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "vxplatform/desktop/file_dialog.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/imports/faultpost.h"
#include "vxtools/core/ini_files.h"

namespace {

using Support::ReadFile;

// A stream that is open follows its file to a new name; one that is opened for a print does not.
bool HoldsItsFileOpen(CFileLog& log) {
  std::rename("log.txt", "moved.txt");
  log.Print(".");
  if (PathFileExistsA("log.txt")) return false;
  // Putting the file back lets the check be repeated. In the other case Print has already made a
  // new log.txt.
  std::rename("moved.txt", "log.txt");
  return true;
}

TEST(FileLog, StaysOpenUntilEveryOpenHasBeenClosed) {
  CFileLog log;
  ASSERT_TRUE(log.Create("log.txt", CFileLog::kAppend));
  ASSERT_TRUE(log.Open());
  {
    CFileLog copy;
    // Create and Open count as two opens, so the stream lasts until the second log.Close. Closing
    // the copy twice, and its destruction, take nothing from that count.
    copy = log;
    copy.Close();
    copy.Close();
  }
  log.Close();
  EXPECT_TRUE(HoldsItsFileOpen(log));
  log.Close();
  EXPECT_FALSE(HoldsItsFileOpen(log));
  // Asked again because the print in the first check must have closed the stream it opened for
  // itself.
  EXPECT_FALSE(HoldsItsFileOpen(log));
}

TEST(FileLog, AppendsOrRecreatesAndCutsLongTexts) {
  Support::WriteFile("log.txt", "old");
  CFileLog log;
  ASSERT_TRUE(log.Create("log.txt", CFileLog::kAppend));
  log.Print(" %d", 7);
  EXPECT_EQ(ReadFile("log.txt"), "old 7");

  Support::EventRecorder events;
  EXPECT_FALSE(log.Create("log.txt", CFileLog::kRecreate));
  EXPECT_TRUE(events.HasFailedCheck("m_logFile == 0"));
  log.Close();
  EXPECT_FALSE(log.Create("", CFileLog::kRecreate));
  // 254 slashes and "log.txt" make 261 characters, one more than MAX_PATH.
  EXPECT_FALSE(log.Create((std::string(254, '/') + "log.txt").c_str(), CFileLog::kRecreate));

  ASSERT_TRUE(log.Create("log.txt", CFileLog::kRecreate));
  // The text is padded on the left to 3000 characters, so "lost" stands at the end and falls to
  // the cut at 2048.
  log.Print("%3000s", "lost");
  EXPECT_EQ(ReadFile("log.txt"), std::string(2048, ' '));
}

std::string DefaultLogName() {
  CFileLog log;
  EXPECT_TRUE(log.CreateDefault());
  char name[CFileLog::kNameSize];
  log.GetFileName(name);
  return name;
}

TEST(FileLog, TheDefaultLogIsSharedOnlyWhenItHasAName) {
  Support::MessageBoxRecorder screen;
  const std::string own = Support::ScratchPath("VXWIN.LOG");
  EXPECT_EQ(DefaultLogName(), own);

  screen.answers = {IDOK};
  ASSERT_TRUE(SetMultiUserLoggingMenuText(906, true));
  // Drops the question about the switch itself, so that what remains is the complaint about the
  // missing entry, made once for two calls.
  screen.boxes.clear();
  EXPECT_EQ(DefaultLogName(), own);
  EXPECT_EQ(DefaultLogName(), own);
  EXPECT_THAT(screen.Texts(), testing::ElementsAre(testing::HasSubstr("MultiUserLogFileName entry")));

  Support::WriteFile(GetVXDataIniFileName(), "[QA]\nMultiUserLogFileName=shared.log");
  EXPECT_EQ(DefaultLogName(), "shared.log");

  // A name cut to fit would be some other file.
  std::string longest;
  while (longest.size() < MAX_PATH - 10) longest += "./";
  // The "./" pairs fill 250 characters and the name adds ten, which is exactly MAX_PATH and still
  // the same file.
  longest += "shared.log";
  ASSERT_EQ(longest.size(), size_t{MAX_PATH});
  Support::WriteFile(GetVXDataIniFileName(), "[QA]\nMultiUserLogFileName=" + longest);
  EXPECT_EQ(DefaultLogName(), longest);
  Support::WriteFile(GetVXDataIniFileName(), "[QA]\nMultiUserLogFileName=." + longest);
  EXPECT_EQ(DefaultLogName(), own);
  EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST(FileLog, TheUserMayPickTheName) {
  CFileLog log;
  EXPECT_FALSE(log.PromptAndCreate("Save", "first.txt", CFileLog::kRecreate));
  EXPECT_FALSE(log.Open());

  std::string choice(300, 'n');
  // The handler holds choice by reference, so changing it below changes the user's next pick. The
  // first pick is refused for its 300 characters, and "./second" ends up as second.txt.
  Platform::SetFileDialogHandler([&](Platform::FileDialogKind, const OPENFILENAMEA& dialog) {
    EXPECT_STREQ(dialog.lpstrFile, "first.txt");
    EXPECT_EQ(dialog.Flags, 0x28880Eu);
    return choice;
  });
  EXPECT_FALSE(log.PromptAndCreate("Save", "first.txt", CFileLog::kRecreate));
  choice = "./second";
  ASSERT_TRUE(log.PromptAndCreate("Save", "first.txt", CFileLog::kRecreate));
  log.Print("text");
  EXPECT_EQ(ReadFile("second.txt"), "text");
}

TEST(ErrorReports, UnknownTypesAndMissingTimesAreFilledIn) {
  ErrorData error;
  for (auto [given, stored] : {std::pair{2, 2}, {7, 0}, {1, 1}, {-1, 0}}) {
    error.SetErrorType(given);
    EXPECT_EQ(error.GetErrorType(), stored);
  }

  Support::FakeClock clock(1000);
  UploadData upload;
  upload.SetErrorTime(nullptr);
  upload.SetReportInfo("It stopped.", "ann@example.com");
  EXPECT_EQ(upload.GetErrorTime(), CTime(1000));
  EXPECT_EQ(upload.GetReportInfo().GetReportTimeStamp(), CTime(1000));
}

}  // namespace
