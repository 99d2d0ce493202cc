// The accelerator tables among the library's resources.
#pragma once

#include "vxplatform/types.h"

inline constexpr char kMainAcceleratorsName[] = "OVKAccel";
inline constexpr char kModalAcceleratorsName[] = "VXWModalAccel";

// Those two, and the two that the host loads for itself.
void AddAcceleratorTables(HINSTANCE module);
