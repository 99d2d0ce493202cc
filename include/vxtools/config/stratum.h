// Strata: the four families into which the flavors (editions) fall.
#pragma once

#include "vxtools/core/imports/tierbase.h"
#include "vxtools/export.h"

inline constexpr const char* kTopTierStratum = kCorvaneStratumName;
inline constexpr const char* kOtherProductsStratum = "companion";
inline constexpr const char* kPayrollStratum = "payroll";
inline constexpr const char* kStandardStratum = "standard";

// One of the four; null for a null or empty name. Case matters, and a name that no other stratum claims is
// standard. The catalogue is not asked.
VXTOOLS_API const char* GetStratumForFlavor(const char* flavor);
