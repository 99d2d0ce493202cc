/*
 * Settles where the INI files live, how their entries are read and written through string lists,
 * and how the appearance switches taken from them depend on each other. File names are fixed at
 * first use and the switches are read once in a process, so the order of calls matters: names are
 * taken before the data root moves, and the switch cases run in child processes. Reports about bad
 * input are caught by the recorders.
 */
#include "vxtools/core/ini_files.h"

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/folders.h"
#include "support/recorders.h"
#include "vxbasekit/folders.h"
#include "vxbasekit/resources.h"
#include "vxplatform/desktop/system_metrics.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/appearance.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/module_state.h"
#include "vxtools/core/system.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using Util::ReDirectFile;

TEST(IniFiles, NamesAreSettledAtFirstUseAndTheirFoldersMade) {
  const std::string data = GetVXDataIniFileName(), user = GetVXUserIniFileName(),
                    debug = GetVXDebugIniFileName();
  EXPECT_EQ(ReDirectFile::GetDirectoryFromId(Util::kDataFolder) + "VXW.INI", data);
  EXPECT_EQ(ReDirectFile::GetDirectoryFromId(Util::kUserFolder) + "VXWUSER.INI", user);
  EXPECT_EQ(ReDirectFile::GetDirectoryFromId(Util::kDebugFolder) + "VXW_29_Debug.INI", debug);
  EXPECT_TRUE(PathFileExistsA(Platform::FolderOf(user).c_str()));
  EXPECT_TRUE(PathFileExistsA(Platform::FolderOf(debug).c_str()));

  const char* named = GetVXDataIniFilePath("");
  EXPECT_EQ(named, Platform::FolderOf(data) + "VXInfo.dat");
  // Two char pointers are compared by address here: a second call answers in the same storage, so
  // a caller must copy a path it wants to keep.
  EXPECT_EQ(GetVXDataIniFilePath("a somewhat longer name.dat"), named);

  // The names settled above outlast the move, while a path built from a name follows the new root.
  Platform::SetDataRoot("elsewhere");
  EXPECT_EQ(GetFileNameForVisibility(kIniVisibleToThisUser), user);
  EXPECT_EQ(GetFileNameForVisibility(IniFileVisibility(2)), data);
  EXPECT_THAT(GetVXDataIniFilePath("x"), testing::HasSubstr("elsewhere"));
}

TEST(IniFiles, AskingBeforeTheApplicationRunsIsLogged) {
  Support::EventRecorder log;
  SetInAppCode(false);
  // An early call is logged but still gets its answer.
  EXPECT_THAT(GetVXDataIniFileName(), EndsWith("VXW.INI"));
  GetVXDebugIniFileName();
  EXPECT_THAT(log.Texts(), ElementsAre("Cannot Continue--check for InAppCode () failed.",
                                       "GetVXDataIniFileName () cannot be called before winmain () "
                                       "Cannot Continue--check for InAppCode () failed."));
}

TEST(IniFiles, AnOlderVersionsFile) {
  Support::EventRecorder log;
  // Version 29 leads to the file in use now, and 18 to a folder that depends on the flavor. Too
  // old a version or an unknown flavor gives an empty string, not null, and one log line.
  EXPECT_STREQ(GetPreviousVXUserIniFileName(29, "pro"), GetVXUserIniFileName());
  EXPECT_THAT(GetPreviousVXUserIniFileName(18, "pro"), EndsWith("/Sorrelmark 2008/VXWUSER.INI"));
  EXPECT_THAT(GetPreviousVXUserIniFileName(18, "corplus"), EndsWith("/Sorrelmark Corvane 8.0/VXWUSER.INI"));

  EXPECT_STREQ(GetPreviousVXUserIniFileName(17, "pro"), "");
  EXPECT_STREQ(GetPreviousVXUserIniFileName(29, "ab"), "");
  EXPECT_THAT(log.Texts(),
              ElementsAre("Invalid verion 17, this is before Marrit, no vxwuser.ini file exists!",
                          "Invalid flavor ab, no vxwuser.ini file exists!"));
}

TEST(IniFiles, StringListsNameSectionAndKey) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  // Entry 1 of a list is the section and the other entries are keys, so writing key 2 of list 9
  // gives Custom=teal under [Colors].
  Util::AddStringList(GetVXWinInstance(), 9, {{1, "Colors"}, {2, "Custom"}});
  WriteIniString(9, 2, "teal");
  WriteIniString(9, 3, "lost");
  EXPECT_EQ(Util::Trimmed(Support::ReadFile(GetVXDataIniFileName())).substr(0, 8), "[Colors]");

  char value[5];
  ReadIniString(9, 2, value, sizeof value, "none", GetVXDataIniFileName());
  EXPECT_STREQ(value, "teal");
  // Key 3 has no name, so the default is used, cut to four characters and the NUL. The unnamed
  // write, this read and the read from the absent list 8 account for the three boxes.
  ReadIniString(9, 3, value, sizeof value, "a long default", GetVXDataIniFileName());
  EXPECT_STREQ(value, "a lo");
  ReadIniString(8, 2, value, sizeof value, nullptr, GetVXDataIniFileName());
  EXPECT_STREQ(value, "");
  EXPECT_THAT(screen.Texts(), testing::AllOf(testing::SizeIs(3), testing::Each(EndsWith("C = 210"))));
}

TEST(Appearance, SwitchesDependOnEachOtherAndAreReadOnce) {
  // The skin needs the theme, and the theme gives way to high contrast or to accessibility 1, but
  // not 2. The font depends on neither: it stays on under high contrast and goes off by its own
  // entry.
  const struct {
    const char* ini;
    bool highContrast, font, theme, skin;
  } cases[] = {
      {"", false, true, true, true},
      {"", true, true, false, false},
      {"[ACCESSIBILITY]\nVXACCESSIBILITY=1", false, true, false, false},
      {"[ACCESSIBILITY]\nVXACCESSIBILITY=2\n[UIREFRESH]\nLumatoggleFont=-1", false, false, true, true},
      {"[UIREFRESH]\nLumatoggleTheme=0", false, true, false, false},
      {"[UIREFRESH]\nLumatoggleSkin=0", false, true, true, false},
  };
  for (const auto& expected : cases) {
    Support::ChildProcess child([&](const Support::Channel&) {
      HIGHCONTRASTA setting{.dwFlags = expected.highContrast ? HCF_HIGHCONTRASTON : 0};
      SystemParametersInfoA(SPI_SETHIGHCONTRAST, sizeof setting, &setting, 0);
      // The second file turns theme and font off, yet the answers must stay those of the first. A
      // new process for each case is what lets the next one read afresh.
      for (const char* ini : {expected.ini, "[UIREFRESH]\nLumatoggleTheme=0\nLumatoggleFont=0"}) {
        Support::WriteFile(GetVXDataIniFileName(), ini);
        EXPECT_EQ(GlueIsLumatoggleSkinEnabled(), expected.skin);
        EXPECT_EQ(GlueIsLumatoggleThemeEnabled(), expected.theme);
        EXPECT_EQ(GlueIsLumatoggleFontEnabled(), expected.font);
      }
      // This overrides even an answer that has already been read and remembered.
      GlueSetLumatoggleDisabled();
      EXPECT_FALSE(GlueIsLumatoggleSkinEnabled());
    });
    EXPECT_EQ(child.Wait(), 0) << expected.ini;
  }
}

TEST(System, CreateDirAnswersForTheLastFolder) {
  EXPECT_TRUE(GlueCreateDir("one\\two/three\\"));
  EXPECT_TRUE(PathFileExistsA("one/two/three"));
  // A folder that already exists counts as a failure, as do a one-letter name and null.
  EXPECT_FALSE(GlueCreateDir("one/two"));
  EXPECT_FALSE(GlueCreateDir("x") || GlueCreateDir(nullptr));
}

}  // namespace
