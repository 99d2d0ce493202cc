// Hostshell: the application's main module, whose string lists hold nearly every text that a user sees.
// `string_ids.h` names those lists: among them the stop messages, warnings and notices that are shown by
// their number. There are more warnings than one list holds, so theirs runs on in a second.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxplatform/types.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/export.h"

// The main module. Never null.
VXTOOLS_IMPORT HINSTANCE GetVXWinInstance();

// The mark of each cleared state of a transaction's line, or a NUL for a state that has none.
VXTOOLS_IMPORT std::string_view GetClearStates();
