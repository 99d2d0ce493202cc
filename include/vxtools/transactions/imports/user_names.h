// The two ways to the name of another user. Each answers the empty text for an unknown id.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// Choicebox: how many users are in memory, and a look-up that first loads them.
VXTOOLS_IMPORT int32_t GetItemCountOfUserList();
VXTOOLS_IMPORT Util::TString LoadAndLookupUserByID(int32_t userId);

// Persona: a look-up among the users in memory.
class VXTOOLS_IMPORT UserManager {
 public:
  static Util::TString LookupUserByID(int32_t userId);
};

inline Util::TString NameOfUser(int32_t userId) {
  return GetItemCountOfUserList() > 0 ? UserManager::LookupUserByID(userId) : LoadAndLookupUserByID(userId);
}
