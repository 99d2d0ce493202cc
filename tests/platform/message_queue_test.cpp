/*
 * Exercises the message queue of the calling thread: posted messages, quitting, key presses,
 * timers, hooks and a wait that can give up. Callbacks are plain function pointers and cannot
 * capture, so they report through globals and statics, which the tests then compare with the
 * expected order. Tests about time run on a fake clock, which lets them check exact milliseconds.
 */
#include "vxplatform/desktop/message_queue.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <thread>

#include "support/recorders.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"

namespace {

using testing::ElementsAre;

// Nothing empties this list, so a test that compares all of it relies on no earlier test in the
// same process having added to it.
std::vector<std::string> calls;

std::vector<UINT> Drain(HWND window = nullptr, UINT first = 0, UINT last = 0) {
  std::vector<UINT> numbers;
  // PeekMessageA returns false instead of waiting once nothing matches. Two zeros as the range let
  // any message number through.
  for (MSG message; PeekMessageA(&message, window, first, last, PM_REMOVE);)
    numbers.push_back(message.message);
  return numbers;
}

TEST(MessageQueue, FiltersByWindowAndNumberButNeverHidesQuit) {
  const HWND frame = Platform::MakeWindow({});
  const HWND child = Platform::MakeWindow({.parent = frame, .style = WS_CHILD});
  const HWND doomed = Platform::MakeWindow({});
  PostQuitMessage(0);
  PostMessageA(nullptr, WM_USER, 0, 0);
  PostMessageA(doomed, WM_USER + 1, 0, 0);
  PostMessageA(child, WM_USER + 2, 0, 0);
  PostMessageA(frame, WM_USER + 3, 0, 0);
  PostMessageA(frame, WM_USER + 4, 0, 0);
  DestroyWindow(doomed);

  // The child's message passes the filter for its parent, and the one for the destroyed window is
  // gone. WM_QUIT was asked for first but comes last, ignores the range and is given only once.
  EXPECT_THAT(Drain(frame, WM_USER, WM_USER + 3), ElementsAre(WM_USER + 2, WM_USER + 3, WM_QUIT));
  EXPECT_THAT(Drain(), ElementsAre(WM_USER, WM_USER + 4));
}

TEST(MessageQueue, AnotherThreadWakesTheWaitingOne) {
  const HWND window = Platform::MakeWindow({});
  // The key press goes to the foreground window, so this has to be set before the other thread
  // starts.
  SetForegroundWindow(window);
  const std::jthread typist([] { Platform::PressKey('A'); });

  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.hwnd, window);
  EXPECT_LT(GetAsyncKeyState('A'), 0);
  TranslateMessage(&message);
  ASSERT_TRUE(GetMessageA(&message, nullptr, WM_CHAR, WM_CHAR));
  EXPECT_EQ(message.wParam, WPARAM{'a'});
}

TEST(MessageQueue, TimersFireOnTimeAcrossTheTickWrapUntilKilled) {
  Support::FakeClock clock;
  // Puts the tick count 100 ms before it wraps to 0, so the first timer is set before the wrap and
  // due 200 ms after it.
  clock.Advance(DWORD{0} - GetTickCount() - 100);
  const UINT_PTR fast =
      SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) { calls.push_back("fast"); });
  SetTimer(nullptr, 0, 700, [](HWND, UINT, UINT_PTR, DWORD) {
    calls.push_back("slow");
    PostQuitMessage(0);
  });

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  EXPECT_THAT(calls, ElementsAre("fast", "fast", "slow"));
  EXPECT_EQ(clock.sleptMilliseconds, 700);

  // Takes the fast timer's message for 900 ms but kills the timer before dispatching it, and the
  // callback must then no longer run.
  GetMessageA(&message, nullptr, 0, 0);
  EXPECT_TRUE(KillTimer(nullptr, fast));
  DispatchMessageA(&message);
  EXPECT_EQ(calls.size(), 3u);
}

TEST(MessageQueue, HooksChainNewestFirstAndMayRemoveThemselves) {
  static HHOOK once;
  const DWORD thread = GetCurrentThreadId();
  const HOOKPROC idle = [](int, WPARAM, LPARAM) -> LRESULT {
    calls.push_back("idle");
    return PostMessageA(nullptr, WM_USER, 0, 0);
  };
  const HOOKPROC older = [](int, WPARAM removal, LPARAM) -> LRESULT {
    calls.push_back(removal == PM_REMOVE ? "removed" : "seen");
    return 0;
  };
  const HOOKPROC newer = [](int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("once");
    UnhookWindowsHookEx(once);
    return CallNextHookEx(once, code, wParam, lParam);
  };
  SetWindowsHookExA(WH_GETMESSAGE, older, nullptr, thread);
  SetWindowsHookExA(WH_FOREGROUNDIDLE, idle, nullptr, thread);
  // The newer hook runs first and removes itself, yet CallNextHookEx with its dead handle still
  // reaches the older one. The second message therefore meets the older hook alone.
  once = SetWindowsHookExA(WH_GETMESSAGE, newer, nullptr, thread);
  EXPECT_EQ(SetWindowsHookExA(WH_GETMESSAGE, newer, nullptr, thread + 1), nullptr);

  MSG message;
  // The queue is empty, so the idle hook runs before the wait. The message that it posts is what
  // ends this call.
  GetMessageA(&message, nullptr, 0, 0);
  PostMessageA(nullptr, WM_USER, 0, 0);
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_THAT(calls, ElementsAre("idle", "once", "removed", "seen"));
}

TEST(MessageQueue, AStrandedWaitEndsOnceOnlyOlderTimersAreLeft) {
  alarm(10);  // Ends the test if a wait goes on for good.
  Support::FakeClock clock;
  static int idlePasses, ticks;
  SetWindowsHookExA(
      WH_FOREGROUNDIDLE, [](int, WPARAM, LPARAM) -> LRESULT { return ++idlePasses; }, nullptr,
      GetCurrentThreadId());
  const TIMERPROC tick = [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; };
  const UINT_PTR older = SetTimer(nullptr, 0, 100, tick);
  const uint64_t before = Platform::TimersStarted();

  // Only what came after `before` is waited for, however often the older timer fires meanwhile.
  MSG message{.message = WM_USER};
  EXPECT_EQ(Platform::GetMessageUnlessStranded(&message, before), Platform::Fetched::kStranded);
  EXPECT_EQ(message.message, 0u);
  EXPECT_EQ(idlePasses, 1);

  const UINT_PTR newer = SetTimer(nullptr, 0, 250, tick);
  std::vector<UINT_PTR> fired;
  // The newer timer fires at 250 ms as the third tick, too early for the limit of 4, and at 500 ms
  // as the sixth, where it is killed. The older one is due then too and still comes through.
  while (Platform::GetMessageUnlessStranded(&message, before) == Platform::Fetched::kMessage) {
    fired.push_back(message.wParam);
    DispatchMessageA(&message);
    // A timer that fires runs on as the one that SetTimer started; only the older one is left then.
    if (message.wParam == newer && ticks >= 4) KillTimer(nullptr, newer);
  }
  // At 500 ms both are due: what is due is still given before the wait gives up.
  EXPECT_THAT(fired, ElementsAre(older, older, newer, older, older, newer, older));
  EXPECT_EQ(Platform::TimersStarted(), before + 1);

  // SetTimer on the older one starts it anew; posted messages and quitting are answered as GetMessageA does.
  SetTimer(nullptr, older, 100, tick);
  EXPECT_EQ(Platform::GetMessageUnlessStranded(&message, before), Platform::Fetched::kMessage);
  EXPECT_EQ(message.wParam, older);
  KillTimer(nullptr, older);
  PostMessageA(nullptr, WM_USER, 0, 0);
  // The posted message is given before the quit, which carries its exit code in wParam. With both
  // taken and no timer left, the last call finds nothing to wait for.
  PostQuitMessage(3);
  EXPECT_EQ(Platform::GetMessageUnlessStranded(&message, before), Platform::Fetched::kMessage);
  EXPECT_EQ(message.message, UINT{WM_USER});
  EXPECT_EQ(Platform::GetMessageUnlessStranded(&message, before), Platform::Fetched::kQuit);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_EQ(Platform::GetMessageUnlessStranded(&message, before), Platform::Fetched::kStranded);
}

}  // namespace
