/*
 * Reads dates strictly from text and moves a date by single keys. Text is first split into three
 * numbers, then an order is found for them, from the numbers and the locale or from a given
 * layout, and StoreIfDate checks the result before it writes. When that fails, the bool functions
 * leave the caller's date as it was. The guess depends on the date settings, so DateInitMod has to
 * run first. HandleDateKey stands apart and changes its date in place.
 */
#include "vxtools/values/date_input.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "values/date_settings.h"
#include "values/digits.h"
#include "vxbasekit/ops.h"
#include "vxtools/values/calendar.h"
#include "vxtools/values/system_time.h"

namespace {

// A number above this cannot be a day; it is also the day on which December ends.
constexpr int kLongestMonth = 31;

using Numbers = std::array<int, 3>;

// The text must begin and end with a digit, but between numbers any run of other characters will
// do. "3 / 15, 2024" gives 3, 15 and 2024, while a leading or trailing space gives nothing.
std::optional<Numbers> ReadThreeNumbers(const char* text) {
  std::string_view rest = text ? text : "";
  // A search that finds nothing gives npos. Cutting it to the size empties `rest`, where
  // remove_prefix past the end would be undefined.
  const auto skipTo = [&rest](size_t position) { rest.remove_prefix(std::min(position, rest.size())); };
  Numbers numbers;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) skipTo(rest.find_first_of(kDigits));
    if (rest.empty() || !IsDecimalDigit(rest.front())) return std::nullopt;
    numbers[i] = LeadingNumber(rest);
    skipTo(rest.find_first_not_of(kDigits));
  }
  return rest.empty() ? std::optional(numbers) : std::nullopt;
}

// The numbers are checked before Set can clamp them, and the day only once the year has been widened.
bool StoreIfDate(const Numbers& numbers, FieldOrder order, DateType32* date) {
  const int month = numbers[order.month], day = numbers[order.day], year = numbers[order.year];
  // Years from 100 up to kLowYear are refused here, since SetYear would quietly raise them to
  // kLowYear.
  const bool isYear = year < 100 || (year >= kLowYear && year <= kHighYear);
  if (!isYear || month > kMonthsPerYear || day > kLongestMonth) return false;

  DateType32 candidate;
  candidate.Set(month, day, year);
  // This catches what the limits above let through: a month or day of 0, 30 February, or 29
  // February outside a leap year.
  if (!LegalDate(candidate, false)) return false;
  // With a null `date` the text is just checked.
  if (date) *date = candidate;
  return true;
}

// Zero counts as a year because Set turns it into 2000 when there is a month and a day.
bool CanOnlyBeYear(int number) { return number == 0 || number > kLongestMonth; }

// The tests build on each other, so their order matters. 2024/3/15 is year first, 3/2024/15 has no
// order, 13/5/24 is day first and 5/13/24 is month first, whatever the locale. 5/6/24 is left to
// the locale.
std::optional<FieldOrder> GuessOrder(const Numbers& numbers) {
  const auto [first, middle, last] = numbers;
  if (CanOnlyBeYear(first)) return kYearFirst;
  if (CanOnlyBeYear(middle)) return std::nullopt;

  // Where years come first, a 1 at just one of the ends still does not count as year first.
  const DateFormatTag localeOrder = GetDateSettings().shortOrder;
  if (localeOrder == kDateYMD && !CanOnlyBeYear(last) && (first == 1) == (last == 1)) return kYearFirst;

  if (first > kMonthsPerYear) return kDayFirst;
  if (middle > kMonthsPerYear) return kMonthFirst;
  // Where years come first, 5/6/2024 ends up here and is refused: the locale does not tell which
  // of 5 and 6 is the month.
  return localeOrder == kDateYMD ? std::nullopt : std::optional(LocaleFieldOrder());
}

std::optional<FieldOrder> OrderOfLayout(DateFormatTag layout) {
  switch (layout) {
    case kDateMDY:
    case kDateMDYear: return kMonthFirst;
    case kDateDMY:
    case kDateDMYear: return kDayFirst;
    case kDateYMD:
    case kDateYearMD: return kYearFirst;
    default: return std::nullopt;
  }
}

// The later separator goes in first, so that it does not shift the earlier place: "20240315"
// becomes "202403-15", then "2024-03-15". The text needs at least firstWidth + 2 characters or
// insert throws; the caller passes 6 or 8.
std::string WithSeparators(std::string digits, DateFormatTag layout) {
  if (!VX_VERIFY_AS(OrderOfLayout(layout), "false")) return digits;
  const size_t firstWidth = layout == kDateYearMD ? 4 : 2;
  return digits.insert(firstWidth + 2, "-").insert(firstWidth, "-");
}

// Moves to the given day of the date's year or, from that very day, of the year in `direction`.
void MoveToYearEdge(DateType32* date, int month, int day, int direction) {
  const bool isThere = date->GetMonth() == month && date->GetDay() == day;
  // SetYear clamps the year, so at either end of the range the key leaves the date where it is.
  date->Set(month, day, date->GetYear() + (isThere ? direction : 0));
}

}  // namespace

bool StringToDate(const char* text, DateType32* date) {
  const std::optional<Numbers> numbers = ReadThreeNumbers(text);
  const std::optional<FieldOrder> order = numbers ? GuessOrder(*numbers) : std::nullopt;
  return order && StoreIfDate(*numbers, *order, date);
}

bool StringToDateFormat(const char* text, DateType32* date, DateFormatTag layout) {
  const std::optional<Numbers> numbers = ReadThreeNumbers(text);
  const std::optional<FieldOrder> order = OrderOfLayout(layout);
  if (!numbers || !order) return false;
  // Three zeros stand for the null date and succeed below. StoreIfDate would refuse them for their
  // month of 0, as happens in StringToDate.
  if (*numbers != Numbers{}) return StoreIfDate(*numbers, *order, date);
  if (date) date->SetZero();
  return true;
}

// A length that does not fit is reported, but the text is still read as it stands. If that fails,
// the result is the null date.
DateType32 StringToDateFormat(const char* text, DateFormatTag layout, bool separated) {
  std::string dateStr = text ? text : "";
  const size_t length = dateStr.size();
  if (separated) {
    VX_VERIFY_AS(length == 8 || length == 10, "dateStr.GetLength() == 8 || dateStr.GetLength() == 10");
  } else if (VX_VERIFY_AS(length == 8 || length == 6,
                          "dateStr.GetLength() == 8 || dateStr.GetLength() == 6")) {
    dateStr = WithSeparators(dateStr, layout);
  }
  DateType32 date;
  StringToDateFormat(dateStr.c_str(), &date, layout);
  return date;
}

bool HandleDateKey(DateType32* date, int key) {
  // Letters work in either case. An unknown key returns false with the date unchanged, so the
  // caller can use it for something else.
  switch (key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key) {
    case '+':
    case '=':
    case kKeypadPlusKey: IncDate(date); break;
    case '-':
    case kKeypadMinusKey: DecDate(date); break;
    case ']': SameDayNextWeek(date); break;
    case '[': SameDayLastWeek(date); break;
    case '\'': SameDayNextMonth(date); break;
    case ';': SameDayLastMonth(date); break;
    case 'W': *date = PrevWeek(*date); break;
    case 'K': *date = NextWeek(*date); break;
    case 'M': *date = PrevMonth(*date); break;
    case 'H': *date = NextMonth(*date); break;
    case 'Y': MoveToYearEdge(date, 1, 1, -1); break;
    case 'R': MoveToYearEdge(date, kMonthsPerYear, kLongestMonth, 1); break;
    case 'T': *date = GetSystemDate(); break;
    default: return false;
  }
  return true;
}
