// The groups of accounts that no account type describes.
//
// Each function sets the bits of its accounts' record numbers in `bits` and answers it. Given null it makes a
// bit string that has room for every account, and which the caller frees through the memory manager.
#pragma once

#include "vxtools/containers/bit_map.h"
#include "vxtools/export.h"

// The cash accounts (bank, receivable, payable and credit card), or only the banks; each with the account of
// the undeposited funds.
VXTOOLS_API VBitMapTag* CreateCashFlowAccntBits(VBitMapTag* bits);
VXTOOLS_API VBitMapTag* CreateBankUFAccntBits(VBitMapTag* bits);

// The accounts payable, with the sales tax payable.
VXTOOLS_API VBitMapTag* CreateAPSalesTaxAccntBits(VBitMapTag* bits);

// The accounts that the preferences name for those parts of the payroll.
VXTOOLS_API VBitMapTag* CreatePayrollAccntBits(VBitMapTag* bits, bool wages, bool withholdings, bool taxes);

// A new bit string of the group that an account criterion's kind stands for. Null when it is none of these.
VXTOOLS_API VBitMapTag* CreateAccntGroupBits(int kind);
