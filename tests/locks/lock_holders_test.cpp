// Naming whoever holds a lock that was refused, in this process or another one.
#include "vxtools/locks/lock_holders.h"

#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"
#include "support/company_file.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/locks/record_lock.h"
#include "vxtools/transactions/imports/user_names.h"

namespace {

constexpr int32_t kNotesFile = 300;

std::string HolderOf(const LockReturnInfoType& info) {
  Util::TString name;
  WhoHasTheLock(info, name);
  return std::string(name.View());
}

// The name that a refused attempt on note `note` is told, and the id of the user who holds it.
struct Refusal {
  int32_t userId;
  std::string name;
};

Refusal RefusalOf(int32_t note) {
  CRecordLock lock;
  LockReturnInfoType info;
  EXPECT_FALSE(lock.AcquireLock(&info, kNotesFile, 0, note, kLockAcrossProcesses)) << note;
  EXPECT_EQ(info.lockStatus, IN_USE) << note;
  return {info.lockValue, HolderOf(info)};
}

TEST(WhoHasTheLock, NamesAHolderThatHasNoNameAnotherUser) {
  Host::AddUser(5, "Ines");
  Host::AddUser(6, "");
  AnInternalUserID importer, nameless;
  importer.SetMyName("Bank import");
  nameless.SetMyName("");

  const struct {
    LockReturnInfoType info;
    const char* name;
  } cases[] = {
      {{IN_USE, 5, nullptr}, "Ines"},
      {{IN_USE, 7, nullptr}, "Another user"},  // Nobody here knows user 7.
      {{IN_USE, 6, nullptr}, "Another user"},
      {{IN_USE, 1, &importer}, "Admin"},
      {{IN_USE, kNoOtherUser, &importer}, "Bank import"},
      {{IN_USE, kNoOtherUser, &nameless}, "Another user"},
      {{IN_USE, kNoOtherUser, nullptr}, "Another user"},
      {{IN_USE, 0, nullptr}, "Another user"},
  };
  for (const auto& [info, name] : cases) {
    EXPECT_EQ(HolderOf(info), name) << info.lockValue << " " << info.lockHolder;
  }
}

// The holder logs in as user 2, "Maria", and later as user 3, "Jonas"; this process knows neither of them.
TEST(WhoHasTheLock, NamesTheUserOfAnotherProcessAsThatUserLoggedIn) {
  Support::CreateCompanyFile();
  Support::ChildProcess holder([](const Support::Channel& parent) {
    Host::AddUser(2, "Maria");
    Host::LogIn(2);
    ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBOk);
    LockReturnInfoType info;
    CRecordLock first, second;
    ASSERT_TRUE(first.AcquireLock(&info, kNotesFile, 0, 1, kLockAcrossProcesses));
    parent.Send();

    parent.Receive();
    Host::AddUser(3, "Jonas");
    Host::LogIn(3);
    ASSERT_TRUE(second.AcquireLock(&info, kNotesFile, 0, 2, kLockAcrossProcesses));
    parent.Send();
    parent.Receive();
  });
  ASSERT_TRUE(holder.Receive());
  ASSERT_EQ(Host::OpenCompanyFile(Support::CompanyFilePath().c_str(), kOpenShared), kDBOk);

  Refusal refusal = RefusalOf(1);
  EXPECT_EQ(refusal.userId, 2);
  EXPECT_EQ(refusal.name, "Maria");
  // Waiting for the global write lock names its holder in the same way.
  EXPECT_EQ(NameOfUser(2), "Maria");

  holder.Send();
  ASSERT_TRUE(holder.Receive());
  refusal = RefusalOf(2);
  EXPECT_EQ(refusal.userId, 3);
  EXPECT_EQ(refusal.name, "Jonas");
  // User 2 of that process is still in, and still holds note 1.
  EXPECT_EQ(RefusalOf(1).name, "Maria");

  // Nobody is in under those ids once the process has gone.
  holder.Kill();
  EXPECT_EQ(HolderOf({IN_USE, 2, nullptr}), "Another user");
  EXPECT_EQ(NameOfUser(3), "");
  Host::CloseCompanyFile();
}

}  // namespace
