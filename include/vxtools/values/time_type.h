// A duration in whole seconds, as time sheets and payroll hold it, with the texts that users type and see.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"

// How a duration is shown: any of the bits below. Without one of the first two, the user's preference
// decides.
using TimeTypeDisplayType = uint32_t;
inline constexpr TimeTypeDisplayType kTimeAsPreferred = 0;
inline constexpr TimeTypeDisplayType kTimeAsDecimalHours = 0x01;     // 1.50
inline constexpr TimeTypeDisplayType kTimeAsHoursAndMinutes = 0x02;  // 1:30; wins over decimal hours.
inline constexpr TimeTypeDisplayType kTimeTwoDigitHours = 0x04;      // 01:30
inline constexpr TimeTypeDisplayType kTimePrecise = 0x08;            // 1:30:00 or 1.50000
inline constexpr TimeTypeDisplayType kTimeCutAtZero = 0x10;  // Five decimals end at a '0' from the third on.

// What a typed duration may hold. The bits share a word with the options of LegalAmount.
inline constexpr uint32_t kTimeAllowNegative = 0x00020000;  // A leading '-'.
inline constexpr uint32_t kTimeAllowSeconds = 0x00100000;   // 1:02:03, five decimals, no rounding to minutes.

// The room for any displayed duration with its NUL.
inline constexpr size_t kTimeTextSize = 16;

#pragma pack(push, 1)

// Seconds may be negative, and arithmetic wraps at 32 bits. An empty duration is one that nobody has entered:
// it counts as 0 and is ordered as 0, but does not equal a duration of 0.
class VXTOOLS_API TimeType {
 public:
  // Empty.
  constexpr TimeType() = default;
  constexpr explicit TimeType(int32_t seconds) : m_seconds(seconds), m_flags(0) {}
  // Drops a fraction of a second, which SetTime would round.
  explicit TimeType(double hours);
  // 0 seconds when `text` is not a duration.
  explicit TimeType(const char* text);

  void SetTime(int32_t seconds);
  // Rounds half away from zero. Hours that do not fit give the longest duration of their sign.
  void SetTime(double hours);

  // Reads hours ("90"), hours and minutes ("1:30"), decimal hours ("1.5") or a span of clock times ("8-5" is
  // nine hours), with the system's separators. An empty text makes the duration empty. Any other text answers
  // false, changes nothing and, with `showMessages`, tells the user what is wrong with it.
  bool SetTime(const char* text, uint32_t options, bool showMessages);

  void Reset() { *this = TimeType(0); }
  void SetEmpty() { *this = TimeType(); }

  // An empty duration gives an empty text. `dst` needs kTimeTextSize bytes, and is the answer.
  char* GetDisplayableTime(char* dst, TimeTypeDisplayType type) const;
  Util::TString GetDisplayableTime(TimeTypeDisplayType type) const;

  constexpr int32_t GetSeconds() const { return m_seconds; }
  double GetHours() const;

  constexpr bool IsEmpty() const { return m_flags & kEmpty; }
  constexpr bool IsNegative() const { return m_seconds < 0; }
  constexpr bool IsZero() const { return m_seconds == 0; }
  constexpr bool IsNonZero() const { return m_seconds != 0; }

  // Every number of seconds is a duration.
  constexpr bool IsValid() const { return true; }
  constexpr bool ValidateDuration() const { return true; }

  // The two fields as they are, for code that stores a duration. Bit 0 of the flags marks it empty.
  int32_t _GetTime() const { return m_seconds; }
  int32_t _SetTime(uint32_t seconds) { return m_seconds = static_cast<int32_t>(seconds); }
  char _GetMbits() const { return static_cast<char>(m_flags); }
  void _SetMbits(char flags) { m_flags = static_cast<uint8_t>(flags); }

  // New durations, never empty.
  TimeType Abs() const;
  TimeType operator-() const;

  // Changes this duration's sign and answers a copy.
  TimeType Negate();

  // The result is empty only when both operands are. Dividing by zero fails a check and changes nothing.
  TimeType& operator+=(TimeType other);
  TimeType& operator-=(TimeType other);
  TimeType& operator*=(TimeType other);
  TimeType& operator/=(TimeType other);
  TimeType& operator*=(int32_t factor);
  TimeType& operator/=(int32_t divisor);

  friend constexpr bool operator==(TimeType a, TimeType b) {
    return a.m_seconds == b.m_seconds && a.IsEmpty() == b.IsEmpty();
  }
  friend constexpr std::weak_ordering operator<=>(TimeType a, TimeType b) {
    return a.GetSeconds() <=> b.GetSeconds();
  }

 private:
  static constexpr uint8_t kEmpty = 0x01;

  TimeType& Combine(int64_t seconds, TimeType other);

  int32_t m_seconds = 0;
  uint8_t m_flags = kEmpty;
};

#pragma pack(pop)

static_assert(sizeof(TimeType) == 5);
