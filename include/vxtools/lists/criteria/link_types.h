// Masks of link types, with one bit for each type from 0 to 31. Both 0 and all ones stand for every type.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/records/imports/storeentries.h"

// Any other value counts as kAllButListedLinkTypes.
enum LinkBitsCritTag : int32_t { kOnlyListedLinkTypes = 1, kAllButListedLinkTypes = 2 };

// Reported for a type that has no bit.
inline constexpr int16_t kLinkTypeOutOfRange = 290;

// The mask for the types that follow, up to a kNoLinkType. One that has no bit is reported and passed over.
// `mode` is a LinkBitsCritTag, but variable arguments cannot follow an enumeration.
VXTOOLS_API uint32_t SetLinkTypeCritBits(int32_t mode, ...);

// A type that has no bit is in a mask of every type; for any other mask it is reported, and is out.
VXTOOLS_API bool LinkTypeInCritBits(LinkTypeType type, uint32_t mask);
