// The date that a new transaction starts with. Entrywork keeps it.
#pragma once

#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

VXTOOLS_API DateType32 VXGetNewTransDate();
VXTOOLS_API void VXSetNewTransDate(DateType32 date);
