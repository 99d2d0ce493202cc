#include "vxtools/app/developer/lock_debugging_form.h"

#include <gmock/gmock.h>

#include <set>

#include "support/recorders.h"
#include "vxhost/forms.h"
#include "vxhost/runframe.h"
#include "vxplatform/desktop/keyboard.h"
#include "vxplatform/desktop/message_queue.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/module_state.h"
#include "vxtools/drawing/color_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Handler = CLockDebuggingHandler;

struct LockKind : Handler::CLockDescriptor {
  LockKind(const char* itsName, uint32_t itsCount) : name(itsName), count(itsCount) {}

  Util::TString GetName() const override { return name; }
  Util::TString GetText() const override { return "About " + name; }
  uint32_t GetLockCount() const override { return count; }
  void Advise(const CBFunctor0& callback) override { advisors.Advise(callback); }
  void Unadvise(const CBFunctor0& callback) override { advisors.Unadvise(callback); }
  bool GetSwitch(Handler::Reaction reaction, Handler::Moment moment) const override {
    return on.contains({reaction, moment});
  }
  void SetSwitch(Handler::Reaction reaction, Handler::Moment moment, bool value) override {
    if (value) on.insert({reaction, moment});
    if (!value) on.erase({reaction, moment});
  }

  std::string name;
  uint32_t count;
  std::set<std::pair<Handler::Reaction, Handler::Moment>> on;
  CSimpleAdvisorSite advisors;
};

class LockDebuggingForm : public testing::Test {
 protected:
  void SetUp() override {
    SetInAppCode(true);
    ColorMgrInitMod();
    Handler::SetHandler(&handler);
  }
  void TearDown() override {
    Host::AnnounceShutdown();
    EXPECT_EQ(OpenForm(), nullptr);
    for (const LockKind& kind : kinds) EXPECT_THAT(kind.advisors.GetAdvisorList(), IsEmpty());
    ColorMgrTermMod();
  }

  static HWND OpenForm() { return FindOurWindow(kFormWindow, 4000, GetToolsHInstance()); }
  static HWND Display() {
    CLockDebuggingForm::DisplayUI();
    return OpenForm();
  }
  static std::string TextOf(int id) { return Platform::WindowText(GetDlgItem(OpenForm(), id)); }
  static std::vector<int> Ticked() {
    std::vector<int> ids;
    for (int id = 103; id <= 112; ++id) {
      if (ButtonGetCheck(GetDlgItem(OpenForm(), id))) ids.push_back(id);
    }
    return ids;
  }

  LockKind kinds[3] = {{"Header", 2}, {"Line", 4'000'000'000}, {"List", 0}};
  const Handler handler{{&kinds[0], &kinds[1], &kinds[2]}};
};

TEST_F(LockDebuggingForm, ListsTheKindsAndSetsTheSwitchesOfTheSelectedOne) {
  kinds[0].on = {{Handler::kPopUpDialog, Handler::kBeforeAcquire},
                 {Handler::kLogEntry, Handler::kAfterRelease}};
  const HWND form = Display();
  EXPECT_EQ(Platform::WindowText(form), "Lock Debugging Center of Joy");
  const Host::ShownRows rows = Host::RowsOf(form, 101);
  EXPECT_THAT(rows.titles, ElementsAre("Lock Type", "# of Locks"));
  EXPECT_THAT(rows.cells, ElementsAre(ElementsAre("Header", "2"), ElementsAre("Line", "4000000000"),
                                      ElementsAre("List", "0")));
  EXPECT_EQ(rows.selected, 0);
  EXPECT_EQ(TextOf(102), "About Header");
  EXPECT_THAT(Ticked(), ElementsAre(103, 112));

  Host::ChooseRow(form, 101, 2);
  EXPECT_EQ(TextOf(102), "About List");
  EXPECT_THAT(Ticked(), IsEmpty());
  for (const int16_t id : {105, 109, 111, 109}) Host::Click(form, id);
  EXPECT_THAT(Ticked(), ElementsAre(105, 111));
  EXPECT_EQ(TextOf(105), "Right after acquiring the lock failed");
  EXPECT_EQ(TextOf(111), "Right before releasing the lock");
  EXPECT_THAT(kinds[2].on, ElementsAre(std::pair(Handler::kPopUpDialog, Handler::kAfterFailedAcquire),
                                       std::pair(Handler::kLogEntry, Handler::kBeforeRelease)));

  for (const int key : {VK_DOWN, VK_UP}) SendMessageA(GetDlgItem(form, 101), WM_KEYDOWN, key, 0);
  EXPECT_EQ(TextOf(102), "About Line");
}

TEST_F(LockDebuggingForm, AChangeOfAKindRefreshesOnlyTheList) {
  const HWND form = Display();
  kinds[0].count = 7;
  kinds[0].on = {{Handler::kPopUpDialog, Handler::kAfterAcquire}};
  kinds[0].advisors.AdviseAll();
  EXPECT_THAT(Host::RowsOf(form, 101).cells[0], ElementsAre("Header", "7"));
  EXPECT_THAT(Ticked(), IsEmpty());

  Host::ChooseRow(form, 101, 1);
  Host::ChooseRow(form, 101, 0);
  EXPECT_THAT(Ticked(), ElementsAre(104));
}

TEST_F(LockDebuggingForm, IsOpenOnlyOnceAndUntilItIsClosed) {
  const HWND form = Display();
  SetForegroundWindow(Platform::MakeWindow({}));
  EXPECT_EQ(Display(), form);
  EXPECT_EQ(GetForegroundWindow(), form);
  EXPECT_EQ(kinds[1].advisors.GetAdvisorList().size(), 1u);

  SendMessageA(form, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(IsWindow(form));
  Host::Click(form, 51);
  EXPECT_FALSE(IsWindow(form));

  Host::SetFormHandler([](HWND shown) { Host::Click(shown, 51); });
  EXPECT_EQ(Display(), nullptr);

  Host::SetFormHandler([](HWND) { FAIL(); });
  const Support::FailingAllocations noMemory;
  EXPECT_EQ(Display(), nullptr);
}

TEST_F(LockDebuggingForm, WithoutAHandlerNothingIsSelected) {
  Handler::SetHandler(nullptr);
  Support::EventRecorder log;
  const HWND form = Display();
  EXPECT_THAT(Host::RowsOf(form, 101).cells, IsEmpty());
  EXPECT_EQ(TextOf(102), "N/A");
  Host::Click(form, 105);
  EXPECT_THAT(Ticked(), IsEmpty());
  EXPECT_TRUE(log.HasFailedCheck("s_pHandler"));
  EXPECT_TRUE(
      log.HasFailedCheck("-1 <= m_selection && m_selection < CLockDebuggingHandler::GetDescriptorCount()"));
}

TEST(FOBinder, NeedsOnlyAGetter) {
  Support::EventRecorder log;
  FOBinder<int16_t> constant({.get = [] { return int16_t{7}; }});
  EXPECT_THAT(log.events, IsEmpty());
  EXPECT_EQ(constant.Set(
                1, +[] {}),
            E_FAIL);
  EXPECT_EQ(constant.Check(1), S_OK);
  int16_t read = 0;
  constant.Read([&](const void* value) { read = *static_cast<const int16_t*>(value); });
  EXPECT_EQ(read, 7);

  EXPECT_EQ(constant.GetTypeCode(), 2);
  EXPECT_EQ(FOBinder<bool>({}).GetTypeCode(), 1);
  EXPECT_EQ(FOBinder<int32_t>({}).GetTypeCode(), 4);
  EXPECT_EQ(FOBinder<Util::TString>({.advise = [](const CBFunctor0&) {}}).GetTypeCode(), 4);
  EXPECT_EQ(log.Count("check for bool (get) failed"), 3);
  EXPECT_EQ(log.Count("check for bool (m_advise) == bool (m_unadvise) failed"), 1);
}

}  // namespace
