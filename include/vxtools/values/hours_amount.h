// Between durations and quantity amounts that are measured in hours.
#pragma once

#include "vxbasekit/bal_type.h"
#include "vxtools/export.h"
#include "vxtools/values/time_type.h"

// An empty duration and an empty amount stand for each other.
VXTOOLS_API BalType TimeType2BalType(TimeType duration);
VXTOOLS_API TimeType BalType2TimeType(BalType hours);

// `hours` as the user bills them: in whole minutes if durations are shown as hours and minutes, and then
// rounded, halves up, to the preferred time unit. More hours than a quantity holds give an error amount.
VXTOOLS_API BalType Double2Bal_TimeType(double hours);

// The same for a number with the system's decimal separator. A trailing '%' makes the result a percent.
VXTOOLS_API BalType String2Qnty_TimeType(const char* text);
