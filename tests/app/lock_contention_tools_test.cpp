#include "vxtools/app/developer/lock_contention_tools.h"

#include <gmock/gmock.h>

#include "support/child_process.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "vxbasekit/profile.h"
#include "vxhost/choicebox.h"
#include "vxhost/forms.h"
#include "vxplatform/desktop/window.h"
#include "vxtools/core/ini_files.h"
#include "vxtools/core/module_state.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kReleasedAtClose[] =
    "Global locks you acquired were released so that the Contention Tools window could be closed";

std::string TextOf(HWND form, int id) { return Platform::WindowText(GetDlgItem(form, id)); }

Util::TString Setting(const char* key) {
  return Util::ReadProfileValue("ContentionSimulator", key, GetVXDataIniFileName()).value_or("none");
}

class LockContentionTools : public testing::Test {
 protected:
  void SetUp() override {
    SetInAppCode(true);
    LockInitMod();
  }
  void TearDown() override { LockTermMod(); }

  // Opens the form, does `work` on it and pushes Close.
  void Use(const Host::FormHandler& work) {
    int shown = 0;
    Host::SetFormHandler([&](HWND form) {
      ++shown;
      work(form);
      Host::Click(form, 60);
    });
    tools.DoModal();
    EXPECT_EQ(shown, 1);
  }

  Support::FakeClock clock;
  Support::MessageBoxRecorder boxes;
  LockContentionToolsForm tools;
};

// A second process, which tries for a lock when it is asked to and keeps what it gets.
class OtherUser {
 public:
  enum Lock { kGlobal, kAccounts, kNames, kItems };

  LockStatus Try(Lock lock) const {
    m_process.Send(lock);
    return static_cast<LockStatus>(m_process.Receive().value());
  }

 private:
  static void Serve(const Support::Channel& test) {
    std::optional<Support::OpenCompany> company;
    while (const std::optional<int64_t> lock = test.Receive()) {
      if (!company) {
        company.emplace(kOpenShared, 2);
        Host::AddUser(2, "Maria");
      }
      EdListTag* const lists[] = {nullptr, GetAccntListPtr(), GetNameListPtr(), GetItemListPtr()};
      LockReturnInfoType info;
      if (*lock == kGlobal) TransactionManager::AcquireGlobalWriteLock(&info);
      if (*lock != kGlobal) EdListLock::AcquireLock(&info, lists[*lock]);
      test.Send(info.lockStatus);
    }
  }

  Support::ChildProcess m_process{Serve};
};

TEST_F(LockContentionTools, EditsTheSimulatorsSettings) {
  Use([](HWND form) {
    EXPECT_EQ(Platform::WindowText(form), "Lock Contention Tools");
    EXPECT_EQ(TextOf(form, 102), "5");
    const std::pair<const char*, const char*> cycles[] = {{"0", "1"},   {"1000", "500"}, {"-4", "1"},
                                                          {"42", "42"}, {"7x", "42"},    {"", "42"}};
    for (const auto& [typed, kept] : cycles) {
      Host::EnterText(form, 102, typed);
      EXPECT_EQ(Setting("GlobalLockRetryCycle"), kept) << typed;
      EXPECT_EQ(TextOf(form, 102), kept) << typed;
    }
    Host::Click(form, 100);
    EXPECT_EQ(Setting("HighLevelLockTest"), "Y");
    EXPECT_EQ(Setting("GlobalLockTest"), "none");
  });

  const std::pair<const char*, bool> switches[] = {
      {"yes", true}, {"1", true}, {"no", false}, {nullptr, false}};
  for (const auto& [stored, ticked] : switches) {
    _UtilWritePrivateProfileString("ContentionSimulator", "GlobalLockTest", stored, GetVXDataIniFileName());
    Use([ticked](HWND form) {
      EXPECT_EQ(ButtonGetCheck(GetDlgItem(form, 101)), ticked);
      Host::Click(form, 101);
    });
    EXPECT_EQ(Setting("GlobalLockTest"), ticked ? "N" : "Y");
  }
  EXPECT_THAT(boxes.boxes, IsEmpty());
}

TEST_F(LockContentionTools, KeepsAnotherProcessFromTheGlobalWriteLockUntilItIsReleased) {
  Support::CreateCompanyFile();
  const OtherUser other;
  const Support::OpenCompany company(kOpenShared, 1);

  Use([&](HWND form) {
    Host::Click(form, 106);
    EXPECT_EQ(TextOf(form, 105), "Global Write Lock HELD");
    EXPECT_EQ(TextOf(form, 106), "Release Global Write Lock");
    EXPECT_EQ(other.Try(OtherUser::kGlobal), IN_USE);

    Host::Click(form, 106);
    EXPECT_EQ(other.Try(OtherUser::kGlobal), RECORD_LOCKED);

    Host::Click(form, 106);
    EXPECT_EQ(TextOf(form, 105), "Global Write Lock NOT Held");
    EXPECT_EQ(TextOf(form, 106), "Acquire Global Write Lock");
  });
  ASSERT_THAT(boxes.Texts(), ElementsAre("The lock could not be acquired.  It is held by user: Maria"));
  EXPECT_EQ(boxes.boxes[0].caption, "Global Locks Released");
}

TEST_F(LockContentionTools, LocksTheChosenListAndReleasesEverythingAtClose) {
  Support::CreateCompanyFile();
  const OtherUser other;
  const Support::OpenCompany company(kOpenShared, 1);

  Use([&](HWND form) {
    EXPECT_EQ(TextOf(form, 108), "Account List Lock");
    Host::ChooseRow(form, 108, 1);
    Host::Click(form, 109);
    EXPECT_EQ(TextOf(form, 109), "Release");
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(form, 108), GWL_STYLE) & WS_DISABLED);
    EXPECT_EQ(other.Try(OtherUser::kNames), IN_USE);
    Host::ChooseRow(form, 108, 2);
    EXPECT_EQ(TextOf(form, 108), "Name List Lock");

    Host::Click(form, 109);
    EXPECT_EQ(other.Try(OtherUser::kNames), RECORD_LOCKED);
    Host::ChooseRow(form, 108, 2);
    Host::Click(form, 109);
    Host::Click(form, 106);
    EXPECT_EQ(other.Try(OtherUser::kItems), IN_USE);
  });
  EXPECT_THAT(boxes.Texts(), ElementsAre(kReleasedAtClose));
  EXPECT_EQ(other.Try(OtherUser::kItems), RECORD_LOCKED);
  EXPECT_EQ(other.Try(OtherUser::kGlobal), RECORD_LOCKED);

  // The form holds nothing now, so the button asks for the items again.
  boxes.boxes.clear();
  Use([](HWND form) {
    Host::Click(form, 109);
    EXPECT_EQ(TextOf(form, 109), "Acquire");
  });
  EXPECT_THAT(boxes.Texts(), ElementsAre(testing::StartsWith("The lock could not be acquired.")));
}

TEST_F(LockContentionTools, OnlyLogsARefusalWithoutAHolder) {
  Support::EventRecorder log;
  const LockReturnInfoType failure{LOCK_ERROR};
  LockContentionToolsForm::WarnLockCouldNotBeAcquired(&failure);
  EXPECT_THAT(log.Texts(),
              ElementsAre("Panic!  Alert!!  DANGER!!! An unexpected error occured acquiring the lock."));
  EXPECT_THAT(boxes.boxes, IsEmpty());
}

}  // namespace
