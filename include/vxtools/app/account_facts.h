// The signs with which accounts are shown, and what they are used for.
#pragma once

#include <cstdint>

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/lists/imports/accounts.h"

// +1 for assets, expenses and the cost of goods, whose balances are shown as they are stored; else -1.
VXTOOLS_API int16_t GetATypeSign(VxEnumerations::AccntTypeType type);
VXTOOLS_API int16_t GetDefaultSign(const CAccnt& accnt);

// `amount` with that sign applied. For an account that is not valid it has no sign at all.
VXTOOLS_API BalType UserAmount(const CAccnt& accnt, BalType amount);

// Whether it is the inventory or the cost-of-goods account of an inventory or assembly item, active or not.
VXTOOLS_API bool AccntIsUsedByInvItem(const CAccnt& accnt);

// How many valid accounts the preferences name for each side of the payroll.
VXTOOLS_API void CalcTotPRAccnts(int16_t* wage, int16_t* withholding, int16_t* tax);
