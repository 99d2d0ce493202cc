// The days on which banks in the United States are open.
#pragma once

#include <cstdint>

#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

// False for Saturdays, Sundays and bank holidays. A holiday that falls on a Sunday is kept on the Monday
// after; one that falls on a Saturday is not made up.
VXTOOLS_API bool DateIsBusinessDay(DateType32 date);

// The nearest business day after or before `date`; the high or the low date when there is none.
VXTOOLS_API DateType32 NextBusinessDay(DateType32 date);
VXTOOLS_API DateType32 PrevBusinessDay(DateType32 date);

// The number of Mondays to Fridays from `first` through `last`, holidays included.
VXTOOLS_API int32_t NumWorkDaysIncluded(DateType32 first, DateType32 last);
