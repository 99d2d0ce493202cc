// The application framework's moment in time: seconds since 1970 UTC.
#pragma once

#include <compare>
#include <cstdint>

#include "vxplatform/export.h"

class VXPLATFORM_API CTime {
 public:
  CTime() = default;
  explicit CTime(int64_t seconds) : m_seconds(seconds) {}

  static CTime GetCurrentTime();

  int64_t GetTime() const { return m_seconds; }

  friend auto operator<=>(const CTime&, const CTime&) = default;

 private:
  int64_t m_seconds = 0;
};
