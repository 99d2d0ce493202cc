// What a date field makes of the text typed into it, and what it says when that is no date.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "values/date_settings.h"
#include "values/digits.h"
#include "values/two_digit_year.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/placeholders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/values/date_type.h"
#include "vxtools/values/system_time.h"

namespace {

// Text past this length is not scanned at all, so it cannot make the result unclean either.
constexpr size_t kLongestFieldText = 127;

// A number as far as it has been typed. The digit count tells a typed zero from a number left out,
// which the value alone cannot do.
struct TypedNumber {
  int value = 0;
  int digits = 0;

  int ValueOr(int fallback) const { return digits > 0 ? value : fallback; }
  bool IsTypedZero() const { return digits > 0 && value == 0; }
};

struct TypedDate {
  // In the order typed, not month, day, year: index it with the places of a FieldOrder.
  std::array<TypedNumber, 3> numbers;
  bool isClean = true;  // No stray character, and no fourth number.
};

bool EndsNumber(char letter) {
  return std::string_view("-/.\\ ").find(letter) != std::string_view::npos ||
         letter == GetDateSettings().separator[0];
}

// Separators are optional: a digit for which a number has no room begins the next.
TypedDate Scan(std::string_view text, FieldOrder order) {
  // These widths let "03152024" split into 3, 15 and 2024 when the month comes first.
  const std::array<int, 3> widths = order.Arrange(2, 2, 4);
  // A space ends a number, so leading ones would use up places. For text of nothing but spaces the
  // search gives npos, and the min keeps remove_prefix within bounds.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

  TypedDate typed;
  size_t place = 0;
  for (char letter : text) {
    const bool isDigit = IsDecimalDigit(letter);
    // A separator moves on even from an empty number: "3//2024" leaves the middle one without
    // digits. A digit moves on once the current number is full.
    const bool beginsNext = isDigit ? typed.numbers[place].digits == widths[place] : EndsNumber(letter);
    // A ninth digit in "031520245" ends up here, and so does the last slash of "3/15/2024/". The
    // three numbers read so far are kept.
    if (beginsNext && ++place == typed.numbers.size()) {
      typed.isClean = false;
      break;
    }
    TypedNumber& number = typed.numbers[place];
    if (isDigit) {
      number = {WithDigit(number.value, letter - '0'), number.digits + 1};
    } else if (!beginsNext) {
      // A stray character shifts the value as a zero would but is not counted as a digit. So "1x"
      // is 10 with one digit, and "x" alone still counts as left out.
      number.value = WithDigit(number.value, 0);
      typed.isClean = false;
    }
  }
  return typed;
}

// Whether `value` lies from 1 to `highest`. If not it is brought there, unless `keepInvalid`.
bool Confine(int& value, int highest, bool keepInvalid) {
  if (value >= 1 && value <= highest) return true;
  if (!keepInvalid) value = value < 1 ? 1 : highest;
  return false;
}

// On 5 March 2024, month first, the examples are 3/05/24, 3-05-2024, 3.05.24 and 03052024. The
// first number may drop its leading zero unless it is the year. The last example has no
// separators, so it needs full widths for Scan to split it.
std::string ExampleDates(DateType32 today, FieldOrder order) {
  const int firstWidth = order.year == 0 ? 2 : 1;
  const auto example = [&](const char* separator, bool fullYear, int width) {
    const auto numbers =
        order.Arrange(today.GetMonth(), today.GetDay(), today.GetYear() % (fullYear ? 10000 : 100));
    return fmt::format("{1:0{4}}{0}{2:02}{0}{3:02}", separator, numbers[0], numbers[1], numbers[2], width);
  };
  return fmt::format("{1}{0}{2}{0}{3}{0}{4}", "&nbsp;&nbsp;", example("/", false, firstWidth),
                     example("-", true, firstWidth), example(".", false, firstWidth), example("", true, 2));
}

std::string DatePattern(FieldOrder order, const char* year) {
  return fmt::to_string(fmt::join(order.Arrange("MM", "DD", year), "/"));
}

}  // namespace

// Null or empty text gives the null date and true. Otherwise a number left out is taken from
// today, so "3" is today's day in March where months come first. False means that something was
// stray or out of range; the date is set even then.
bool DateType32::m_StringToDate(const char* text, bool keepInvalid) {
  SetZero();
  if (!text || !*text) return true;

  const FieldOrder order = LocaleFieldOrder();
  const TypedDate typed = Scan(std::string_view(text).substr(0, kLongestFieldText), order);
  // The date is still the null date from SetZero. All three zeros must have been typed: "0/0"
  // leaves the third number without digits and goes on below.
  if (std::ranges::all_of(typed.numbers, &TypedNumber::IsTypedZero)) return typed.isClean;

  const DateType32 today = GetSystemDate();
  int month = typed.numbers[order.month].ValueOr(today.GetMonth());
  int day = typed.numbers[order.day].ValueOr(today.GetDay());
  int year = typed.numbers[order.year].ValueOr(today.GetYear());

  // Year, then month, then day: the day's limit needs the other two settled. Without
  // `keepInvalid`, 2/30/2024 becomes 29 February and returns false.
  const bool isYear = WindowTwoDigitYear(year, typed.numbers[order.year].digits);
  const bool isMonth = Confine(month, kMonthsPerYear, keepInvalid);
  const bool isDay = Confine(day, DaysInMonth(month, year), keepInvalid);
  Set(month, day, year);
  return typed.isClean && isYear && isMonth && isDay;
}

void DateType32::BadDateMessage() const {
  const FieldOrder order = LocaleFieldOrder();
  const std::string patterns = DatePattern(order, "YY") + "  (or)  " + DatePattern(order, "YYYY");
  // The strings behind these c_str pointers are temporaries that last until the end of this
  // statement, so they must not be moved out of it as bare pointers.
  const Util::TString message =
      ParamString(GetVXWinString(kWarningMessageList, WarningMessageTexts::kBadDate).c_str(),
                  {patterns.c_str(), ExampleDates(GetSystemDate(), order).c_str()});
  VXWarnMsgO(nullptr, VX_HERE, message.c_str(), true);
}
