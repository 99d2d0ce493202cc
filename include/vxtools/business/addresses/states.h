// The states and territories of the United States and the provinces of Canada: their ids, and their many
// spellings.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

namespace VxEnumerations {

// 1 to 52 are the states, 54 to 66 the provinces, 69 to 78 the military post and the territories. The ids are
// stored.
enum StateType : int32_t { kNoState = 0 };

}  // namespace VxEnumerations

// Finds "CA", "calif." or "California," alike. kNoState for an unknown text.
VXTOOLS_API VxEnumerations::StateType GetStateTypeFromString(const char* text);

// The two-letter name; empty for an id that has none.
VXTOOLS_API const char* StateNameFromStateType(VxEnumerations::StateType state);

// Copies the two-letter name to `out`, or `text` when there is no state and `text` is not null. Answers
// `out`.
VXTOOLS_API char* GetStateStringInfo(VxEnumerations::StateType state, char* out, const char* text);
