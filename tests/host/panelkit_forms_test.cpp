#include "vxtools/core/imports/panelkit_forms.h"

#include <gtest/gtest.h>

#include "vxplatform/desktop/window.h"
#include "vxtools/app/imports/panelkit_definitions.h"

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
  return GetWindowLongA(GetDlgItem(FormWinGetWindow(form), id), GWL_STYLE) & WS_VISIBLE;
}

TEST(FormTabs, AnObjectLeavesOnlyTheTabThatShowsIt) {
  FormRequest request;
  request.definition = &kForm;
  FormWinTag* form = FormWinCreateModeless(request);
  ASSERT_NE(form, nullptr);
  FormObjTag* tabs = FormWinGetObjHandle(form, kTabSet);

  FOTabShowObj(tabs, 0, kOnATab);
  FOTabHideObj(tabs, 1, kOnATab);
  EXPECT_TRUE(Shows(form, kOnATab));
  FOTabSelect(tabs, 1);
  EXPECT_FALSE(Shows(form, kOnATab));
  FOTabSelect(tabs, 0);
  EXPECT_TRUE(Shows(form, kOnATab));

  FOTabHideObj(tabs, 0, kOnATab);
  FOTabHideObj(tabs, 0, kOnTheForm);
  FOTabSelect(tabs, 0);
  EXPECT_FALSE(Shows(form, kOnATab));
  EXPECT_FALSE(Shows(form, kOnTheForm));
  FormWinClose(form);
}

}  // namespace
