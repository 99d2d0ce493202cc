/*
 * Checks what panelkit messages show on the screen or write to the log, using recorders to capture
 * both.
 */
#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/resources.h"
#include "vxhost/panelkit.h"
#include "vxhost/runframe.h"
#include "vxtools/app/imports/panelkit_list_messages.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/lists/imports/accounts.h"

namespace {

TEST(PanelkitMessages, AMissingTextIsNamedAndAServerShowsNothing) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  VXWarnMsgO(nullptr, VX_HERE, 60000, false);

  SetServerMode(true);
  // IDYES is ready, yet the answer must be no: in server mode the question goes to the log, and
  // the screen keeps only the earlier message.
  screen.answers = {IDYES};
  EXPECT_FALSE(MessageContextContainer(VX_HERE).YesNoMsgO(14323, 14, 13, false, false));
  EXPECT_TRUE(log.Has("Do you want to open the support page"));
  EXPECT_THAT(screen.Texts(), testing::ElementsAre("Message 60000 of list 2000"));
}

TEST(PanelkitMessages, AProgressMessageStaysUpUntilItIsDestroyed) {
  const HINSTANCE module = Platform::CreateModule("texts");
  Util::AddStringList(module, 1, {{1, "Waiting"}, {2, "For "}, {3, "."}});
  // Numbers are looked up in list 1 and strings stand as given, so {2, "Ann", 3} becomes "For " +
  // "Ann" + "." = "For Ann."
  ProgressMessageTag* message =
      ProgressMessage(module, nullptr, kMessageIconNone, kMessageButtonsNone, 1, 1, {2, "Ann", 3});
  EXPECT_THAT(Host::ShownProgressMessages(), testing::ElementsAre(testing::FieldsAre("Waiting", "For Ann.")));
  DestroyProgressMessage(message);
  EXPECT_TRUE(Host::ShownProgressMessages().empty());
}

TEST(PanelkitMessages, AListMessageNamesTheElementByItsList) {
  const Support::OpenCompany company;
  Support::MessageBoxRecorder screen;
  // Construction alone shows nothing; both messages wait for the posted messages to be processed
  // and then appear in order. A null list gets the general wording.
  new DelayedEdListErrorMsg(GetAccntListPtr());
  new DelayedEdListErrorMsg(nullptr);
  EXPECT_THAT(screen.Texts(), testing::IsEmpty());
  Host::ProcessPostedMessages();
  EXPECT_THAT(screen.Texts(),
              testing::ElementsAre("This account cannot be changed just now. Try again later.",
                                   "This list entry cannot be changed just now. Try again later."));
}

}  // namespace
