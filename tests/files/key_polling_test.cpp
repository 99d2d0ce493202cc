/*
 * Exercises calls that poll keys and the message queue. The tests type or hold keys and post
 * messages, then look at what the polling call answered and at what it left in the queue. One
 * helper empties the queue, so its result is also the list of messages that survived.
 */
#include "vxtools/files/key_polling.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/ini_files.h"

namespace {

using testing::ElementsAre;

std::vector<UINT> Drain() {
  std::vector<UINT> numbers;
  // WM_QUIT is taken out here too, and PeekMessageA hands it over only after the posted messages,
  // so it comes last in the lists expected below.
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) numbers.push_back(message.message);
  return numbers;
}

std::vector<int> OverridesWhileHolding(std::initializer_list<int> keys) {
  for (const int key : keys) Platform::PressKey(key);
  std::vector<int> actions;
  // The range starts below zero and runs past 21, the highest action expected below, so that an
  // action answering by mistake shows up as well.
  for (int action = -1; action < 30; ++action) {
    if (KeyboardOverride(KeyboardOverrideActionTag{action})) actions.push_back(action);
  }
  // Keys still down would count in the next call.
  for (const int key : keys) Platform::ReleaseKey(key);
  return actions;
}

TEST(KeyPolling, LookingForEscDropsAllKeysAndNothingElse) {
  EXPECT_FALSE(UserHitEsc());
  Platform::TypeKey('A');
  // A release without a press is not a hit.
  Platform::ReleaseKey(VK_ESCAPE);
  EXPECT_FALSE(UserHitEsc());

  PostMessageA(nullptr, WM_USER, 0, 0);
  for (const int key : {int{'A'}, VK_ESCAPE, int{'B'}}) Platform::TypeKey(key);
  PostQuitMessage(0);
  EXPECT_TRUE(UserHitEsc());
  EXPECT_THAT(Drain(), ElementsAre(WM_USER, WM_QUIT));
}

TEST(KeyPolling, TheFramesPositionChangesAreDroppedEvery200Ms) {
  Support::FakeClock clock;
  const HWND frame = Platform::MakeWindow({});
  const auto leftAfter = [&](int milliseconds) {
    clock.Advance(milliseconds);
    PostMessageA(frame, WM_WINDOWPOSCHANGING, 0, 0);
    PostMessageA(frame, WM_WINDOWPOSCHANGING, 0, 0);
    PostQuitMessage(0);
    CheckForAltTab();
    return Drain();
  };
  const auto untouched = ElementsAre(WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGING, WM_QUIT);

  EXPECT_THAT(leftAfter(0), untouched);
  // The same 200 ms count for nothing until the frame is known as the main window. After a drop
  // the interval starts again: 199 ms leave both messages, and 1 more removes them.
  Host::SetMainWindows(frame, nullptr);
  EXPECT_THAT(leftAfter(200), ElementsAre(WM_QUIT));
  EXPECT_THAT(leftAfter(199), untouched);
  EXPECT_THAT(leftAfter(1), ElementsAre(WM_QUIT));
}

TEST(KeyPolling, EachOverrideHasItsKeys) {
  EXPECT_THAT(OverridesWhileHolding({'D'}), ElementsAre());
  EXPECT_THAT(OverridesWhileHolding({'D', 'W'}), ElementsAre(8, 12));
  EXPECT_THAT(OverridesWhileHolding({VK_SHIFT}), ElementsAre(2, 10));
  EXPECT_THAT(OverridesWhileHolding({VK_CONTROL}), ElementsAre(0, 3, 4, 7, 9, 11, 13, 14));
  EXPECT_THAT(OverridesWhileHolding({VK_MENU}), ElementsAre(1, 6, 15, 16, 17, 18, 20, 21));
  EXPECT_THAT(OverridesWhileHolding({VK_MENU, VK_CONTROL}), testing::Contains(5));

  // With this setting, actions 3 and 4 answer with no key held.
  _UtilWritePrivateProfileString("debugging", "bypassbackup", "Yes", GetVXDebugIniFileName());
  EXPECT_THAT(OverridesWhileHolding({}), ElementsAre(3, 4));
}

}  // namespace
