// Dates as text, in the order and with the separator of the user's locale (see DateInitMod). Month names come
// from the host's string list 1000. Formatting never fails: a date without a day or a month is an empty text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vxbasekit/tstring.h"
#include "vxtools/export.h"
#include "vxtools/values/date_type.h"

// The layouts, shown for 2024-03-05 and the separator '/'. Those with two digits of the year print all four
// when the two would be read back as another year.
enum DateFormatTag : int {
  kDateMDY = 0,                   // 03/05/24
  kDateMonDayYY = 1,              // Mar 5, 24
  kDateMonthDayYY = 2,            // March 5, 24
  kDateMonDayYear = 3,            // Mar 5, 2024
  kDateMonthDayYear = 4,          // March 5, 2024
  kDateDMY = 5,                   // 05/03/24
  kDateDayMonYY = 6,              // 05 Mar 24
  kDateDayMonthYearUnpadded = 7,  // 5 March, 2024
  kDateDayMonYear = 8,            // 5 Mar, 2024
  kDateDayMonthYear = 9,          // 5 March, 2024
  kDateYearMD = 10,               // 2024-03-05
  kDateYMD = 11,                  // 24/03/05
  kDateDMYear = 12,               // 05/03/2024
  kDateMDYear = 13,               // 03/05/2024
  kDateMDYearUnpadded = 14,       // 3/5/2024
  kDateMonthYear = 15,            // March 2024
};

enum AYearFormat : int { kTwoDigitYear = 0, kFourDigitYear = 1, kPreferredYearFormat = 2 };

// The room, with the NUL, that `dst` needs for one date and for a range. Only the text's own bytes are
// written, so 11 are enough for a real date in a numeric layout with a one-character separator.
inline constexpr size_t kDateTextSize = 64;
inline constexpr size_t kDateRangeTextSize = 128;

// Reads the locale's date order, date separator and time format, the time zone, and the data ini file's
// switch for "year to date". The application calls it once, at start-up; until then dates are day/month/year.
VXTOOLS_API void DateInitMod();

// The locale's numeric layout with a four-digit year.
VXTOOLS_API DateFormatTag GetLongDateFormat();

// An unknown layout gives an empty text. A `separator` replaces that of kDateYearMD and kDateDMYear only.
VXTOOLS_API void FormatDate(char* dst, DateType32 date, DateFormatTag layout,
                            const char* separator = nullptr);

// The locale's numeric layout.
VXTOOLS_API char* DateToString(char* dst, DateType32 date, AYearFormat yearFormat);
VXTOOLS_API Util::TString DateToString(DateType32 date, AYearFormat yearFormat);

// The layout that stands for the locale's long-date pattern; "5 March, 2024" for most.
VXTOOLS_API void DateToLocaleStringLongMonth(char* dst, DateType32 date);

// "03/01/2024 - 03/31/2024", with years as the user prefers. Does nothing when `dst` is null.
VXTOOLS_API void DateRangeToString(DateType32 from, DateType32 to, char* dst);

// Flags of DateRangeFormat. A range without a start is always shown by its end alone.
inline constexpr uint16_t kRangeLongForm = 0x001;    // Full month names and years.
inline constexpr uint16_t kRangeEndOnly = 0x008;     // "Mar 31, 24"; in the long form "As of March 31, 2024".
inline constexpr uint16_t kRangeAsOfEnd = 0x040;     // Short form only: "As of Mar 31, 24".
inline constexpr uint16_t kRangeBothDates = 0x080;   // Two whole dates, even where fewer words would do.
inline constexpr uint16_t kRangeNumericEnd = 0x100;  // Short form only: "03/31/24".

// The heading of a report or column from `a` to `b`, in either order, in as few words as will do: "Mar 24",
// "Jan - Mar 24", "Week of Mar 3, 24", "Mar 3 - 12, 24".
VXTOOLS_API void DateRangeFormat(char* dst, DateType32 a, DateType32 b, uint16_t flags);
