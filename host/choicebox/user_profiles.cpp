#include "vxbasekit/tstring.h"
#include "vxtools/locks/imports/choicebox_profiles.h"

void ReadUser(UserProfileTag* profile, int32_t userId) {
  *profile = {};
  Util::CopyText(profile->name, VXGetUserName(userId, kSearchAllUsers));
}
