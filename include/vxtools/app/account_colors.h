// The colours in which the registers of accounts are shown.
#pragma once

#include <cstdint>

#include "vxplatform/types.h"
#include "vxtools/core/color.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/accounts.h"

struct FormWinTag;

// For a type that is not on the balance sheet, and for an account that is not valid.
inline constexpr GlueColorTag kAccountGray = {0xC000, 0xC000, 0xC000};

VXTOOLS_API GlueColorTag AccntTypeGetColor(VxEnumerations::AccntTypeType type);
VXTOOLS_API GlueColorTag AccntGetColor(const CAccnt& accnt);

// Whether `color` is black, or was once the default for the type, and so was hardly chosen by a user. Never
// from `level` 240 on.
VXTOOLS_API bool AccntColorIsOldColor(VxEnumerations::AccntTypeType type, GlueColorTag color, uint32_t level);

// Lets the user choose the account's colour, under its write lock. A new colour is stored, and announced with
// CNotifyDataAccntColorChanged. When the lock is refused, a message that says why is posted for `form`.
VXTOOLS_API void AccntChangeColor(HWND owner, CAccnt* accnt, FormWinTag* form);
