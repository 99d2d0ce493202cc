/*
 * Turns dates and ranges of dates into text. The public functions choose a pattern, by layout, by
 * the system's long date pattern or by the shape of the range, and DateWriter expands it into the
 * caller's buffer. Buffer sizes are not passed: single dates need kDateTextSize and ranges
 * kDateRangeTextSize. The separator and the preferred layouts come from the date settings, month
 * names and other words from the string lists.
 */
#include "vxtools/values/date_text.h"

#include <algorithm>
#include <string_view>

#include "values/date_settings.h"
#include "values/periods.h"
#include "values/two_digit_year.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/text/locale.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/values/calendar.h"

namespace {

// Writes dates by pattern into a buffer, cutting what does not fit. The text is terminated at all times.
//
//   %d %e  day: 05, 5            %Y  year, padded to four digits        %/  the separator
//   %m %n  month: 03, 3          %F  year, padded to two digits
//   %b %B  month: Mar, March     %y  two digits of the year if they are unambiguous; %C: even if they are not
class DateWriter {
 public:
  // `size` must be at least 1. `m_last` is the final byte, kept for the terminator.
  DateWriter(char* dst, size_t size) : m_next(dst), m_last(dst + size - 1) { *m_next = '\0'; }

  // A pattern must not end in a lone percent sign: the loop would step over the terminator and
  // read on. A letter that Field does not know writes nothing.
  void Date(DateType32 date, const char* pattern, const char* separator = GetDateSettings().separator) {
    for (; *pattern; ++pattern) {
      if (*pattern != '%') {
        Put(*pattern);
      } else if (*++pattern == '/') {
        Text(separator);
      } else {
        Field(date, *pattern);
      }
    }
  }

  void Text(const char* text) {
    for (; *text; ++text) Put(*text);
  }

  void Word(uint16_t entry) { Text(GetVXWinString(kDateWordsList, entry).c_str()); }

 private:
  void Field(DateType32 date, char letter) {
    switch (letter) {
      case 'd': return Number(date.GetDay(), 2);
      case 'e': return Number(date.GetDay(), 1);
      case 'm': return Number(date.GetMonth(), 2);
      case 'n': return Number(date.GetMonth(), 1);
      case 'b': return MonthName(date.GetMonth(), DateWordsTexts::kJan);
      case 'B': return MonthName(date.GetMonth(), DateWordsTexts::kJanuary);
      case 'Y': return Number(date.GetYear(), 4);
      case 'F': return Number(date.GetYear(), 2);
      case 'y': return Number(ShortenedYear(date.GetYear()), 2);
      case 'C': return Number(date.GetYear() % 100, 2);
    }
  }

  // The twelve names must follow one another in the string list from `firstEntry` on. A month
  // outside 1 to 12 writes nothing, rather than some unrelated entry.
  void MonthName(int month, uint16_t firstEntry) {
    if (month >= 1 && month <= kMonthsPerYear) Word(static_cast<uint16_t>(firstEntry + month - 1));
  }

  // Digits come out lowest first and are then written backwards: 5 at width 2 is stored as 5, 0
  // and written as "05". Ten places hold any 32-bit value.
  void Number(unsigned value, int width) {
    char digits[10];
    int count = 0;
    for (; value != 0 || count < width; value /= 10) digits[count++] = static_cast<char>('0' + value % 10);
    while (count > 0) Put(digits[--count]);
  }

  void Put(char letter) {
    // The new terminator goes in right after the letter, which is why writing stops at `m_last`
    // and not beyond it.
    char* next = m_next;
    if (next == m_last) return;
    m_next = next + 1;
    next[0] = letter;
    next[1] = '\0';
  }

  char* m_next;
  char* m_last;
};

// By DateFormatTag.
constexpr const char* kLayouts[] = {
    "%m%/%d%/%y", "%b %e, %y",  "%B %e, %y",  "%b %e, %Y", "%B %e, %Y",  "%d%/%m%/%y",
    "%d %b %y",   "%e %B, %F",  "%e %b, %Y",  "%e %B, %Y", "%Y%/%m%/%d", "%y%/%m%/%d",
    "%d%/%m%/%F", "%m%/%d%/%F", "%n%/%e%/%F", "%B %Y",
};

struct LongDatePattern {
  std::string_view pattern;
  DateFormatTag layout;
};

// The system's pattern must match one of these in full, commas and spaces included. One that also
// names the weekday matches none.
constexpr LongDatePattern kLongDatePatterns[] = {
    {"dd MMMM yyyy", kDateDayMonthYear}, {"MMMM d yy", kDateMonthDayYY}, {"MMMM d yyyyy", kDateMonthDayYear},
    {"MMMM yyyy", kDateMonthYear},       {"MMM d yyyy", kDateMonDayYY},  {"MMMM d yyyy", kDateMonDayYear},
    {"dd MMM yy", kDateDayMonYY},
};

// The patterns of a range's two ends, and what stands between them.
struct RangePattern {
  // A start may leave out what the end says anyway, such as the year.
  const char* start;
  const char* end = nullptr;   // Null: the start says it all.
  const char* dash = nullptr;  // Null: the form's own.
};

// One of the two forms of a range's text.
struct RangeForm {
  // The entry in the date words list for the dash of patterns that bring none of their own.
  uint16_t dashEntry;
  RangePattern oneDay, oneMonth, monthsOfOneYear, months, oneWeek, daysOfOneMonth, daysOfOneYear, days;
};

// 3 to 20 March 2024 is written as "Mar 3", the dash, then "20, " and the year. Between months of
// different years the start's year is cut to two digits even where that is ambiguous.
constexpr RangeForm kShortForm = {
    .dashEntry = DateWordsTexts::kShortDash,
    .oneDay = {"%b %e, %y"},
    .oneMonth = {"%b %y"},
    .monthsOfOneYear = {"%b", "%b %y"},
    .months = {"%b '%C", "%b %y"},
    .oneWeek = {"Week of %b %e, %y"},
    .daysOfOneMonth = {"%b %e", "%e, %y"},
    .daysOfOneYear = {"%b %e", "%b %e, %y"},
    .days = {"%b %e, '%y", "%b %e, %y"},
};

// The null week pattern makes ChoosePattern treat a week like other days: 3 to 9 March 2024 is
// "March 3 - 9, 2024".
constexpr RangeForm kLongForm = {
    .dashEntry = DateWordsTexts::kLongDash,
    .oneDay = {"%B %e, %Y"},
    .oneMonth = {"%B %Y"},
    .monthsOfOneYear = {"%B", "%B %Y"},
    .months = {"%B %Y", "%B %Y"},
    .oneWeek = {nullptr},
    .daysOfOneMonth = {"%B %e", "%e, %Y", " - "},
    .daysOfOneYear = {"%B %e", "%B %e, %Y"},
    .days = {"%B %e, %Y", "%B %e, %Y"},
};

// Expects `start` not to be after `end`. One day comes first, so it is written once even when both
// dates are asked for; that wish in turn comes before any merging.
RangePattern ChoosePattern(const RangeForm& form, DateType32 start, DateType32 end, bool bothDates) {
  if (start == end) return form.oneDay;
  if (bothDates) return form.days;

  const bool sameYear = start.GetYear() == end.GetYear();
  // Includes the year, or March 2023 to March 2024 would pass for one month.
  const bool sameMonth = sameYear && start.GetMonth() == end.GetMonth();
  // Whole months drop their days: 1 January to 31 March 2024 is a range of months, while 2 January
  // to 31 March is one of days.
  if (start.GetDay() == 1 && IsLastDayOfMonth(end)) {
    return sameMonth ? form.oneMonth : sameYear ? form.monthsOfOneYear : form.months;
  }
  const bool isWeek = DayOfWeek(start) == kSunday && DateMinusDate(end, start) == kSaturday;
  // Sunday 3 to Saturday 9 March 2024 is such a week, for which the short form names just the
  // Sunday.
  if (isWeek && form.oneWeek.start) return form.oneWeek;
  return sameMonth ? form.daysOfOneMonth : sameYear ? form.daysOfOneYear : form.days;
}

void WriteRange(DateWriter& writer, const RangeForm& form, DateType32 start, DateType32 end, bool bothDates) {
  const RangePattern pattern = ChoosePattern(form, start, end, bothDates);
  writer.Date(start, pattern.start);
  if (!pattern.end) return;
  if (pattern.dash) {
    writer.Text(pattern.dash);
  } else {
    writer.Word(form.dashEntry);
  }
  writer.Date(end, pattern.end);
}

void WriteAsOf(DateWriter& writer, const RangeForm& form, DateType32 end) {
  writer.Word(DateWordsTexts::kAsOf);
  writer.Text(" ");
  writer.Date(end, form.oneDay.start);
}

}  // namespace

void FormatDate(char* dst, DateType32 date, DateFormatTag layout, const char* separator) {
  // Made before the check below, because its constructor empties `dst`: a date without a day or
  // month, or an unknown layout, gives empty text.
  DateWriter writer(dst, kDateTextSize);
  if (date.GetDay() == 0 || date.GetMonth() == 0 || static_cast<size_t>(layout) >= std::size(kLayouts))
    return;

  // The caller's separator counts in these two layouts and is ignored in the others. Without one,
  // kDateYearMD takes a hyphen and the rest take the locale's.
  if (!separator || (layout != kDateYearMD && layout != kDateDMYear)) {
    separator = layout == kDateYearMD ? "-" : GetDateSettings().separator;
  }
  writer.Date(date, kLayouts[layout], separator);
}

char* DateToString(char* dst, DateType32 date, AYearFormat yearFormat) {
  const DateSettings& settings = GetDateSettings();
  FormatDate(dst, date, WantsFourDigitYear(yearFormat) ? settings.longFormat : settings.shortOrder);
  return dst;
}

Util::TString DateToString(DateType32 date, AYearFormat yearFormat) {
  char text[kDateTextSize];
  return DateToString(text, date, yearFormat);
}

void DateToLocaleStringLongMonth(char* dst, DateType32 date) {
  // Zeroed, so that if the call writes nothing the pattern is empty, matches no entry and falls
  // back to kDateDayMonthYear.
  char pattern[80] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, pattern, sizeof pattern);
  const auto* known =
      std::ranges::find(kLongDatePatterns, std::string_view(pattern), &LongDatePattern::pattern);
  FormatDate(dst, date, known != std::end(kLongDatePatterns) ? known->layout : kDateDayMonthYear);
}

void DateRangeToString(DateType32 from, DateType32 to, char* dst) {
  if (!dst) return;
  // A null date leaves its side of the dash blank.
  DateWriter writer(dst, kDateRangeTextSize);
  writer.Text(DateToString(from, kPreferredYearFormat).c_str());
  writer.Text(" - ");
  writer.Text(DateToString(to, kPreferredYearFormat).c_str());
}

void DateRangeFormat(char* dst, DateType32 a, DateType32 b, uint16_t flags) {
  DateWriter writer(dst, kDateRangeTextSize);
  if (a.GetMonth() == 0 && b.GetMonth() == 0) return;

  // The dates may come in either order. minmax returns references, which stay good because `a` and
  // `b` are parameters of this function.
  const auto [start, end] = std::minmax(a, b);
  const bool isLong = flags & kRangeLongForm;
  const RangeForm& form = isLong ? kLongForm : kShortForm;
  // The long form ignores the last two flags when there is a start. In the short form any of the
  // three drops it.
  const int endOnlyFlags = isLong ? kRangeEndOnly : kRangeEndOnly | kRangeAsOfEnd | kRangeNumericEnd;
  if (start.GetMonth() != 0 && !(flags & endOnlyFlags)) {
    WriteRange(writer, form, start, end, flags & kRangeBothDates);
  } else if (isLong || (flags & kRangeAsOfEnd)) {
    // In the long form an end by itself is written this way whatever the flags. In the short form
    // the flag is needed, and it wins over kRangeNumericEnd.
    WriteAsOf(writer, form, end);
  } else {
    // The numeric end is month first even where the locale is not, though it uses the locale's
    // separator.
    writer.Date(end, flags & kRangeNumericEnd ? kLayouts[kDateMDY] : form.oneDay.start);
  }
}
