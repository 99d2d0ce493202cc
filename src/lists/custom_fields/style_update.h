// Carries changed labels into the custom form styles.
#pragma once

#include <cstdint>
#include <vector>

#include "vxbasekit/tstring.h"

struct EdListTag;

namespace CustomFields {

struct LabelChange {
  int16_t index;        // The field's position in its list.
  Util::TString label;  // Empty for a field that was deleted.
};

// Rebuilds the in-use rows of the name or item list, and then brings every style in line with them and with
// `changes`, in one unit of work. When the styles cannot all be locked, none is touched.
void UpdateStyles(EdListTag* list, std::vector<LabelChange> changes);

}  // namespace CustomFields
