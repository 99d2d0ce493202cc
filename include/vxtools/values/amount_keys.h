// How the indexed-file database orders the amounts in its keys, and reverses their byte order.
#pragma once

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"

// The pointers may point anywhere in a record: they need not be aligned.

// Reverses the eight bytes of the value. The flags byte stays.
VXTOOLS_API void BalFlipPtr(BalType* amount);
// Reverses each of the two fields.
VXTOOLS_API void BalFlipPtrLegacy6Bytes(BalTypeLegacy_6Bytes* amount);

// -1, 0 or 1 by value, an empty amount counting as zero.
VXTOOLS_API int BalComparePtr(const BalType* a, const BalType* b);
VXTOOLS_API int BalComparePtrLegacy6Bytes(const BalTypeLegacy_6Bytes* a, const BalTypeLegacy_6Bytes* b);
