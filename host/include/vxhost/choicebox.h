// The reference host's preferences and users. It starts with the default preferences, which an application
// changes through `PrefGetPrefHandle`, and with user 1, "Admin", logged in.
//
// Preferences that a company file holds (see `PrefsWriteAll`) are in force while it is open. Those that have
// changed are stored as the outermost write bracket commits, and as the file is closed; in a shared file that
// bracket then brings in what other users have stored.
#pragma once

#include <cstdint>

#include "vxhost/export.h"

namespace Host {

// Puts the default preferences in force; leaves the application without any.
VXHOST_API void ResetPreferences();
VXHOST_API void RemovePreferences();

// Adds a user, or changes the one with that id. Ids count from 1: false for any other.
VXHOST_API bool AddUser(int16_t id, const char* name, bool active = true);

// False, with nothing changed, unless that is the id, or the name, of an active user.
VXHOST_API bool LogIn(int16_t id);
VXHOST_API bool LogInByName(const char* name);
VXHOST_API void LogOut();

}  // namespace Host
