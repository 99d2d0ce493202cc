// Getting a criteria record ready for its search.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

struct TCritType;
struct TxListTag;

// A bit of a list criterion's flags: FillTCritBits leaves its code alone.
inline constexpr uint32_t kCritKeepCode = 0x1;

// Reported when FillTCritBits is about to replace a bit string. The old one is freed.
inline constexpr int16_t kCritAlreadyHasBits = 146;

// Turns selection codes into bit strings of record numbers, and sets them to 0: those of the accounts, items,
// classes, payroll items, customer and vendor types and names, but not CritSlot::kItems2 and kNames2. It does
// the same with an account criterion whose kind is one of the groups of account_groups.h.
VXTOOLS_API void FillTCritBits(TCritType* crit);

// Puts the ranges of the list's record in order, and gives a date or document number that stands alone its
// other end. A lone `numberTo` becomes `numberFrom`. Ranges 7 and 9 stay as they are.
//
// A cash-basis or 1099 list has range 1 moved into its cash-basis range, so for such a list this can be done
// only once. With kCritCashBasisFromLowDate and no dates, `cashBasisTo` stays null.
VXTOOLS_API void SetupTCritForSearch(TxListTag* list);
