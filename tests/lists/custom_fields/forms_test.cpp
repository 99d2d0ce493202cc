/*
 * Checks how custom fields appear on a form and how their values reach a transaction line. The
 * form tests define fields, open a form with numbered label and edit objects, and call the display
 * functions from a handler that runs while the form shows; the results are read back from the real
 * windows. The last test needs no form: it copies an item's values to a line according to the
 * columns of a style, then stores and rereads that line. Fields of items start at slot 30, so slot
 * 32 is position 2.
 */
#include "vxhost/forms.h"

#include "lists/custom_fields/fields.h"
#include "support/transactions.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/app/imports/panelkit_definitions.h"
#include "vxtools/core/imports/panelkit_forms.h"
#include "vxtools/lists/custom_fields/custom_field_forms.h"
#include "vxtools/lists/imports/list_changes.h"

namespace {

using namespace Fields;
using Ids = std::vector<int>;

constexpr int16_t kTabSet = 100, kTab = 2;

class CustomFieldForms : public Fields::Test {
 protected:
  // Runs `look` while a form with the objects of 30 fields shows.
  void OnForm(const std::function<void()>& look) {
    // Labels take 14601 to 14630, edits 14681 to 14710, and 14717 is the button, so position 2 is
    // the pair 14603 and 14683. Labels start one unit high, so the height expected of them later
    // must come from the layout.
    std::vector<FormObjectDefinition> objects = {{kTabSet, FormObjectKind::kTabSet, "", {0, 0, 400, 300}},
                                                 {14717, FormObjectKind::kButton, "More", {10, 10, 90, 30}}};
    for (int16_t i = 0; i < 30; ++i) {
      objects.push_back({static_cast<int16_t>(14601 + i), FormObjectKind::kLabel, "", {10, 1, 90, 2}});
      objects.push_back({static_cast<int16_t>(14681 + i), FormObjectKind::kEdit, "", {100, 40, 250, 60}});
    }
    const FormDefinition definition = {{400, 300}, objects};

    bool looked = false;
    // The handler has to be set before the form is created. It closes the form at its end, so that
    // FormWinCreate can return.
    Host::SetFormHandler([&](HWND shown) {
      window = shown;
      look();
      looked = true;
      SendMessageA(shown, WM_CLOSE, 0, 0);
    });
    FormRequest request;
    request.definition = &definition;
    // The procedure captures nothing, so it hands over the running form through the static member;
    // `look` relies on that having happened.
    request.eventProc = [](FormWinTag* running, FormEvent, FormObjTag*, int16_t, intptr_t, intptr_t) {
      form = running;
      return 0;
    };
    FormWinCreate(request);
    // Without this, a handler that was not called would skip the checks inside `look` and the test
    // would still pass.
    EXPECT_TRUE(looked);
  }

  template <class Condition>
  Ids ObjectsWhere(Condition holds) const {
    Ids ids;
    // Not every id in the span has an object. For those GetDlgItem gives null, which counts as
    // neither visible nor disabled.
    for (int id = 14601; id <= 14717; ++id) {
      if (holds(GetDlgItem(window, id))) ids.push_back(id);
    }
    return ids;
  }
  Ids Visible() const { return ObjectsWhere(IsWindowVisible); }
  Ids Disabled() const {
    return ObjectsWhere([](HWND object) { return GetWindowLongA(object, GWL_STYLE) & WS_DISABLED; });
  }
  static RECT RectOf(int16_t id) { return FormMgrGetObjRect(FormWinGetMgrHandle(form), id); }

  static inline FormWinTag* form = nullptr;
  HWND window = nullptr;
};

TEST_F(CustomFieldForms, FieldsInUseStandInRowsWithoutGaps) {
  // Slots 2, 9 and 29 fill the first three rows, 27 units apart: the third edit has its top at 40
  // + 2 * 27 = 94. Its label ends at the same bottom, 114.
  for (const int slot : {2, 9, 29}) Define(slot, "customers");
  Define(5, "vendors", kVendorAccess);
  OnForm([&] {
    CustomFieldsShowLabels(GetNameListPtr(), 1, 0, 0, form);
    EXPECT_EQ(Visible(), (Ids{14603, 14610, 14630, 14683, 14690, 14710}));
    EXPECT_EQ(RectOf(14683), (RECT{100, 40, 250, 60}));
    EXPECT_EQ(RectOf(14710), (RECT{100, 94, 250, 114}));
    EXPECT_EQ(RectOf(14630), (RECT{10, 99, 90, 114}));

    CustomFieldsShowLabels(GetNameListPtr(), 2, kTabSet, kTab, form);
    // The fields belong to a tab that is not selected yet, so even those shown before are hidden
    // until the tab is chosen.
    EXPECT_EQ(Visible(), Ids{});
    FOTabSelect(FormWinGetObjHandle(form, kTabSet), kTab);
    EXPECT_EQ(Visible(), (Ids{14606, 14686}));
  });
}

TEST_F(CustomFieldForms, OnlyNameFormsStopAtSevenFields) {
  for (int slot = 0; slot < 7; ++slot) Define(slot, "customers");
  for (int slot = 30; slot < 45; ++slot) Define(slot, "items", kItemAccess);
  OnForm([&] {
    FOTabSelect(FormWinGetObjHandle(form, kTabSet), kTab);
    CustomFieldsShowLabels(GetNameListPtr(), 1, kTabSet, kTab, form);
    EXPECT_EQ(Visible().size(), 14U);

    // Seven fields made 14 visible objects. With an eighth and no tab set, seven pairs stay and
    // the button joins them, which makes 15.
    Define(20, "eighth");
    CustomFieldsShowLabels(GetNameListPtr(), 1, 0, 0, form);
    EXPECT_EQ(log.Count("We have more than 7 custom fields but no tabSetId"), 30);
    EXPECT_EQ(Visible().size(), 15U);

    // The button is disabled first, so that finding nothing disabled afterwards proves the call
    // enabled it again.
    FormWinDisableObj(form, 14717);
    CustomFieldsShowLabels(GetNameListPtr(), 1, kTabSet, kTab, form);
    EXPECT_EQ(Visible(), Ids{14717});
    EXPECT_EQ(Disabled(), Ids{});

    // Items show all 15 fields, 30 objects and the button. The last one is slot 44, position 14,
    // which sits in row 14.
    CustomFieldsShowLabels(GetItemListPtr(), 0, kTabSet, kTab, form);
    EXPECT_EQ(RectOf(14695).top, 40 + 14 * 27);
    EXPECT_EQ(Visible().size(), 31U);
  });
}

TEST_F(CustomFieldForms, LabelsAreSetAndStaleValuesCleared) {
  struct Refuser final : EdListElementApprover {
    Util::Status OnApprove(const ApproveDataEdListElement&) override { return Util::Status::GetFailed(); }
  };
  Define(0, " &Caf\xE9 table ");
  Define(1, "Vendors", kVendorAccess);
  Define(32, "Size", kItemAccess);
  CName name;
  CItem item;
  for (const int16_t position : {0, 1, 2}) {
    name.SetCustFieldData(position, "n");
    item.SetCustFieldData(position, "i");
  }
  OnForm([&] {
    CustomFieldsSetLabels(GetNameListPtr(), 1, form, &name);
    // Outer spaces are trimmed, letters are raised including the accented one, and the inner space
    // becomes a non-breaking one.
    EXPECT_EQ(Platform::WindowText(GetDlgItem(window, 14601)), "&CAF\xC9\xA0TABLE");
    EXPECT_EQ(Platform::WindowText(GetDlgItem(window, 14602)), "");
    // Position 1 has a field, though only for vendors, so its label is empty but its value stays.
    // Position 2 has no name field and is cleared.
    EXPECT_THAT(name.Record().customValues, testing::ElementsAre("n", "n", ""));
    EXPECT_EQ(Disabled(), Ids{});

    // The refuser exists only from here on, so the name checks above ran without it. Now the
    // field's label and edit and the button end up disabled.
    const Refuser refuser;
    CustomFieldsSetLabels(GetItemListPtr(), 0, form, &item);
    EXPECT_EQ(Platform::WindowText(GetDlgItem(window, 14603)), "SIZE");
    EXPECT_THAT(item.Record().customValues, testing::ElementsAre("", "", "i"));
    EXPECT_EQ(Disabled(), (Ids{14603, 14683, 14717}));
  });
}

class CustomFieldDefaults : public testing::TestWithParam<DBMgr::FileKind> {};

TEST_P(CustomFieldDefaults, ALineTakesAndKeepsTheValuesThatItsFormShows) {
  const Support::OpenCompany company({.kind = GetParam()});
  for (const int slot : {30, 32, 44}) Define(slot, "items", kItemAccess);
  // Position 1 is in the style but no field is defined in slot 31, so its value must not be taken.
  AddStyle("Invoice", kInvoiceStyle, {}, {{1, "not in use"}, {2, "b"}, {14, "c"}});
  AddStyle("Sale", kCashSaleStyle, {}, {{0, "a"}});
  CItem item;
  const std::string longest(31, 'z');
  for (const int16_t position : {0, 1, 2}) item.SetCustFieldData(position, std::to_string(position));
  item.SetCustFieldData(14, longest);

  const uint32_t transaction = Support::AddHeader().number;
  const auto storedValues = [&](int16_t formType) {
    TargType line, stored;
    line.master = transaction;
    CustomFieldsAddDefaultsToTarget(&line, item, formType);
    // The line is read back into a second object, so the values compared come from the file and
    // not from memory.
    EXPECT_TRUE(line.Write(0) && stored.Read(line.number));
    Texts values;
    for (const int position : {0, 1, 2, 14}) values.push_back(stored.GetCustFieldDataAt(position));
    return values;
  };
  // Form type 600 takes the columns of the invoice style and 700 those of the sale. 650 matches
  // neither and gets no values.
  EXPECT_EQ(storedValues(600), (Texts{"", "", "2", longest}));
  EXPECT_EQ(storedValues(700), (Texts{"0", "", "", ""}));
  EXPECT_EQ(storedValues(650), (Texts{"", "", "", ""}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CustomFieldDefaults,
                         testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile));

}  // namespace
