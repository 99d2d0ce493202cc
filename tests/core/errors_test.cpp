/*
 * Drives the error handlers through their outcomes: a message box, a log line alone, a dropped
 * report or the end of the process. The fixture records boxes, beeps and events, so a test
 * compares what the user saw with what was logged. Answers for a box have to be set before the
 * report that shows it.
 */
#include "vxtools/core/errors.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxbasekit/resources.h"
#include "vxplatform/errors.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct Errors : testing::Test {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
};

TEST_F(Errors, SeverityAndCodeChooseTheBox) {
  // Code 402 brings title 403 and code 88 brings text 88, while 5 gets the general title and text
  // for its abort value. Abort value 7 is treated as 1 is.
  const struct {
    int abort;
    int16_t code;
    uint16_t title, text;
    UINT style;
    int level;
  } cases[] = {{0, 5, 333, 998, 0x2030, 6}, {1, 5, 297, 999, 0x2010, 4},   {2, 5, 297, 999, 0x2011, 4},
               {7, 5, 297, 999, 0x2010, 4}, {0, 402, 403, 998, 0x2030, 6}, {1, 88, 297, 88, 0x2010, 4}};
  for (const auto& [abort, code, title, text, style, level] : cases) {
    screen.answers = {IDOK};
    EXPECT_EQ(ErrorHandler(kModuleDBRecord, 1, code, 1, AbortType(abort), kShowError), 0);
    const auto& box = screen.boxes.back();
    EXPECT_EQ(GetVXWinString(kStopMessageList, title), box.caption);
    EXPECT_EQ(GetVXWinString(kErrorTextList, text) + "\n\nC = " + std::to_string(code), box.text);
    EXPECT_EQ(box.style, style);
    EXPECT_EQ(log.events.back().text, box.text);
    EXPECT_EQ(log.events.back().level, level);
  }
  EXPECT_EQ(screen.beeps.size(), std::size(cases));

  screen.answers = {IDCANCEL};
  EXPECT_EQ(ErrorHandler(kModuleDBRecord, 1, 5, 1, kAbortAskUser, kShowError), 1);
}

TEST_F(Errors, SomeReportsStayInTheLog) {
  // A value of 0 is replaced by the last system error, so V=32 appears in the log. The second
  // report passes -2, which is logged as given, its hex form being FFFFFFFE.
  SetLastError(32);
  ErrorHandler(kModuleFiles, 77, 9, 0, kAbortOperation, kLogError);
  SetServerMode(true);
  ErrorHandler(kModuleFiles, 78, 9, -2, kAbortOperation, kShowError);
  SetServerMode(false);
  EXPECT_THAT(log.Texts(), ElementsAre("Sorrelmark (M=1489, L=77, C=9, V=32 (20))\n",
                                       "Sorrelmark (M=1489, L=78, C=9, V=-2 (FFFFFFFE))\n"));
  EXPECT_TRUE(screen.beeps.empty());

  // Once the log takes the reports, even one that asks the user returns 0 without a box, so no
  // answer is set up.
  log.takesReports = true;
  EXPECT_EQ(ErrorHandler(kModuleFiles, 79, 9, 1, kAbortAskUser, kShowError), 0);
  EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(Errors, AReportMadeUnderTheBoxOfAnotherIsDropped) {
  screen.whileShown = [] {
    // Two reports are made so that dropping the first is seen not to lift the block. The 0 after
    // the box has closed shows that reporting works again.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ErrorHandler(1, 1, 1, 1, kAbortNothing, kLogError), 2);
  };
  ErrorHandler(1, 1, 1, 1, kAbortNothing, kShowError);
  EXPECT_EQ(log.events.size(), 1u);
  EXPECT_EQ(ErrorHandler(1, 1, 1, 1, kAbortNothing, kLogError), 0);
}

TEST_F(Errors, MissingTextsAreReplacedAndLongOnesCut) {
  Util::AddStringList(GetVXWinInstance(), kStopMessageList,
                      {{StopMessageTexts::kErrorTitle, std::string(200, 't')}});
  Util::AddStringList(GetVXWinInstance(), kErrorTextList,
                      {{ErrorTextTexts::kCannotFinish, std::string(2000, 'x')}});
  // The lists above hold a title and text for the aborting report, so this one falls back to
  // built-in words. The other is cut to 99 and 999 characters, and the code is added after the cut
  // so that it survives.
  ErrorHandler(1, 1, 1, 1, kAbortNothing, kShowError);
  ErrorHandler(1, 1, 1, 1, kAbortOperation, kShowError);
  EXPECT_EQ(screen.boxes.at(0).caption, "error");
  EXPECT_THAT(screen.boxes.at(0).text, StartsWith("An internal error has occured in Sorrelmark.\n\nRestart"));
  EXPECT_EQ(screen.boxes.at(1).caption, std::string(99, 't'));
  EXPECT_EQ(screen.boxes.at(1).text, std::string(999, 'x') + "\n\nC = 1");
}

TEST_F(Errors, AFatalErrorEndsTheProcess) {
  EXPECT_EQ(Support::ExitCodeOf([] { FatalErrorHandler(kModuleRecordBuffers, 40, 315, 255); }),
            int{Platform::kFatalExitCode});
  EXPECT_THAT(log.Texts(), ElementsAre("*** FATAL ERROR *** (M=1252, L=40, C=315, V=255 (0xFF))\n"));
  EXPECT_EQ(screen.Texts(), log.Texts());
}

}  // namespace
