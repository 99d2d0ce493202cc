// Choicebox's profiles of users.
#pragma once

#include <cstdint>

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/export.h"

struct UserProfileTag {
  char name[kUserNameSize] = {};
};

// An unknown id gives an empty profile.
VXTOOLS_IMPORT void ReadUser(UserProfileTag* profile, int32_t userId);
