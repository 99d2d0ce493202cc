#include "vxplatform/ctime.h"

#include "vxplatform/clock.h"

CTime CTime::GetCurrentTime() { return CTime(Platform::UtcSeconds()); }
