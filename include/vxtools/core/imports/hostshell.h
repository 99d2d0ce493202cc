// Hostshell: the application's main module, whose string lists hold nearly every text that a user sees.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxplatform/types.h"
#include "vxtools/export.h"

// The stop messages, warnings and notices that are shown by their number. There are more warnings than one
// list holds, so theirs runs on in a second.
inline constexpr int16_t kStopMessageList = 1600;
inline constexpr int16_t kWarningMessageList = 2000;
inline constexpr int16_t kMoreWarningsList = 2001;
inline constexpr int16_t kInfoMessageList = 2100;

// The main module. Never null.
VXTOOLS_IMPORT HINSTANCE GetVXWinInstance();

// The mark of each cleared state of a transaction's line, or a NUL for a state that has none.
VXTOOLS_IMPORT std::string_view GetClearStates();
