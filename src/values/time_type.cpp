#include "vxtools/values/time_type.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "values/time_units.h"
#include "vxbasekit/ops.h"

namespace {

int32_t Wrapped(int64_t seconds) { return static_cast<int32_t>(seconds); }

int32_t Truncated(double seconds) {
  using Limits = std::numeric_limits<int32_t>;
  return std::isnan(seconds)
             ? 0
             : static_cast<int32_t>(std::clamp<double>(seconds, Limits::min(), Limits::max()));
}

}  // namespace

TimeType::TimeType(double hours) : TimeType(Truncated(hours * kSecondsPerHour)) {}

TimeType::TimeType(const char* text) : TimeType(0) { SetTime(text, 0, false); }

void TimeType::SetTime(int32_t seconds) {
  m_seconds = seconds;
  m_flags &= ~kEmpty;
}

void TimeType::SetTime(double hours) { SetTime(Truncated(std::round(hours * kSecondsPerHour))); }

double TimeType::GetHours() const { return static_cast<double>(m_seconds) / kSecondsPerHour; }

TimeType TimeType::Abs() const { return TimeType(Wrapped(std::abs(int64_t{m_seconds}))); }
TimeType TimeType::operator-() const { return TimeType(Wrapped(-int64_t{m_seconds})); }
TimeType TimeType::Negate() { return *this *= -1; }

TimeType& TimeType::Combine(int64_t seconds, TimeType other) {
  m_seconds = Wrapped(seconds);
  if (!other.IsEmpty()) m_flags &= ~kEmpty;
  return *this;
}

TimeType& TimeType::operator+=(TimeType other) {
  return Combine(int64_t{m_seconds} + other.m_seconds, other);
}
TimeType& TimeType::operator-=(TimeType other) {
  return Combine(int64_t{m_seconds} - other.m_seconds, other);
}
TimeType& TimeType::operator*=(TimeType other) {
  return Combine(int64_t{m_seconds} * other.m_seconds, other);
}

TimeType& TimeType::operator/=(TimeType other) {
  return VX_VERIFY(other.IsNonZero()) ? Combine(int64_t{m_seconds} / other.m_seconds, other) : *this;
}

TimeType& TimeType::operator*=(int32_t factor) {
  m_seconds = Wrapped(int64_t{m_seconds} * factor);
  return *this;
}

TimeType& TimeType::operator/=(int32_t divisor) {
  if (VX_VERIFY(divisor != 0)) m_seconds = Wrapped(int64_t{m_seconds} / divisor);
  return *this;
}
