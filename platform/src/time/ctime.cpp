/*
 * Makes the current CTime from the platform clock's UTC seconds.
 */
#include "vxplatform/time/ctime.h"

#include "vxplatform/time/clock.h"

CTime CTime::GetCurrentTime() { return CTime(Platform::UtcSeconds()); }
