/*
 * Checks what the open, save and colour dialogs ask of the system and what they make of the
 * answers, with handlers standing in for the real dialogs. A file dialog call is recorded in shown
 * and offered, then whileShown runs, and the next entry of choices becomes the answer; with
 * choices empty the dialog counts as cancelled. A test therefore fills choices and whileShown
 * before the call and looks at spec, boxes and commands after it. The colour tests install a
 * handler of their own, and one test covers the drive status alone.
 */
#include "drawing/drawing_fixture.h"
#include "support/folders.h"
#include "vxhost/commands.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/color_dialog.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/module.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/drawing/color_dialog.h"
#include "vxtools/drawing/file_dialogs.h"
#include "vxtools/drawing/palette.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;

class DialogTest : public testing::Test {
 protected:
  DialogTest() {
    Host::SetCommandHandler([this](std::string_view command, HWND) {
      commands.emplace_back(command);
      return true;
    });
    Platform::SetFileDialogHandler([this](auto, const OPENFILENAMEA& dialog) -> std::optional<std::string> {
      shown = dialog;
      // The two texts are copied here because shown keeps only pointers, which need not outlive
      // the call. A null folder becomes "(none)" so that it can be told from an empty one.
      offered = {dialog.lpstrInitialDir ? dialog.lpstrInitialDir : "(none)", dialog.lpstrFile};
      if (whileShown) whileShown();
      if (choices.empty()) return {};
      const std::string choice = choices.front();
      choices.pop_front();
      return choice;
    });
  }

  FileOpenReturnType Open(std::string_view path, const char* extension = "dat", uint32_t flags = 0,
                          const char* helpId = kNoHelpTopic, CFileOpenDlgExtBase* extender = nullptr) {
    // The path goes in first, since the dialog takes its folder and name from spec and puts the
    // chosen path back in the same place.
    Util::CopyText(spec.name, path);
    // The filter is a list of zero-ended strings closed by an empty one; the literal's own
    // terminator supplies the last zero.
    return DoFileOpenDlg(nullptr, nullptr, "Open", "All\0*.*\0", extension, &spec, flags, helpId, extender);
  }

  static std::string Warning(uint16_t number) { return GetVXWinString(kWarningMessageList, number).c_str(); }

  GlueFSSpecTag spec;
  std::deque<std::string> choices;
  std::function<void()> whileShown;
  OPENFILENAMEA shown = {};
  std::pair<std::string, std::string> offered;
  std::vector<std::string> commands;
  MessageBoxRecorder boxes;
};

TEST_F(DialogTest, OffersTheFolderAndNameOfTheSpecification) {
  const std::string folder234 = "C:\\" + std::string(231, 'f'), folder232 = folder234.substr(0, 232);
  const std::string folder250 = folder234 + std::string(16, 'f');
  // The long rows probe the limits. A path of 234 + 9 = 243 characters loses its .dat ending,
  // whatever the case of the letters, but keeps .txt; at 232 + 9 = 241 characters .dat stays too.
  // A folder of 250 characters is still offered, while one of 255 is dropped and only the name
  // remains.
  const struct {
    std::string path;
    const char* extension;
    std::string folder, name;
  } cases[] = {{"C:\\Data\\Company.dat", "dat", "C:\\Data", "Company.dat"},
               {"/data/", "dat", "/data", "*.dat"},
               {"/x.dat", nullptr, "/", "x.dat"},
               {"", nullptr, "", ""},
               {folder234 + "\\Book.dat", "DATA", folder234, "Book"},
               {folder234 + "\\Book.txt", "DAT", folder234, "Book.txt"},
               {folder232 + "\\Book.dat", "DAT", folder232, "Book.dat"},
               {folder250 + "\\a", "dat", folder250, "a"},
               {folder250 + "/x", "dat", folder250, "x"},
               {std::string(255, 'r') + "/x", "dat", "", "x"}};
  for (const auto& [path, extension, folder, name] : cases) {
    // No choice is queued, so each call is cancelled and must leave the specification as it was.
    EXPECT_EQ(Open(path, extension), kFileOpenCancelled);
    EXPECT_EQ(offered, std::pair(folder, name));
    EXPECT_EQ(spec.name, path);
  }
  // A path without a name is normally offered as "*." and the extension; one of 300 characters
  // leaves the name empty instead.
  Open("/data/", std::string(300, 'e').c_str());
  EXPECT_EQ(offered.second, "");

  // On a removable drive no folder is proposed. The whole path goes into the name field, and no
  // message box may appear.
  Platform::SetDriveType("A:\\", DRIVE_REMOVABLE);
  Open("A:\\Books\\x.dat");
  EXPECT_EQ(offered, std::pair("(none)"s, "A:\\Books\\x.dat"s));
  EXPECT_THAT(boxes.Texts(), testing::IsEmpty());
}

TEST_F(DialogTest, EachKindHasItsFlagsAndOwner) {
  const HWND frame = Platform::MakeWindow({});
  Host::SetMainWindows(frame, nullptr);
  Open("/x");
  EXPECT_EQ(shown.Flags, 0xA8582Cu);
  EXPECT_EQ(shown.hwndOwner, frame);
  // Each request adds its own bit to the same base flags: the template for the check box, multiple
  // selection, and the help button because a topic is given.
  Open("/x", "dat", kOpenWithCheckBox | kOpenSeveralFiles, "HAP_OPEN");
  EXPECT_EQ(shown.Flags, 0xA8582Cu | OFN_ENABLETEMPLATE | OFN_ALLOWMULTISELECT | OFN_SHOWHELP);
  EXPECT_EQ(shown.lpTemplateName, MAKEINTRESOURCEA(500));

  // Unlike the open dialog, which fell back on the main frame, the save dialog stays without an
  // owner. The topic in small letters still means no help, as OFN_SHOWHELP is absent, and the name
  // chosen without an ending receives ".dat".
  CFileSaveReadOnlyOkDlg readOnlyOk;
  choices = {"/books/new"};
  EXPECT_TRUE(
      DoFileSaveDlg(nullptr, nullptr, "Save", "\0", "dat", &spec, true, "hap_no_hap_id", &readOnlyOk));
  EXPECT_EQ(shown.Flags, 0x2A8082Cu | OFN_OVERWRITEPROMPT);
  EXPECT_EQ(shown.hwndOwner, nullptr);
  EXPECT_STREQ(spec.name, "/books/new.dat");
}

TEST_F(DialogTest, ATooLongPathIsAskedForAgainAndFailuresAreExplained) {
  // This path has 1 + 233 + 4 = 238 characters and is accepted. The first choice below has one
  // more, so it brings a warning and a second round.
  const std::string longest = "/" + std::string(233, 'x') + ".dat";
  choices = {"/x" + longest.substr(1), longest};
  EXPECT_EQ(Open("/start"), kFileOpenChosen);
  EXPECT_EQ(spec.name, longest);

  // A multiple selection is the folder followed by the names, each ended by a zero. The first list
  // succeeds and leaves only the folder in spec; the second takes 485 characters with its zeros
  // and ends as cancelled.
  choices = {"/books\0a.dat\0b.dat\0"s, "/books\0"s + longest + '\0' + longest + '\0'};
  EXPECT_EQ(Open("/start", "dat", kOpenSeveralFiles), kFileOpenChosen);
  EXPECT_STREQ(spec.name, "/books");
  EXPECT_EQ(Open("/start", "dat", kOpenSeveralFiles), kFileOpenCancelled);

  // This extender leaves the dialog structure unfilled. The call has to end as cancelled and keep
  // the path it was given.
  struct Careless : CFileOpenDlgExtBase {
    void Initialize(OPENFILENAMEA*, uint32_t, char*, char*, char*, HINSTANCE, HWND, const char*, const char*,
                    const char*, GlueFSSpecTag*, uint32_t) override {}
  } careless;
  EXPECT_EQ(Open("/start", "dat", 0, kNoHelpTopic, &careless), kFileOpenCancelled);
  EXPECT_STREQ(spec.name, "/start");
  // The whole list is compared in order, so the calls that succeeded without trouble must not have
  // added a message either.
  EXPECT_THAT(boxes.Texts(), ElementsAre(Warning(WarningMessageTexts::kPathTooLong),
                                         Warning(WarningMessageTexts::kBadFileName),
                                         Warning(WarningMessageTexts::kNotEnoughMemory)));
}

TEST_F(DialogTest, TheHookLooksAfterTheCheckBox) {
  // Only 2 and 4 together start the box ticked, and a click turns the answer round: 2 | 4 gives
  // ticked without a click and unticked with one, while 2 alone needs the click to become ticked.
  const struct {
    uint32_t flags;
    bool clicked;
    FileOpenReturnType expected;
  } cases[] = {{2 | 4, false, kFileOpenChosenAndTicked},
               {4, false, kFileOpenChosen},
               {2 | 4, true, kFileOpenChosen},
               {2, true, kFileOpenChosenAndTicked}};
  for (const auto& row : cases) {
    const HWND dialog = Platform::MakeWindow({.rect = {0, 0, 300, 200}});
    const HWND box =
        Platform::MakeWindow({.parent = dialog, .id = 501, .style = WS_CHILD, .rect = {5, 9, 25, 19}});
    // Plays the part of the running dialog: the hook first sets up the box, then hears of a click
    // on it (501) or on some other control (502).
    whileShown = [&] {
      shown.lpfnHook(dialog, WM_INITDIALOG, 0, 0);
      shown.lpfnHook(dialog, WM_COMMAND, row.clicked ? 501 : 502, 0);
    };
    choices = {"/x.dat"};
    EXPECT_EQ(Open("/x", "dat", row.flags), row.expected);
    // Sending WM_COMMAND does not toggle the window itself, so its mark still shows how
    // WM_INITDIALOG left it, even in the rows with a click.
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), row.flags == (2 | 4));
    RECT place;
    GetWindowRect(box, &place);
    EXPECT_EQ(place, (RECT{60, 9, 80, 19}));
  }
}

TEST_F(DialogTest, HelpShowsTheTopicOfTheRunningDialog) {
  NMHDR notice = {.code = CDN_HELP};
  whileShown = [&] { shown.lpfnHook(nullptr, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)); };
  // This topic must give way to the one passed with each call. The "%s" in the next topic has to
  // arrive unchanged, which shows that it is not taken as a format.
  SetFileDialogHapID("HAP_IGNORED");
  Open("/x", "dat", 0, "HAP_%s");
  DoFileSaveDlg(nullptr, nullptr, "Save", "\0", nullptr, &spec, false, "HAP_SAVE", nullptr);
  EXPECT_THAT(commands, ElementsAre("vxw:vxhelp?action=show&hapid=HAP_%s&scope=topic&mode=default",
                                    "vxw:vxhelp?action=show&hapid=HAP_SAVE&scope=topic&mode=default"));
  // Once the dialogs are over no topic is left behind, neither theirs nor the one set before.
  EXPECT_EQ(GetFileDialogHapID(), "HAP_NO_HAP_ID");
}

TEST_F(DialogTest, AServerComesToTheFrontWhileItAsks) {
  const HWND frame = Platform::MakeWindow({}), other = Platform::MakeWindow({});
  Host::SetMainWindows(frame, nullptr);
  SetForegroundWindow(other);
  SetServerMode(true);
  HWND inFront = nullptr;
  // The window in front has to be noted while the dialog runs, because the earlier one is brought
  // back before the call returns.
  whileShown = [&] { inFront = GetForegroundWindow(); };
  Open("/x");
  EXPECT_EQ(inFront, frame);
  EXPECT_EQ(GetForegroundWindow(), other);
}

TEST_F(DialogTest, DriveStatusIsTheSystemsErrorCode) {
  EXPECT_EQ(GetDriveStatus(ScratchPath().c_str()), 0u);
  EXPECT_EQ(GetDriveStatus(ScratchPath("no/such/").c_str()), ERROR_PATH_NOT_FOUND);
  // Only failure is asked for here, not a certain code.
  EXPECT_NE(GetDriveStatus("Q:\\"), 0u);
}

TEST_F(DialogTest, CustomColoursAreReadLenientlyAndWrittenBackEvenOnCancel) {
  // Values are repaired as they are read: 300 is cut to 255, the sign of -20 is dropped, and
  // missing or unreadable parts become 0. The third colour is not set and shows its default.
  WriteSetting("CustomColors", "Color1", "300,-20");
  WriteSetting("CustomColors", "Color2", "x,,7");
  Platform::SetColorDialogHandler([](const CHOOSECOLORA& dialog) {
    EXPECT_EQ(dialog.Flags, 0x19u);
    EXPECT_THAT(std::vector(dialog.lpCustColors, dialog.lpCustColors + 3),
                ElementsAre(RGB(255, 20, 0), RGB(0, 0, 7), RGB(195, 195, 225)));
    // Changed although the dialog is then cancelled; both this entry and the repaired first one
    // must reach the settings.
    dialog.lpCustColors[15] = RGB(1, 2, 3);
    return std::nullopt;
  });
  GlueColorTag color = Rgb(0x102030);
  EXPECT_FALSE(ChooseVeskColor(nullptr, &color));
  EXPECT_EQ(color, Rgb(0x102030));
  EXPECT_EQ(Util::ReadProfileValue("CustomColors", "Color1", GetVXDataIniFileName()).value(), "255,20,0");
  EXPECT_EQ(Util::ReadProfileValue("CustomColors", "Color16", GetVXDataIniFileName()).value(), "1,2,3");
}

TEST_F(DialogTest, OnlyADifferentColourCountsAsChosen) {
  const LOGPALETTE description = {LOGPALETTE::kVersion, 1};
  SetHVXPalette(CreatePalette(&description));
  const HWND window = Platform::MakeWindow({.rect = {0, 0, 200, 300}});
  COLORREF choice = RGB(0x10, 0x20, 0x30);
  Platform::SetColorDialogHandler([&](const CHOOSECOLORA& dialog) {
    // The hook answers 1 for what it has dealt with. The 0 for another button leaves that message
    // to the dialog.
    EXPECT_EQ(dialog.lpfnHook(window, WM_INITDIALOG, 0, 0), 1u);
    EXPECT_EQ(dialog.lpfnHook(window, WM_COMMAND, pshHelp, 0), 1u);
    EXPECT_EQ(dialog.lpfnHook(window, WM_COMMAND, 1, 0), 0u);
    return choice;
  });

  // The high bytes equal the choice 0x10, 0x20, 0x30, so nothing counts as changed and the finer
  // low bytes must survive.
  GlueColorTag color = {0x1001, 0x2002, 0x3003};
  EXPECT_FALSE(ChooseVeskColor(nullptr, &color));
  EXPECT_EQ(color.red, 0x1001);
  // In the wider form 0x80 becomes 0x8000, while 1 is doubled into 0x0101.
  choice = RGB(0x80, 0, 1);
  EXPECT_TRUE(ChooseVeskColor(nullptr, &color));
  EXPECT_EQ(color, (GlueColorTag{0x8000, 0, 0x0101}));

  RECT place;
  GetWindowRect(window, &place);
  EXPECT_EQ(place, (RECT{760, 260, 960, 560}));
  EXPECT_EQ(Platform::WindowText(window), "Choose a Color");
  EXPECT_THAT(commands.at(0), testing::HasSubstr("hapid=HAP_CHANGE_COLOR_REGISTER_TEMPLATE&"));
}

}  // namespace
