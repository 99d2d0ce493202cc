/*
 * Drives tab sets and modal prompts, then checks which objects show, what text comes back and what
 * is logged. The tab test builds a form from a constant definition and reads the style of its
 * labels. The modal tests install a form handler that runs while GetString has its prompt up; what
 * the handler leaves behind, such as a timer or a posted key, decides between confirmation and
 * cancellation.
 */
#include "vxtools/core/imports/panelkit_forms.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "support/recorders.h"
#include "vxhost/application.h"
#include "vxhost/forms.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/core/text_prompt.h"

namespace {

constexpr int16_t kTabSet = 10, kOnATab = 11, kOnTheForm = 12;

constexpr FormObjectDefinition kObjects[] = {
    {kTabSet, FormObjectKind::kTabSet, "", {0, 0, 200, 100}},
    {kOnATab, FormObjectKind::kLabel, "", {10, 10, 90, 30}},
    {kOnTheForm, FormObjectKind::kLabel, "", {10, 40, 90, 60}},
};
constexpr FormDefinition kForm = {{200, 100}, kObjects};

// Whether the object would show with its form.
bool Shows(FormWinTag* form, int16_t id) {
  // The style bit is the object's own, so the answer does not depend on whether the form's window
  // is itself visible.
  return GetWindowLongA(GetDlgItem(FormWinGetWindow(form), id), GWL_STYLE) & WS_VISIBLE;
}

TEST(FormTabs, AnObjectLeavesOnlyTheTabThatShowsIt) {
  FormRequest request;
  request.definition = &kForm;
  FormWinTag* form = FormWinCreateModeless(request);
  ASSERT_NE(form, nullptr);
  FormObjTag* tabs = FormWinGetObjHandle(form, kTabSet);

  FOTabShowObj(tabs, 0, kOnATab);
  // Tab 0 is in front here, so hiding the label on tab 1 must not take it off the screen; it
  // disappears only when tab 1 is selected.
  FOTabHideObj(tabs, 1, kOnATab);
  EXPECT_TRUE(Shows(form, kOnATab));
  FOTabSelect(tabs, 1);
  EXPECT_FALSE(Shows(form, kOnATab));
  FOTabSelect(tabs, 0);
  EXPECT_TRUE(Shows(form, kOnATab));

  FOTabHideObj(tabs, 0, kOnATab);
  // This label was never put on a tab, yet hiding it through tab 0 hides it as well, and selecting
  // tab 0 again brings neither label back.
  FOTabHideObj(tabs, 0, kOnTheForm);
  FOTabSelect(tabs, 0);
  EXPECT_FALSE(Shows(form, kOnATab));
  EXPECT_FALSE(Shows(form, kOnTheForm));
  FormWinClose(form);
}

std::string CancelledLine(uint16_t titleIndex) {
  return "The form \"" + std::string(GetVXWinString(kPromptTitleList, titleIndex).c_str()) +
         "\" is cancelled: it was left open, and no message or timer is waiting that could end it.";
}

TEST(ModalForms, OneThatItsHandlerLeavesOpenEndsAsCancelledAndTheLogSaysWhy) {
  alarm(30);  // Ends the test if the form waits for good.
  // The application's own timers run from before the form appears, and cannot answer it.
  const Host::Application application;
  Support::EventRecorder log;
  Host::SetFormHandler([](HWND form) { SetWindowTextA(GetDlgItem(form, kTextPromptText), "Savings"); });

  char text[16] = "Petty cash";
  EXPECT_FALSE(GetString(text, PromptTitleTexts::kDescription, 0, 15, nullptr));
  // The handler's "Savings" is dropped with the cancelled prompt, so the caller's buffer keeps
  // what it held.
  EXPECT_STREQ(text, "Petty cash");
  EXPECT_THAT(log.Texts(), testing::Contains(CancelledLine(PromptTitleTexts::kDescription)));
}

TEST(ModalForms, WhatItsHandlerPostsOrTimesMayEndItLater) {
  alarm(30);
  const Support::FakeClock clock;
  // Static because a TIMERPROC is a plain function pointer, so its lambda cannot capture; ticks
  // must therefore be reset for each case.
  static HWND shown;
  static int ticks;
  // On its third tick it confirms; before that the form waits, with nothing posted.
  const TIMERPROC confirmOnThirdTick = [](HWND, UINT, UINT_PTR id, DWORD) {
    if (++ticks < 3) return;
    KillTimer(nullptr, id);
    Host::Click(shown, kFormOkButton);
  };
  // The timer has no window, so its id is the system's choice and the callback kills the one it is
  // handed. After that nothing is pending, and the prompt must end as cancelled.
  const TIMERPROC giveUp = [](HWND, UINT, UINT_PTR id, DWORD) { KillTimer(nullptr, id); };
  const struct {
    const char* what;
    std::function<void()> after;  // What the handler leaves behind it.
    bool confirmed;
  } cases[] = {
      {"a timer that answers", [&] { SetTimer(nullptr, 0, 50, confirmOnThirdTick); }, true},
      {"a key that it posts", [&] { PostMessageA(shown, WM_KEYDOWN, VK_RETURN, 0); }, true},
      {"a timer that stops without answering", [&] { SetTimer(nullptr, 0, 50, giveUp); }, false},
  };
  for (const auto& [what, after, confirmed] : cases) {
    SCOPED_TRACE(what);
    Support::EventRecorder log;
    ticks = 0;
    Host::SetFormHandler([&](HWND form) {
      // Set before after() runs, because the posted key is addressed to this window at once.
      shown = form;
      Host::EnterText(form, kTextPromptText, "Savings");
      after();
    });
    char text[16] = "Petty cash";
    EXPECT_EQ(GetString(text, PromptTitleTexts::kDescription, 0, 15, nullptr), confirmed);
    EXPECT_STREQ(text, confirmed ? "Savings" : "Petty cash");
    EXPECT_EQ(log.Has("is cancelled"), !confirmed);
  }
}

}  // namespace
