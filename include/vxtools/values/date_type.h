// The calendar date, in its present 32-bit form and in the 16-bit form of old records and keys.
//
// Real dates run from 1901-01-01 (the low date) to 9999-12-31 (the high date); the null date stands for "no
// date" and sorts before them all. Nothing here reports an error: a year outside the range is clamped, while
// day and month are stored as given, so ask LegalDate about a date that came from outside.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

#include "vxtools/export.h"

inline constexpr int kLowYear = 1901;
inline constexpr int kHighYear = 9999;
inline constexpr int kMonthsPerYear = 12;

// The clock in which a date-and-time value is read.
enum TimeZone : int { kLocalTimeZone = 0, kUtcTimeZone = 1 };

// Both dates stand at odd offsets in records.
#pragma pack(push, 1)

// A date in one word: day in bits 0-4, month in bits 5-8, year - 1900 in bits 9-15. A year field of 0 means
// that there is no year.
class VXTOOLS_API DateType16 {
 public:
  void Set(uint16_t word) { m_word = word; }
  void Set(DateType16 date) { m_word = date.m_word; }
  void Set(int month, int day, int year);
  void SetDay(int day);
  void SetMonth(int month);

  // 0 to 127 count from 1900. A year after 2027 becomes 2027, 128 to 1899 become 1901, a negative one no
  // year.
  void SetYear(int year);
  void SetFullYear(int year) { SetYear(year); }

  void SetZero() { m_word = 0; }
  void SetLow() { m_word = 0x0221; }   // 1901-01-01
  void SetHigh() { m_word = 0xFF9F; }  // 2027-12-31

  void Get(int* month, int* day, int* year) const;
  int GetDay() const { return m_word & kDayBits; }
  int GetMonth() const { return (m_word & kMonthBits) >> kMonthShift; }
  int GetYear() const { return (m_word & kYearBits) ? (m_word >> kYearShift) + kBaseYear : 0; }
  int GetFullYear() const { return GetYear(); }

  uint32_t AsULong() const { return m_word; }
  uint16_t AsOldDateShortFormat() const { return m_word; }
  uint32_t AsTaxDate() const;

  bool IsZero() const { return (m_word & (kDayBits | kMonthBits)) == 0; }
  bool IsHigh() const { return GetYear() == kLastYear; }

  // Null, or a day, a month from 1 to 12 and a year. The day is not held against the month's length.
  bool ValidDate() const;

 private:
  static constexpr int kDayBits = 0x001F, kMonthBits = 0x01E0, kYearBits = 0xFE00;
  static constexpr int kMonthShift = 5, kYearShift = 9;
  static constexpr int kBaseYear = 1900, kLastYear = 2027;

  uint16_t m_word = 0;
};

// A date as year * 65536 + month * 256 + day, so that dates compare as their values do. A new one is null.
class VXTOOLS_API DateType32 {
 public:
  // The date with exactly these fields: no rule is applied to the year.
  static constexpr DateType32 FromFields(int year, int month, int day) {
    DateType32 date;
    date.m_value = uint32_t{static_cast<uint16_t>(year)} << 16 | uint32_t{static_cast<uint8_t>(month)} << 8 |
                   static_cast<uint8_t>(day);
    return date;
  }

  // The year goes through SetYear; year 0 means 2000 when there is a month and a day.
  void Set(int month, int day, int year);

  // Store the packed value as it is.
  void Set(int32_t value) { m_value = static_cast<uint32_t>(value); }
  void Set(uint32_t value) { m_value = value; }
  void Set(DateType32 date) { m_value = date.m_value; }

  // Convert and normalise an old date.
  void Set(DateType16 date) { Set(date.AsOldDateShortFormat()); }
  DateType32& operator=(DateType16 date);

  // The date of `time`, in seconds since 1970 UTC. 0xFFFFFFFF gives the high date, an unknown zone null.
  void Set(const uint32_t& time, TimeZone zone);

  void SetDay(int day) { *this = FromFields(GetYear(), GetMonth(), day); }
  void SetMonth(int month) { *this = FromFields(GetYear(), month, GetDay()); }

  // 1 to 99 are widened by a window that slides with the clock: in 2026 they mean 1956 to 2055. 100 to 1900
  // become 1901, a year above 9999 becomes 9999, and 0 or less becomes 0.
  void SetYear(int year);
  void SetFullYear(int year) { SetYear(year); }

  void SetZero() { m_value = 0; }
  void SetLow() { *this = FromFields(kLowYear, 1, 1); }
  void SetHigh() { *this = FromFields(kHighYear, 12, 31); }

  // A date in December 9999 stays as it is.
  void SetToFirstOfNextMonth();

  // Moves every field to the nearest value that makes a real date. Without month and day the date is null.
  void Normalize();

  constexpr uint32_t Get() const { return m_value; }
  void Get(int* month, int* day, int* year) const;
  constexpr int GetDay() const { return static_cast<uint8_t>(m_value); }
  constexpr int GetMonth() const { return static_cast<uint8_t>(m_value >> 8); }
  constexpr int GetYear() const { return static_cast<uint16_t>(m_value >> 16); }
  constexpr int GetFullYear() const { return GetYear(); }

  constexpr uint32_t AsULong() const { return m_value; }

  // The DateType16 word. A year after 2027 is held as 2027.
  uint16_t AsOldDateShortFormat() const;

  // (year - 1900) * 10000 + month * 100 + day: 1240305 for 2024-03-05.
  uint32_t AsTaxDate() const;

  constexpr bool IsZero() const { return m_value == 0; }
  constexpr bool IsHigh() const { return GetYear() >= kHighYear; }

  // Null, or a real day of the years 1900 to 9999. (LegalDate refuses 1900.)
  bool ValidDate() const;

  // -1, 0 or 1 as this date is before, on or after `other`.
  constexpr int Compare(DateType32 other) const { return (*this > other) - (*this < other); }
  friend constexpr bool operator==(DateType32 a, DateType32 b) { return a.m_value == b.m_value; }
  friend constexpr std::strong_ordering operator<=>(DateType32 a, DateType32 b) {
    return a.Get() <=> b.Get();
  }

  // Move by days, as DateAdd and DateSub do.
  DateType32& operator+=(int days);
  DateType32& operator-=(int days);

  // Reads what the user typed into a date field, in the locale's order; fields left out are today's, and an
  // empty text is the null date. The date is set even when the answer is false: a month or day out of range
  // then becomes the nearest good one, or with `keepInvalid` stays as typed.
  bool m_StringToDate(const char* text, bool keepInvalid);

  // Shows the user the forms in which a date may be typed.
  void BadDateMessage() const;

 private:
  void Set(uint16_t oldWord);

  uint32_t m_value = 0;
};

#pragma pack(pop)

static_assert(sizeof(DateType16) == 2 && alignof(DateType16) == 1);
static_assert(sizeof(DateType32) == 4 && alignof(DateType32) == 1);

constexpr DateType32 NullDate() { return {}; }
constexpr DateType32 LowDate() { return DateType32::FromFields(kLowYear, 1, 1); }
constexpr DateType32 HighDate() { return DateType32::FromFields(kHighYear, 12, 31); }
constexpr DateType32 MaxDate() { return HighDate(); }
constexpr DateType32 CreateHighDate() { return HighDate(); }
VXTOOLS_API const DateType32& TheNullDate();

// As DateType32::Set, but beware: here the day comes first.
VXTOOLS_API DateType32 CreateDate(int16_t day, int16_t month, int16_t year);

// Whether `date` is a real day of 1901 or later, or is null and `allowNull`.
VXTOOLS_API bool LegalDate(DateType32 date, bool allowNull, uint8_t ignored = 0);

// A year below 128 counts from 1900.
VXTOOLS_API bool IsLeapYear(int year);

// 0 for a month outside 1 to 12.
VXTOOLS_API int DaysInMonth(int month, int year);

// -1, 0 or 1 as `a` is before, at or after `b`.
constexpr int DateCompare(DateType32 a, DateType32 b) { return a.Compare(b); }
constexpr int DateTimeCompare(uint32_t a, uint32_t b) { return (a > b) - (a < b); }

// Both ends belong to the range.
constexpr bool DateInRange(DateType32 date, DateType32 low, DateType32 high) {
  return low <= date && date <= high;
}
constexpr bool DateTimeInRange(uint32_t time, uint32_t low, uint32_t high) {
  return low <= time && time <= high;
}

// Three lines: "Month 3", "Day 5", "Year 2024". The reader skips the labels, whatever they say; when the
// stream fails, the fields read so far are set and the others keep their values.
VXTOOLS_API std::ostream& operator<<(std::ostream& out, const DateType32& date);
VXTOOLS_API std::istream& operator>>(std::istream& in, DateType32& date);
