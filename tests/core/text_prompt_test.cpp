/*
 * Opens the text prompt and plays the user through a form handler, which runs while the form is
 * up. GetString blocks until the form ends, so the typing and the closing key must come from that
 * handler. Accepted text is cut to the maximum, and with any other ending the caller's buffer must
 * stay as it was.
 */
#include "vxtools/core/text_prompt.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxhost/forms.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

TEST(TextPrompt, ShowsTheTextUnderItsTitleAndTakesBackWhatFits) {
  const HWND owner = Platform::MakeWindow({});
  SetForegroundWindow(owner);
  Host::SetFormHandler([&](HWND form) {
    const Util::TString title = GetVXWinString(kPromptTitleList, PromptTitleTexts::kDescription);
    // Without this check two missing titles would compare equal below.
    EXPECT_FALSE(title.IsEmpty());
    EXPECT_EQ(title, Platform::WindowText(form));
    EXPECT_EQ(title, Platform::WindowText(GetDlgItem(form, kTextPromptLabel)));
    EXPECT_EQ(GetParent(form), owner);
    EXPECT_EQ(Platform::WindowText(GetDlgItem(form, kTextPromptText)), "Petty");

    SetWindowTextA(GetDlgItem(form, kTextPromptText), "Savings");
    Platform::TypeKey(VK_RETURN);
  });

  char text[] = "Petty cash";
  EXPECT_TRUE(GetString(text, PromptTitleTexts::kDescription, 0, 5, owner));
  // The maximum of 5 leaves out the NUL, so the buffer needs six bytes. "Savings" is cut to
  // "Savin", the NUL lands on the old space, and "cash" behind it is untouched.
  EXPECT_EQ(std::string_view(text, sizeof text - 1), std::string_view("Savin\0cash", 10));
  // The owner is the sole window left, so the form has been destroyed.
  EXPECT_THAT(Platform::ChildWindows(GetDesktopWindow()), testing::ElementsAre(owner));
  EXPECT_EQ(GetForegroundWindow(), owner);
}

TEST(TextPrompt, EveryOtherEndLeavesTheTextAlone) {
  // The quit ending stands last, because its message is still pending when the prompt returns.
  const Host::FormHandler endings[] = {
      [](HWND form) { SendMessageA(form, WM_COMMAND, kFormCancelButton, 0); },
      [](HWND form) { PostMessageA(form, WM_CLOSE, 0, 0); },
      [](HWND) { Platform::TypeKey(VK_ESCAPE); },
      [](HWND) { PostQuitMessage(7); },
  };
  char text[16] = "Petty cash";
  for (const Host::FormHandler& end : endings) {
    Host::SetFormHandler([&](HWND form) {
      SetWindowTextA(GetDlgItem(form, kTextPromptText), "Savings");
      end(form);
    });
    EXPECT_FALSE(GetString(text, 1, 0, 15, nullptr));
    EXPECT_STREQ(text, "Petty cash");
  }
  MSG message;
  // GetMessageA returns 0 for WM_QUIT. The prompt ended on that message but must leave it, with
  // its exit code, to the caller's own loop.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 7u);

  Host::SetFormHandler(nullptr);
  EXPECT_FALSE(GetString(text, 1, 0, 15, nullptr));

  // From here on an opened form fails the test: a negative maximum and a lack of memory must both
  // be noticed before that.
  Host::SetFormHandler([](HWND) { FAIL(); });
  EXPECT_FALSE(GetString(text, 1, 0, -1, nullptr));
  const Support::FailingAllocations noMemory;
  EXPECT_FALSE(GetString(text, 1, 0, 15, nullptr));
  EXPECT_STREQ(text, "Petty cash");
}

}  // namespace
