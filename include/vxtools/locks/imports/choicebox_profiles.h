// Choicebox's profiles of users.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/export.h"

struct UserProfileTag {
  char name[kUserNameSize] = {};
};

// The profile of user `userId`. A user who is in the company file has the name with which it logged in,
// whichever process it works in, so that a user refused by a lock in one process is told who holds it in
// another. An unknown id gives an empty profile.
VXTOOLS_IMPORT void ReadUser(UserProfileTag* profile, int32_t userId);
