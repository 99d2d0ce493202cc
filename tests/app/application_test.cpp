#include "vxhost/application.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <memory>
#include <new>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxplatform/desktop/accelerators.h"
#include "vxplatform/module.h"
#include "vxtools/app/accelerators.h"
#include "vxtools/app/tools_app.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/imports/tierbase.h"
#include "vxtools/core/module_state.h"
#include "vxtools/telemetry/performance_records.h"

namespace {

using testing::ElementsAre;

auto& Queue() { return *PerformanceMeasure::RecordPerformanceEvents::GetRecordPerformanceEventsInstance(); }

// As another program finds them.
int StoredRecords(const std::string& name) {
  sqlite3* file = nullptr;
  sqlite3_open(Support::CompanyFilePath().c_str(), &file);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(file, "SELECT * FROM performance_records", -1, &rows, nullptr);
  int count = 0;
  while (sqlite3_step(rows) == SQLITE_ROW)
    count += name == reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
  sqlite3_finalize(rows);
  sqlite3_close(file);
  return count;
}

template <class Kind>
struct Witness : CNotify<Kind> {
  Witness(std::vector<std::string>& into, const char* as) : heard(into), name(as) {}
  void OnNotify(const Kind*) override { heard.push_back(name); }

  std::vector<std::string>& heard;
  const char* name;
};

TEST(Application, StartsAndStopsInOrderWithoutABrokenAssumption) {
  EXPECT_EQ(Platform::ModuleName(GetToolsHInstance()), "vxtools");
  SetInAppCode(false);

  Support::EventRecorder log;
  std::vector<std::string> heard;
  const Witness<CNotifySKUSupportLoaded> edition(heard, "edition");
  const Witness<CNotifyInitMod> started(heard, "started");
  const Witness<CNotifyDataSystemClosed> closed(heard, "closed");
  const Witness<CNotifyTermMod> stopping(heard, "stopping");
  HWND frame = nullptr;
  {
    const Host::Application application;
    frame = GetVXFrameWind();
    EXPECT_EQ(Platform::WindowText(frame), "Sorrelmark Pro Edition 2019");
    Support::CreateCompanyFile();
    ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBOk);
  }
  EXPECT_THAT(heard, ElementsAre("edition", "started", "closed", "stopping"));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsToolsExiting());
  for (const Util::Event& event : log.events) EXPECT_EQ(event.level, Util::kLevelLog) << event.text;
}

TEST(Application, AnIdlePassWritesOneRecordOnceTheFrameworkIsDone) {
  const Support::OpenCompany company;
  ToolsApp module;
  for (int i = 0; i < 2; ++i) Queue().LogMessage("note");

  EXPECT_TRUE(module.OnIdle(0));
  EXPECT_EQ(StoredRecords("note"), 0);
  EXPECT_TRUE(module.OnIdle(1));
  EXPECT_EQ(StoredRecords("note"), 1);
  EXPECT_FALSE(module.OnIdle(2));
  EXPECT_EQ(StoredRecords("note"), 2);
}

TEST(Application, IdleTimeAndClosingLoseNoRecordAndNoPreference) {
  Host::Application application;
  for (int i = 0; i < 3; ++i) Queue().LogMessage("early");
  EXPECT_TRUE(application.RunUntilIdle());
  {
    const Support::OpenCompany company;
    EXPECT_TRUE(application.RunUntilIdle());
    EXPECT_EQ(StoredRecords("early"), 3);
    Queue().LogMessage("late");
    PrefGetPrefHandle()->SetPRTax(9, 77);
  }
  EXPECT_EQ(StoredRecords("late"), 1);
  EXPECT_EQ(PrefGetPrefHandle()->GetPRTax(9), 0);
  const Support::OpenCompany company;
  EXPECT_EQ(PrefGetPrefHandle()->GetPRTax(9), 77);
}

TEST(Application, RunsPostedMessagesAndShortcutsUntilItIsToldToQuit) {
  struct Shortcut : AppMsg {
    void ProcessMsg() override {
      Platform::PressKey(VK_CONTROL);
      Platform::PressKey('S');
    }
  };
  std::vector<WORD> commands;
  Host::Application application([&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) commands.push_back(static_cast<WORD>(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
  });

  new Shortcut;
  EXPECT_TRUE(application.RunUntilIdle());
  EXPECT_THAT(commands, ElementsAre(533));
  PostQuitMessage(0);
  EXPECT_FALSE(application.RunUntilIdle());
}

// What a shortage of operator new does: in a process that has installed no handler, it ends the application
// once the user is told while an application lives, and is a std::bad_alloc before and after.
TEST(Application, RunningOutOfMemoryEndsItFromStartUpToShutdown) {
  Support::MessageBoxRecorder screen;
  const auto allocate = [] {
    const Support::FailingAllocations failing(0, 1, Support::FailingAllocations::kEveryAllocation);
    return std::make_unique<int>();
  };
  EXPECT_THROW(allocate(), std::bad_alloc);
  {
    const Host::Application application;
    EXPECT_EQ(Support::ExitCodeOf([&] { allocate(); }), Support::ExitCodeOf(VxAbort));
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);
  }
  EXPECT_EQ(std::get_new_handler(), nullptr);
  EXPECT_THROW(allocate(), std::bad_alloc);
  EXPECT_EQ(screen.boxes.size(), 1u);
}

int ownHandlerCalls = 0;

// A host's own, which answers a shortage with std::bad_alloc.
void OwnNewHandler() {
  ++ownHandlerCalls;
  throw std::bad_alloc();
}

// A host that installs its own new-handler before start-up or after it keeps it, and it still answers while
// the application lives and after.
TEST(Application, LeavesAHostsOwnNewHandlerInPlace) {
  for (const bool afterStartUp : {false, true}) {
    Support::ChildProcess host([&](const Support::Channel&) {
      const auto allocateOrNull = [] {
        const Support::FailingAllocations failing(0, 1, Support::FailingAllocations::kEveryAllocation);
        return std::unique_ptr<int>(new (std::nothrow) int);
      };
      if (!afterStartUp) std::set_new_handler(OwnNewHandler);
      {
        const Host::Application application;
        if (afterStartUp) std::set_new_handler(OwnNewHandler);
        EXPECT_EQ(allocateOrNull(), nullptr);
        EXPECT_EQ(ownHandlerCalls, 1);
      }
      EXPECT_EQ(std::get_new_handler(), OwnNewHandler);
      EXPECT_EQ(allocateOrNull(), nullptr);
      EXPECT_EQ(ownHandlerCalls, 2);
    });
    EXPECT_EQ(host.Wait(), 0) << (afterStartUp ? "after start-up" : "before start-up");
  }
}

}  // namespace
