/*
 * Runs the start-up step against an existing log and flips the multi-user and user-action switches
 * in turn. Recorders take the place of the message box and the event log, so a switch is judged by
 * its result, its question and its logged lines.
 */
#include "vxtools/core/debug_log.h"

#include <gmock/gmock.h>

#include "support/folders.h"
#include "support/recorders.h"
#include "support/time_zone.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/ini_files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(DebugLog, StartUpDeletesTheLogOnlyWhenAskedTo) {
  for (const auto& [setting, kept] :
       {std::pair{"", true}, {"DelDebugFile=No", true}, {"DelDebugFile=yes", false}}) {
    Support::WriteFile("VXWIN.LOG", "old");
    Support::WriteFile(GetVXDataIniFileName(), std::string("[Vesk]\n") + setting);
    DebugInit();
    EXPECT_EQ(PathFileExistsA("VXWIN.LOG"), kept) << setting;
  }
}

TEST(DebugLog, MultiUserLoggingTakesUserActionsWithIt) {
  Support::UseTimeZone("UTC");
  Support::FakeClock clock;
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  // The call with false asks nothing and logs nothing, so these answers go to the three multi-user
  // calls with true: a refusal, then on, then off.
  screen.answers = {IDCANCEL, IDOK, IDOK};
  EXPECT_FALSE(SetMultiUserLoggingMenuText(906, true));
  EXPECT_TRUE(SetMultiUserLoggingMenuText(906, false));
  EXPECT_FALSE(IsUserActionLoggingOn());

  EXPECT_TRUE(SetMultiUserLoggingMenuText(906, true));
  EXPECT_TRUE(IsUserActionLoggingOn());
  // With user actions already off, the later stop of multi-user logging has just itself to stop
  // and log.
  SetUserActionLoggingMenuText(905, true);
  EXPECT_FALSE(IsUserActionLoggingOn());
  EXPECT_TRUE(SetMultiUserLoggingMenuText(906, true));
  EXPECT_FALSE(IsUserActionLoggingOn());

  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("turn ON"), HasSubstr("turn ON"), HasSubstr("turn OFF")));
  EXPECT_THAT(log.Texts(), ElementsAre("Start Multi-user Logging 2020/06/15:12:00:00 Admin\n",
                                       "Start User Action Logging 2020/06/15:12:00:00 Admin\n",
                                       "Stop User Action Logging 2020/06/15:12:00:00 Admin\n",
                                       "Stop Multi-user Logging 2020/06/15:12:00:00 Admin\n"));
}

}  // namespace
