// The reference host has no separate server: all users of a company file run on the machine that holds it, so
// that machine's clock is the server's.

#include <fmt/format.h>

#include "vxplatform/time/time_zone.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/values/imports/storebase.h"

Util::Status DMDatabase::GetUTCTime(char* buffer) {
  if (!SystemIsOpen()) return Util::Status::GetNotInitialized();
  SYSTEMTIME now;
  GetSystemTime(&now);
  Util::CopyText(buffer, kTimeTextSize,
                 fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", now.wYear, now.wMonth, now.wDay,
                             now.wHour, now.wMinute, now.wSecond, now.wMilliseconds));
  return Util::Status::GetSucceeded();
}
