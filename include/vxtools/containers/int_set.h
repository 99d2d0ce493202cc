// SetTag: a set of 32-bit integers that keeps them in the order in which they were added.
//
// Adding and looking up take constant time. A null set is empty wherever nothing else is said. Every set that
// a function answers is the caller's, to be given to SetDestroy. Without memory a function answers null or
// false and changes nothing.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// The fields may be read. Only the functions below change them.
struct SetTag {
  int32_t count;
  int32_t capacity;
  int32_t growth;     // By which the capacity rises when the set is full; below 1 counts as 1.
  int32_t* elements;  // The slots from `count` to `capacity` hold 0.
};

VXTOOLS_API SetTag* SetCreate(int32_t capacity, int32_t growth);
VXTOOLS_API void SetDestroy(SetTag* s);

// True when `value` was added, false when it was there already. Makes a set when `*ps` is null.
VXTOOLS_API bool SetAddElem(SetTag** ps, int32_t value);
// False when `value` was not there. The others keep their order.
VXTOOLS_API bool SetRemoveElem(SetTag* s, int32_t value);
VXTOOLS_API void SetClear(SetTag* s);

VXTOOLS_API bool SetContains(const SetTag* s, int32_t value);
VXTOOLS_API int32_t SetCount(const SetTag* s);
VXTOOLS_API bool SetIsEmpty(const SetTag* s);
// -1 when there is no element `i`.
VXTOOLS_API int32_t SetGetElem(const SetTag* s, int i);

// Null for a null set.
VXTOOLS_API SetTag* SetCopy(const SetTag* s);
// The elements of `a` that are in `b`, and those that are not. Null when either set is.
VXTOOLS_API SetTag* SetAND(const SetTag* a, const SetTag* b);
VXTOOLS_API SetTag* SetSubtract(const SetTag* a, const SetTag* b);
// The elements of `a`, then the others of `b`. Null when both sets are.
VXTOOLS_API SetTag* SetAdd(const SetTag* a, const SetTag* b);
