// The order of names in every list and report.
//
// Texts are compared by their letters first, over their whole length, and only then by the first accent in
// which they differ. Case never matters. Punctuation and symbols come before digits, and digits before
// letters. Orders that have been saved rest on this, so it must never change, odd corners included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxtools/export.h"

// -1, 0 or 1 as `a` sorts before, with or after `b`. As long as no accent has differed, a sharp s matches
// "ss" and the ligatures AE and OE count as two letters. This is not a strict weak order.
VXTOOLS_API int GlueCompare(const char* a, const char* b);

// GlueCompare of the two texts cut to their first `size` bytes, which need no NUL. Both must have that many
// bytes to read, even where a NUL comes first.
VXTOOLS_API int GlueCompareWithin(const char* a, const char* b, size_t size);

enum SearchModeType : int32_t {
  kSearchExact = 0,
  kSearchPrefix = 1,       // A text equals every key that begins it.
  kSearchFindOrPlace = 2,  // Without an equal item, the answer is where the key belongs.
  kSearchPlaceAfter = 3,   // The same, and the key's texts come after all others.
};

// GlueCompare of a key `a` with a text `b`, but for what the prefix and place-after modes say.
VXTOOLS_API int StrCompare(const char* a, const char* b, SearchModeType mode);
