/*
 * Checks the progress message: when it appears and is redrawn, how nested operations count, how
 * Esc aborts, and who receives the reports instead of the screen. A test opens an operation with a
 * maximum, advances a fake clock, reports a count and reads back the percentage shown.
 * PercentValue sets the count while Percent adds to it. Operations nest, so every opening needs
 * its own EndWorking before the message goes.
 */
#include "vxtools/files/progress.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <future>

#include "support/recorders.h"
#include "vxbasekit/asynchronous_operation.h"
#include "vxbasekit/progress.h"
#include "vxhost/edition.h"
#include "vxhost/panelkit.h"
#include "vxhost/progress.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/files/imports/panelkit_working.h"
#include "vxtools/files/progress_hooks.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Zero is a percentage that can be shown, so it cannot stand for no message.
constexpr int kNotShown = -1;

int ShownPercent() {
  const auto message = Host::ShownWorkingMessage();
  return message ? static_cast<int>(message->percent) : kNotShown;
}

void Open(uint32_t maximum, int32_t style = 0) { DoWorking(GetVXWinInstance(), maximum, 0, 0, style); }

// Stands in for a program that shows progress itself. Constructing one is enough to receive the
// reports, and destroying it gives the place back to the client before it.
struct Client final : CWorkingClient {
  void Begin(uint32_t maximum, bool abortable) override {
    heard.push_back(fmt::format("begin {} {}", maximum, abortable));
  }
  void Update(uint32_t current, uint32_t maximum, bool) override {
    heard.push_back(fmt::format("{}/{}", current, maximum));
  }
  void End() override { heard.push_back("end"); }
  bool Aborted() override { return cancels; }

  std::vector<std::string> heard;
  bool cancels = false;
};

class Progress : public testing::Test {
 protected:
  // The clock moves first, so the report already sees the time as passed.
  int ShownAfter(int64_t milliseconds, uint32_t value) {
    clock.Advance(milliseconds);
    PercentValue(value, false);
    return ShownPercent();
  }

  // The bar text is cleared first, so an empty result means that this report wrote no estimate.
  // The message must be up, since it is read without a check.
  std::string EstimateAfter(int64_t milliseconds, uint32_t value) {
    UpdateWorkingBarText("");
    ShownAfter(milliseconds, value);
    return Host::ShownWorkingMessage()->barText;
  }

  Support::FakeClock clock;
};

TEST_F(Progress, TheMessageWaitsThreeSecondsAndRedrawsOnlyNewPercentsEvery300Ms) {
  // From a tick count of 5000 this advances by 4294961296, to 1000 ms before the wrap, which then
  // falls inside the three seconds of waiting.
  clock.Advance(DWORD{0} - GetTickCount() - 1000);  // The tick count wraps on the way.
  DoWorking(GetVXWinInstance(), 1000, kPromptTitleList, 1, 0);
  EXPECT_TRUE(WorkingMessageIsUp());
  EXPECT_TRUE(Host::IsWaitCursorShown());
  EXPECT_EQ(ShownAfter(3000, 100), kNotShown);
  EXPECT_EQ(ShownAfter(1, 200), 20);
  EXPECT_EQ(GetVXWinString(kPromptTitleList, 1), Host::ShownWorkingMessage()->text);
  // Both limits must be exceeded, not just reached: nothing shows at 3000 ms, and nothing is
  // redrawn at 300.
  EXPECT_EQ(ShownAfter(300, 300), 20);
  // A percentage is new when it differs from the last one reported, drawn or not. The report of
  // 300 was already 30 percent, so 309 changes nothing although 301 ms have passed, while 310
  // makes 31.
  EXPECT_EQ(ShownAfter(1, 309), 20);
  EXPECT_EQ(ShownAfter(0, 310), 31);

  EndWorking();
  EXPECT_FALSE(WorkingMessageIsUp());
  EXPECT_FALSE(Host::IsWaitCursorShown());
  EXPECT_EQ(ShownPercent(), kNotShown);
}

TEST_F(Progress, InnerOperationsFoldIntoTheOutermost) {
  SetWorkingClientTitleString("Posting");
  Open(10);
  // A title set while an operation is open does not change its message.
  SetWorkingClientTitleString("Something else");
  EXPECT_EQ(ShownAfter(4000, 2), 20);
  EXPECT_EQ(Host::ShownWorkingMessage()->text, "Posting");

  // The inner maximum, style and counts are ignored. Once it has ended, one step more makes 3 of
  // 10.
  Open(1000, kWorkingShowsAtOnce);
  EXPECT_EQ(ShownAfter(1000, 900), 20);
  EndWorking();
  Percent(1, false);
  EXPECT_EQ(ShownPercent(), 30);
  EndWorking();
  EndWorking();
  EXPECT_EQ(ShownPercent(), kNotShown);
}

TEST_F(Progress, TheTwoSpecialMaximums) {
  Open(0, kWorkingShowsAtOnce);
  EXPECT_EQ(ShownPercent(), 0);
  // With a maximum of 0, a single step is already everything.
  EXPECT_EQ(ShownAfter(0, 1), 100);
  PercentValue(0x7FFF'FFFF, false);
  EndWorking();

  Open(kWorkingKeepsCount, kWorkingShowsAtOnce);
  // Nothing is added here; the half comes from the count that the previous operation left behind.
  PercentText(0, "Half way");
  EXPECT_EQ(ShownPercent(), 50);
  EXPECT_EQ(Host::ShownWorkingMessage()->barText, "Half way");
}

TEST_F(Progress, AMessageThatCannotBeShownIsTriedAgainWithoutTheLostSteps) {
  const HWND frame = Platform::MakeWindow({});
  Host::SetMainWindows(frame, nullptr);
  // With its main window gone the message cannot be shown, but the report still answers true, as
  // nobody aborted.
  DestroyWindow(frame);
  Open(100, kWorkingShowsAtOnce);
  EXPECT_TRUE(Percent(40, false));
  EXPECT_EQ(ShownPercent(), kNotShown);

  Host::SetMainWindows(nullptr, nullptr);
  Percent(5, false);
  // The 40 steps reported in vain are not made up for: 5 is shown, not 45.
  EXPECT_EQ(ShownPercent(), 5);
}

TEST_F(Progress, RemainingTimeComesAfterTenSecondsAndThenEveryFive) {
  Open(100, kWorkingShowsAtOnce | kWorkingShowsRemainingTime);
  EXPECT_EQ(EstimateAfter(0, 10), "");
  EXPECT_EQ(EstimateAfter(9499, 10), "");
  // 9.5 seconds round to 10. These brought 10 of 100, so the other 90 take 90 seconds.
  EXPECT_EQ(EstimateAfter(1, 10), "1:30");
  EXPECT_EQ(EstimateAfter(4000, 10), "");
  // 20 seconds for the earlier count of 10 make 2 seconds a step, and 90 steps are left. The 85
  // reported here counts only from the next estimate on.
  EXPECT_EQ(EstimateAfter(6500, 85), "3:00") << "from the count before the report";
  EXPECT_EQ(EstimateAfter(5000, 150), "0:05");
  // The count before this was 150, beyond the maximum, which leaves no time rather than a negative
  // one.
  EXPECT_EQ(EstimateAfter(5000, 50), "0:00");
  // 30 seconds have passed so far, so this brings the total to 3725. At half the count as much
  // again remains, 1:02:05. Hours are not turned into days, as the 60 below show.
  EXPECT_EQ(EstimateAfter((3725 - 30) * 1000, 50), "1:02:05");
  EXPECT_EQ(EstimateAfter((60 * 3600 - 3725) * 1000, 50), "60:00:00");
  EndWorking();

  Open(100, kWorkingShowsAtOnce | kWorkingShowsRemainingTime);
  // Having reached 31 of 100 before a first estimate was due, the operation gets none, even after
  // a minute.
  ShownAfter(0, 31);
  EXPECT_EQ(EstimateAfter(60'000, 32), "");
}

TEST_F(Progress, EscAbortsOnlyAnAbortableOperationAndTheFlagOutlivesIt) {
  Open(100);
  Platform::TypeKey(VK_ESCAPE);
  EXPECT_TRUE(Percent(1, false));
  EndWorking();

  Open(1000, kWorkingAbortable | kWorkingShowsAtOnce);
  EXPECT_TRUE(Percent(10, false)) << "the end of the last operation dropped its keys";
  Platform::TypeKey(VK_ESCAPE);
  EXPECT_TRUE(Percent(1, false)) << "same percent, just redrawn";
  // Keys are looked at no sooner than the message may be refreshed, so Esc waits until more than
  // 300 ms have passed, even though the percentage stays at 1.
  clock.Advance(301);
  EXPECT_FALSE(Percent(1, false));
  EndWorking();

  Open(100);
  // This operation is not abortable and no key was typed; the flag left by the last one still
  // stops it until it is cleared.
  EXPECT_FALSE(Percent(1, false));
  SetUserAborted(false);
  EXPECT_TRUE(Percent(1, false));
}

TEST_F(Progress, ReportsPumpOnlyTheAnimationAndKeepAQuitPending) {
  Open(100, kWorkingShowsAtOnce);
  const HWND animation = GetWorkingMessageAnimationWindow();
  PostMessageA(nullptr, WM_USER, 0, 0);
  PostMessageA(animation, BM_SETCHECK, 1, 0);
  PostQuitMessage(3);
  Percent(1, false);
  // The message posted to the animation was delivered during the report. The thread's own WM_USER
  // was not, and comes out first below, followed by the quit with its exit code.
  EXPECT_EQ(SendMessageA(animation, BM_GETCHECK, 0, 0), 1);

  MSG message;
  EXPECT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 3u);
}

TEST_F(Progress, TheNewestClientTakesThePlaceOfTheMessage) {
  Client outer;
  {
    Client inner;
    { const Client copy = inner; }
    // A copy of the inner client has come and gone by now, and its end must not have removed the
    // original.
    Open(10, kWorkingAbortable | kWorkingShowsAtOnce);
    EXPECT_EQ(ShownAfter(5000, 1), kNotShown);
    // Exactly 300 ms is too soon, so the client never hears of 2/10.
    ShownAfter(300, 2);
    inner.cancels = true;
    // The client is asked whether to abort only when a report reaches it.
    EXPECT_FALSE(UserAborted());
    ShownAfter(1, 3);
    EXPECT_TRUE(UserAborted());
    EndWorking();
    EXPECT_THAT(inner.heard, ElementsAre("begin 10 true", "1/10", "3/10", "end"));
  }
  EXPECT_THAT(outer.heard, IsEmpty());

  Open(5);
  Platform::TypeKey('A');
  EndWorking();
  EXPECT_THAT(outer.heard, ElementsAre("begin 5 false", "end"));
  EXPECT_NE(GetQueueStatus(QS_KEY), 0u) << "the keys are the client's";
}

TEST_F(Progress, AClientThatArrivesLateDoesNotStrandTheMessage) {
  Open(10, kWorkingShowsAtOnce);
  const Client late;
  // The message was up before the client came, so it has to be taken down although a client is now
  // there.
  EndWorking();
  EXPECT_EQ(ShownPercent(), kNotShown);
}

TEST_F(Progress, AServerShowsNothing) {
  SetServerMode(true);
  Open(10, kWorkingShowsAtOnce);
  EXPECT_FALSE(WorkingMessageIsUp());
  EXPECT_TRUE(Percent(1, false));
  SetUserAborted(true);
  EXPECT_FALSE(Percent(1, false));
}

TEST_F(Progress, TheUpgradeWizardTakesEverythingAndCannotBeAborted) {
  Host::SetUpgradeWizardRunning(true);
  SetUserAborted(true);
  Open(200, kWorkingShowsAtOnce);
  EXPECT_FALSE(WorkingMessageIsUp());
  EXPECT_TRUE(PercentValue(100, false));
  // Half of the operation moves the wizard by 10 and its end by 20, so this operation makes up a
  // fifth of the whole.
  EXPECT_DOUBLE_EQ(Host::UpgradeWizardPercent(), 10);
  EndWorking();
  EXPECT_DOUBLE_EQ(Host::UpgradeWizardPercent(), 20);
}

TEST_F(Progress, PairsAndTheFinishingRunAddToTheCount) {
  // A total of -1 means that done is a number of steps, with -1 as a single one. With a positive
  // total, 100 is added for each time it is wholly reached: 4 of 5 adds nothing, 11 of 5 adds 200.
  const struct {
    int32_t done, total;
    int added;
  } cases[] = {{-1, 5, 0}, {-1, 0, 0}, {-1, -1, 1}, {7, -1, 7},
               {7, 0, 0},  {4, 5, 0},  {5, 5, 100}, {11, 5, 200}};
  for (const auto& [done, total, added] : cases) {
    // Ends with each turn of the loop, so every case starts from zero.
    const WorkingScope working(nullptr, 100, 0, 0, kWorkingShowsAtOnce);
    EXPECT_TRUE(PercentCallbackProc(done, total));
    EXPECT_EQ(ShownPercent(), added) << done << " of " << total;
  }

  Open(100, kWorkingShowsAtOnce);
  PercentFinish(50, 0);
  PercentFinish(50, -1);
  // Four parts of 50 are 12 each in whole numbers, hence 48. The calls with 0 and -1 parts add
  // nothing.
  PercentFinish(50, 4);
  EXPECT_EQ(ShownPercent(), 48);
  EXPECT_EQ(clock.sleptMilliseconds, 2000);
}

TEST_F(Progress, BasekitReportsArriveOnlyWhileHooked) {
  Support::EventRecorder log;
  Client client;
  const auto work = [&] {
    Util::UnknownStepsProgress progress(nullptr, 3, 0, 0);
    for (int step = 0; step < 5; ++step) {
      clock.Advance(1000);
      progress.Step();
    }
  };
  UtilInitMod();
  UtilInitMod();
  work();
  UtilTermMod();
  UtilTermMod();
  work();

  // Five steps were made against a guess of 3, yet the count stops at 2/3 and never claims to be
  // done. The second run, after the hook is gone, is not heard at all.
  EXPECT_THAT(client.heard, ElementsAre("begin 3 false", "1/3", "2/3", "end"));
  EXPECT_TRUE(log.HasFailedCheck("!m_isHooked"));
  EXPECT_TRUE(log.HasFailedCheck("m_isHooked"));
}

TEST_F(Progress, WaitingForAsynchronousWorkLooksForEscUntilShutdown) {
  Open(10, kWorkingAbortable);
  Platform::TypeKey(VK_ESCAPE);
  std::promise<void> polled;
  // The hook must be a plain function and can capture nothing, so it finds the promise through a
  // static pointer. The exchange clears that pointer at the first message, because setting a
  // promise twice throws.
  static std::promise<void>* signal = &polled;
  const HOOKPROC onMessage = [](int, WPARAM, LPARAM) -> LRESULT {
    if (signal) std::exchange(signal, nullptr)->set_value();
    return 0;
  };
  SetWindowsHookExA(WH_GETMESSAGE, onMessage, nullptr, GetCurrentThreadId());

  // The work ends only once the waiting thread has taken a message. The limit of 20 seconds keeps
  // the test from hanging if it never does.
  Util::AsynchronousOperation::Run([&] { polled.get_future().wait_for(std::chrono::seconds(20)); });
  EXPECT_TRUE(UserAborted());

  Host::AnnounceShutdown();
  EXPECT_FALSE(Util::AsynchronousOperation::Run([] {}));
}

}  // namespace
