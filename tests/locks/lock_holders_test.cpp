// Naming whoever holds a lock that was refused, in this process or another one.
#include <gtest/gtest.h>

#include <string>

#include "vxhost/choicebox.h"
#include "vxtools/locks/internal_user.h"
#include "vxtools/locks/lock_holders.h"

namespace {

std::string HolderOf(const LockReturnInfoType& info) {
  Util::TString name;
  WhoHasTheLock(info, name);
  return std::string(name.View());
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

}  // namespace
