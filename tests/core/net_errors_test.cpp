/*
 * Feeds error codes to DealWithPossibleNetError and checks the exit code, the message box, the log
 * and the last recorded I/O error. ExitCodeOn makes the call under Support::ExitCodeOf, so an exit
 * comes back as a number and the recorders can still be read afterwards. The fixture calls
 * DebugInit first, because without a known main thread even a fatal code is just recorded.
 */
#include "vxtools/core/net_errors.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "support/recorders.h"
#include "vxbasekit/machine.h"
#include "vxhost/edition.h"
#include "vxtools/core/debug_log.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

using Support::kDidNotExit;
using testing::ElementsAre;
using testing::HasSubstr;

int ExitCodeOn(uint32_t code, const char* fileName = "books.vxw", int dbStatus = 0) {
  return Support::ExitCodeOf([=] { DealWithPossibleNetError(code, nullptr, fileName, dbStatus); });
}

struct NetErrors : testing::Test {
  NetErrors() { DebugInit(); }

  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
};

TEST_F(NetErrors, OnlyALostNetworkOrDeviceEndsTheProcess) {
  // Code 112 is not in the set: a full disk shows its box, but the process goes on.
  const std::set<uint32_t> fatal = {6,  51, 53, 55, 57, 58, 59, 60, 64, 65,
                                    66, 67, 69, 70, 71, 72, 84, 88, 240};
  for (uint32_t code = 0; code < 300; ++code) {
    screen.boxes.clear();
    EXPECT_EQ(ExitCodeOn(code), fatal.contains(code) ? 3 : kDidNotExit) << code;
    EXPECT_EQ(screen.boxes.size(), fatal.contains(code) || code == 112 ? 1u : 0u) << code;
    // Harmless codes are recorded too, 0 included.
    EXPECT_EQ(VXGetLastIOError(), code);
  }
}

TEST_F(NetErrors, MessagesNameWhatIsKnown) {
  // The file name goes in verbatim, so a %2 or %s inside it is neither filled in nor read as a
  // format. With error 88 the status matters as well: -832 gives the text about the server.
  const struct {
    uint32_t code;
    const char* fileName;
    int dbStatus;
    const char* part;
  } cases[] = {
      {64, "50%2%s.vxw", 0, "the file 50%2%s.vxw (error 64)"},
      {64, nullptr, -308, "one of its files (error 64)"},
      {112, "a.vxw", 0, "The disk that holds a.vxw is full"},
      {112, nullptr, 0, "The disk is full"},
      {88, "a.vxw", -85, "The company file a.vxw can no longer"},
      {88, nullptr, -101, "one of its files (error 88)"},
      {88, "a.vxw", -832, "The database server "},
  };
  for (const auto& [code, fileName, dbStatus, part] : cases) {
    EXPECT_EQ(ExitCodeOn(code, fileName, dbStatus), code == 112 ? kDidNotExit : 3);
    EXPECT_THAT(screen.boxes.back().text, HasSubstr(part));
    EXPECT_THAT(log.Texts().back(), HasSubstr(part));
  }
}

TEST_F(NetErrors, TheMessageComesBackAfterHelp) {
  std::vector<std::string> pages;
  Platform::SetLaunchHandler([&](const char*, const char* page) { return pages.push_back(page), 0; });
  // Boxes 1, 3 and 5 are the message, 2 and 4 the question that follows a Yes. The Yes to box 2
  // opens the page, the No to box 4 does not, and the No to box 5 lets the process end.
  screen.answers = {IDYES, IDYES, IDYES, IDNO, IDNO};
  EXPECT_EQ(ExitCodeOn(88, "a.vxw", -101), 3);
  EXPECT_EQ(screen.boxes.size(), 5u);
  EXPECT_EQ(log.Count("The connection to the company file has been lost."), 3);
  EXPECT_THAT(pages, ElementsAre(HasSubstr("https://")));
  // The handler refers to the local pages, so it must be gone before they are.
  Platform::SetLaunchHandler({});
}

TEST_F(NetErrors, AnUpgradeHasItsOwnMessageAndAShutdownHasNone) {
  Util::OSShutdown::SetInProgress(true);
  EXPECT_EQ(ExitCodeOn(88, "a.vxw", -85), 3);
  EXPECT_TRUE(screen.boxes.empty());

  // The shutdown is still flagged, yet a message appears: the upgrade takes precedence.
  Host::SetUpgradeWizardRunning(true);
  EXPECT_EQ(ExitCodeOn(88, "a.vxw", -85), 3);
  EXPECT_THAT(screen.Texts(),
              ElementsAre(GetVXWinString(kUpgradeList, UpgradeTexts::kConnectionLost).c_str()));
}

// Does without the fixture, whose DebugInit would spoil the first check.
TEST(NetErrorsOffTheMainThread, AreOnlyRecorded) {
  Support::MessageBoxRecorder screen;
  EXPECT_EQ(ExitCodeOn(64), kDidNotExit);  // There is no main thread yet.
  DebugInit();
  // The record is not kept per thread: the main thread reads the 59 left by this one.
  std::thread([] { DealWithPossibleNetError(59, nullptr, "books.vxw"); }).join();
  EXPECT_EQ(VXGetLastIOError(), 59u);
  EXPECT_TRUE(screen.boxes.empty());
}

}  // namespace
