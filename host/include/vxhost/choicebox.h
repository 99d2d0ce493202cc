// The reference host's preferences and users. It starts with the default preferences, which an application
// changes through `PrefGetPrefHandle`, and with user 1, "Admin", logged in.
//
// Each process keeps the users that it adds. While a company file is open, the user logged in here is known
// to the others who have it open by id and by name, and they are known here in the same way: a name asked for
// by id (`VXGetUserName`, and so the holder of a lock) is that of the other user who is in under that id, as
// that user logged in, and otherwise this process's own. Once a user has left, only the own names are left.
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
