/*
 * Turns dates and date ranges into text and compares the result with tables of expected strings or
 * with an independent printf rendering. Formatted and Heading wrap the two writers so that a test
 * can compare a std::string. The fixture fixes today's date, the time zone and the field order; a
 * test then changes locale values or preferences before it formats. A new field order goes through
 * UseDateOrder, which also runs DateInitMod again.
 */
#include "vxtools/values/date_text.h"

#include <fmt/printf.h>

#include <cstring>
#include <string>

#include "values/date_support.h"
#include "vxplatform/text/locale.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

namespace {

using DateText = DateTest;

// The buffer starts as "stale", so a call that leaves it alone fails a case that expects an empty
// text.
std::string Formatted(DateType32 date, int layout, const char* separator = nullptr) {
  char text[kDateTextSize] = "stale";
  FormatDate(text, date, static_cast<DateFormatTag>(layout), separator);
  return text;
}

// Passes the dates in the order given, since RangeHeadings also calls it with the later date
// first.
std::string Heading(DateType32 a, DateType32 b, uint16_t flags) {
  char text[kDateRangeTextSize] = "stale";
  DateRangeFormat(text, a, b, flags);
  return text;
}

TEST_F(DateText, EveryLayout) {
  // A text's index is its layout number: 0 gives 03/05/24, 15 gives March 2024 and 16 gives
  // nothing.
  const char* const texts[] = {"03/05/24",   "Mar 5, 24", "March 5, 24",   "Mar 5, 2024", "March 5, 2024",
                               "05/03/24",   "05 Mar 24", "5 March, 2024", "5 Mar, 2024", "5 March, 2024",
                               "2024-03-05", "24/03/05",  "05/03/2024",    "03/05/2024",  "3/5/2024",
                               "March 2024", ""};
  for (int layout = 0; layout < std::ssize(texts); ++layout)
    EXPECT_EQ(Formatted("2024-03-05"_d, layout), texts[layout]);
  EXPECT_EQ(Formatted("2024-03-05"_d, -1), "");
  EXPECT_EQ(Formatted("2024-03-00"_d, kDateMDY), "");
  EXPECT_EQ(Formatted("1950-03-05"_d, kDateMDY), "03/05/1950");
  EXPECT_EQ(Formatted("2005-12-25"_d, kDateMonDayYY), "Dec 25, 05");
  // A given separator replaces the hyphens of kDateYearMD, but kDateMDYear keeps its slashes when
  // it is passed a point.
  EXPECT_EQ(Formatted("2024-03-05"_d, kDateYearMD, "."), "2024.03.05");
  EXPECT_EQ(Formatted("2024-03-05"_d, kDateDMYear, ""), "05032024");
  EXPECT_EQ(Formatted("2024-03-05"_d, kDateMDYear, "."), "03/05/2024");
  // Two runs of a hundred dashes must be held to the buffer: the text fills it up to the
  // terminator.
  EXPECT_EQ(Formatted("2024-03-05"_d, kDateYearMD, std::string(100, '-').c_str()).size(), kDateTextSize - 1);
}

// Every layout against printf with the layout's own format, over the whole calendar. In 2026 the two digits
// of a year widen to 2000 to 2055 or to 1956 to 1999, and a year that they do not give back prints in full.
TEST_F(DateText, EveryLayoutPrintsAsItsFormat) {
  // Months count from 1 and the list of names starts at kJan, hence the - 1: month 1 gives kJan
  // itself.
  const auto shortName = [](int month) {
    return GetVXWinString(kDateWordsList, static_cast<uint16_t>(DateWordsTexts::kJan - 1 + month));
  };
  const auto longName = [](int month) {
    return GetVXWinString(kDateWordsList, static_cast<uint16_t>(DateWordsTexts::kJanuary - 1 + month));
  };
  // Steps of 97 days, a little over three months, cross the calendar while the day of the month
  // changes too. HighDate itself is left out.
  for (DateType32 date = LowDate(); date < HighDate(); date += 97) {
    const int d = date.GetDay(), m = date.GetMonth(), y = date.GetYear();
    // For 2050 the digits 50 widen to 2050, so yy is 50. For 1950 they widen to 2050 as well, so
    // yy is 1950, which %02d prints with all four digits.
    const int widened = y % 100 + (y % 100 < 56 ? 2000 : 1900);
    const int yy = widened == y ? y % 100 : y;
    const std::string mon = shortName(m).c_str(), month = longName(m).c_str();
    const std::string expected[] = {
        fmt::sprintf("%02d%s%02d%s%02d", m, "/", d, "/", yy),
        fmt::sprintf("%s %d, %02d", mon, d, yy),
        fmt::sprintf("%s %d, %02d", month, d, yy),
        fmt::sprintf("%s %d, %04d", mon, d, y),
        fmt::sprintf("%s %d, %04d", month, d, y),
        fmt::sprintf("%02d%s%02d%s%02d", d, "/", m, "/", yy),
        fmt::sprintf("%02d %s %02d", d, mon, yy),
        fmt::sprintf("%d %s, %02d", d, month, y),
        fmt::sprintf("%d %s, %04d", d, mon, y),
        fmt::sprintf("%d %s, %04d", d, month, y),
        fmt::sprintf("%04d%s%02d%s%02d", y, "-", m, "-", d),
        fmt::sprintf("%02d%s%02d%s%02d", yy, "/", m, "/", d),
        fmt::sprintf("%02d%s%02d%s%02d", d, "/", m, "/", y),
        fmt::sprintf("%02d%s%02d%s%02d", m, "/", d, "/", y),
        fmt::sprintf("%d%s%d%s%02d", m, "/", d, "/", y),
        fmt::sprintf("%s %04d", month, y),
    };
    for (int layout = 0; layout < std::ssize(expected); ++layout) {
      ASSERT_EQ(Formatted(date, layout), expected[layout]) << layout;
    }
  }
}

TEST_F(DateText, FollowsTheLocaleAndThePreferredYears) {
  // Of this separator's two characters only the point appears in the expected texts.
  Platform::SetLocaleValue(LOCALE_SDATE, ". ");
  const struct {
    char order;
    const char *twoDigits, *fourDigits;
  } locales[] = {
      {'m', "03.05.24", "03.05.2024"}, {'D', "05.03.24", "05.03.2024"}, {'y', "24.03.05", "2024-03-05"}};
  // The letter counts in either case. With the year first, the four-digit form keeps its hyphens
  // in spite of the locale's separator, while the two-digit form uses the point.
  for (const auto& [order, twoDigits, fourDigits] : locales) {
    UseDateOrder(order);
    EXPECT_EQ(DateToString("2024-03-05"_d, kTwoDigitYear), twoDigits);
    EXPECT_EQ(DateToString("2024-03-05"_d, kFourDigitYear), fourDigits);
    EXPECT_EQ(DateToString("2024-03-05"_d, kPreferredYearFormat), fourDigits);
  }
  // The loop ended on 'y', so the year still comes first here, now in its two-digit form.
  preferences.SetYearAsYYYY(false);
  char text[kDateRangeTextSize];
  DateRangeToString("2024-03-05"_d, "2024-04-01"_d, text);
  EXPECT_STREQ(text, "24.03.05 - 24.04.01");
  // Nothing is compared: the call only has to return when it gets no buffer.
  DateRangeToString("2024-03-05"_d, "2024-04-01"_d, nullptr);
}

TEST_F(DateText, LongDatePatterns) {
  // The pattern selects a layout and is not followed literally: "MMMM d yyyy" gives the short
  // "Mar", and "dd MMMM yyyy" drops the zero of 05.
  const std::pair<const char*, const char*> patterns[] = {
      {"dd MMMM yyyy", "5 March, 2024"}, {"MMMM d yy", "March 5, 24"},   {"MMMM d yyyyy", "March 5, 2024"},
      {"MMMM yyyy", "March 2024"},       {"MMM d yyyy", "Mar 5, 24"},    {"MMMM d yyyy", "Mar 5, 2024"},
      {"dd MMM yy", "05 Mar 24"},        {"dddd, d.M.", "5 March, 2024"}};
  for (const auto& [pattern, expected] : patterns) {
    Platform::SetLocaleValue(LOCALE_SLONGDATE, pattern);
    char text[kDateTextSize];
    DateToLocaleStringLongMonth(text, "2024-03-05"_d);
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(DateText, RangeHeadings) {
  // Whole months lose their days unless kRangeBothDates asks for them. March 3 to 9, 2024, runs
  // from Sunday to Saturday and becomes a week; March 4 to 10 is as long but starts on a Monday,
  // so both days are shown.
  const struct {
    DateType32 start, end;
    uint16_t flags;
    const char *shortForm, *longForm;
  } cases[] = {
      {"2024-03-05"_d, "2024-03-05"_d, kRangeBothDates, "Mar 5, 24", "March 5, 2024"},
      {"2024-03-01"_d, "2024-03-31"_d, 0, "Mar 24", "March 2024"},
      {"2024-01-01"_d, "2024-03-31"_d, 0, "Jan - Mar 24", "January through March 2024"},
      {"1950-07-01"_d, "1951-06-30"_d, 0, "Jul '50 - Jun 1951", "July 1950 through June 1951"},
      {"2024-03-03"_d, "2024-03-09"_d, 0, "Week of Mar 3, 24", "March 3 - 9, 2024"},
      {"2024-03-04"_d, "2024-03-10"_d, 0, "Mar 4 - 10, 24", "March 4 - 10, 2024"},
      {"2024-03-04"_d, "2024-04-30"_d, 0, "Mar 4 - Apr 30, 24", "March 4 through April 30, 2024"},
      {"2023-03-04"_d, "2024-03-10"_d, 0, "Mar 4, '23 - Mar 10, 24", "March 4, 2023 through March 10, 2024"},
      {"2024-03-01"_d, "2024-03-31"_d, kRangeBothDates, "Mar 1, '24 - Mar 31, 24",
       "March 1, 2024 through March 31, 2024"},
      {"2024-03-01"_d, "2024-03-31"_d, kRangeEndOnly, "Mar 31, 24", "As of March 31, 2024"},
      {"2024-03-01"_d, "2024-03-31"_d, kRangeAsOfEnd | kRangeNumericEnd, "As of Mar 31, 24", "March 2024"},
      {"2024-03-01"_d, "2024-03-31"_d, kRangeNumericEnd, "03/31/24", "March 2024"},
      {""_d, "2024-03-31"_d, 0, "Mar 31, 24", "As of March 31, 2024"},
      {""_d, ""_d, kRangeAsOfEnd, "", ""},
  };
  for (const auto& [start, end, flags, shortForm, longForm] : cases) {
    EXPECT_EQ(Heading(start, end, flags), shortForm);
    // The long form gets the dates swapped, so it passes only if the heading does not depend on
    // their order, even when one date is null.
    EXPECT_EQ(Heading(end, start, flags | kRangeLongForm), longForm);
  }
}

}  // namespace
