// The names of the application's ini files, and values whose section and key are named by a string list.
//
// The names belong to the library. Those of the three fixed files are settled at their first use and last
// as long as the process; the others last until the same function is called again. Asking before
// `SetInAppCode`, which the host calls as the application starts (vxhost/application.h in the reference
// host), is logged as a broken assumption, but still answered.
#pragma once

#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// "VXW.INI" in the data folder: the settings of the machine.
VXTOOLS_API const char* GetVXDataIniFileName();

// "VXWUSER.INI" in the user's folder, which is made if it is missing.
VXTOOLS_API const char* GetVXUserIniFileName();

// "VXW_29_Debug.INI" in the debug folder, which is made if it is missing. It may be asked for at any time.
VXTOOLS_API const char* GetVXDebugIniFileName();

enum IniFileVisibility : int { kIniVisibleToAllUsers = 0, kIniVisibleToThisUser = 1 };

// The user's ini file for `kIniVisibleToThisUser`, and the data ini file for anything else.
VXTOOLS_API const char* GetFileNameForVisibility(IniFileVisibility visibility);

// The file `name` in the data folder; "VXInfo.dat" when `name` is empty.
VXTOOLS_API const char* GetVXDataIniFilePath(const Util::TString& name);

// The user's ini file of an older installation, given its major version (18 or later) and edition code (at
// least three characters). Failure is logged and gives the empty text.
VXTOOLS_API const char* GetPreviousVXUserIniFileName(int version, const Util::TString& flavor);

// The section is entry 1 of the main module's string list `list`, and the key is entry `keyIndex`. If either
// is missing an error is shown, a read gives the default (which may be null), and a write does nothing.
// Values are cut to fit `outSize` with their NUL. Writes go to the data ini file.
VXTOOLS_API void ReadIniString(int16_t list, int16_t keyIndex, char* out, int16_t outSize,
                               const char* defaultValue, const char* iniFile);
VXTOOLS_API void WriteIniString(int16_t list, int16_t keyIndex, const char* value);
