// What Runframe knows of the product's add-ons, and of the versions that have worked on the company file.
#pragma once

#include <cstdint>

#include "vxtools/export.h"

// The room for a product's name, version or release, with its NUL.
inline constexpr int kProductTextSize = 256;

// The add-on that holds the older features of the professional editions.
inline constexpr int16_t kLegacyFeaturesAddOn = 1;

// `out` has room for kProductTextSize bytes. It is empty for an add-on that is not registered.
VXTOOLS_IMPORT void AddOnListGetVersionStr(int16_t addOn, char* out);
VXTOOLS_IMPORT void AddOnListGetReleaseStr(int16_t addOn, char* out);

VXTOOLS_IMPORT void ClearVersionHistory();
