#include "vxtools/app/accelerators.h"

#include <gmock/gmock.h>

#include "vxplatform/desktop/window.h"
#include "vxplatform/module.h"
#include "vxtools/core/module_state.h"

namespace {

// 0 for a key that the table lacks.
int CommandOf(HACCEL table, int key, std::initializer_list<int> modifiers = {}) {
  int command = 0;
  const HWND window = Platform::MakeWindow({.procedure = [&](HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND) command = static_cast<WORD>(wParam);
    return LRESULT{0};
  }});
  for (const int modifier : modifiers) Platform::PressKey(modifier);
  const MSG press{.message = WM_KEYDOWN, .wParam = static_cast<WPARAM>(key)};
  const bool translated = TranslateAcceleratorA(window, table, &press);
  EXPECT_EQ(translated, command != 0);
  for (const int modifier : modifiers) Platform::ReleaseKey(modifier);
  DestroyWindow(window);
  return command;
}

TEST(Accelerators, TheModuleHoldsFourTablesOfWhichTwoAreLoaded) {
  for (const auto& [name, entries] :
       {std::pair{"OVKAccel", 54u}, {"VXWModalAccel", 23u}, {"ULMARACCEL", 30u}, {"ULMARMODALACCEL", 19u}}) {
    EXPECT_EQ(Platform::FindResource(GetToolsHInstance(), name, MAKEINTRESOURCEA(RT_ACCELERATOR)).size(),
              entries * sizeof(ACCEL));
  }

  EXPECT_EQ(VXGetAccelHandle(), nullptr);
  VXLoadAccelerators();
  const HACCEL main = VXGetAccelHandle(), modal = VXGetModalAccelHandle();
  EXPECT_EQ(CommandOf(main, 'C'), 0);
  EXPECT_EQ(CommandOf(main, 'C', {VK_CONTROL}), 125);
  EXPECT_EQ(CommandOf(main, 'C', {VK_CONTROL, VK_SHIFT}), 657);
  EXPECT_EQ(CommandOf(main, 'C', {VK_CONTROL, VK_MENU}), 5193);
  EXPECT_EQ(CommandOf(main, VK_OEM_PERIOD, {VK_CONTROL, VK_SHIFT}), 1479);
  EXPECT_EQ(CommandOf(main, VK_INSERT, {VK_SHIFT}), 127);
  EXPECT_EQ(CommandOf(modal, VK_INSERT, {VK_SHIFT}), 125);
  EXPECT_EQ(CommandOf(modal, VK_F1, {VK_CONTROL}), 343);
  EXPECT_EQ(CommandOf(modal, VK_F3), 0);
}

TEST(Accelerators, TheUnderlinedCharacterHasACode) {
  for (const auto& [text, code] : {std::pair{"Sa&&ve &As", 323},
                                   {"&b", 324},
                                   {"&Z", 348},
                                   {"&0", 349},
                                   {"&9", 358},
                                   {"&`", 362},
                                   {"&~", 363},
                                   {"&&&z", 348},
                                   {"&-&a", 0},
                                   {"&\xE9", 0},
                                   {"Save&&", 0},
                                   {"Save&", 0},
                                   {"", 0}}) {
    EXPECT_EQ(StringToAccelerator(text), code) << text;
  }
  EXPECT_EQ(KeyToAccelerator(0x100 + 'A'), 0);
}

TEST(Accelerators, AMenuTextLosesItsMarksAndKeyName) {
  const struct {
    const char *in, *collapsed, *kept;
  } cases[] = {
      {"&Save\tCtrl+S", "Save\t", "Save\t"},
      {"&Print\tF5", "Print\t", "Print\t"},
      {"F&5", "F5", "F5"},
      {"P&&&L&", "P&L", "P&&L"},
      {"Form F1099", "Form ", "Form "},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    char out[32];
    EXPECT_STREQ(RemoveAccelCharFromMenuItem(out, c.in, true), c.collapsed);
    std::string inPlace = c.in;
    EXPECT_STREQ(RemoveAccelCharFromMenuItem(inPlace.data(), inPlace.data(), false), c.kept);
  }
}

}  // namespace
