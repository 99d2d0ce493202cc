// Durations as users type them and see them.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "values/digits.h"
#include "values/time_units.h"
#include "vxbasekit/bal_type.h"
#include "vxbasekit/ops.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/values/time_type.h"

namespace {

constexpr int64_t kMaxSeconds = std::numeric_limits<int32_t>::max();
constexpr int kHalfMinute = kSecondsPerMinute / 2;
constexpr size_t kPreciseDecimals = BaltypeLimits::GetLimit(BaltypeLimits::kQuantityPlaces);
constexpr size_t kPlainDecimals = 2;

// What can be wrong with a text, by the number of the warning that says so.
enum Problem : int {
  kNoProblem = 0,
  kStrayCharacter = WarningMessageTexts::kBadCharacter,
  kMisplacedSeparator = WarningMessageTexts::kMisplacedTimeSeparator,
  kMoreThanTwoDecimals = WarningMessageTexts::kTimeOverTwoDecimals,
  kTooLarge = WarningMessageTexts::kTimeTooLarge,
  kNoClockTimes = WarningMessageTexts::kNoClockTimes,
  kEndsBeforeStart = WarningMessageTexts::kTimeEndsBeforeStart,
  kMoreThanFiveDecimals = WarningMessageTexts::kTimeOverFiveDecimals,
  kMinutesTooLong = WarningMessageTexts::kMinutesTooLong,
  kMoreThanFivePreciseDecimals = WarningMessageTexts::kPreciseTimeOverFiveDecimals,
  kSecondsTooLong = WarningMessageTexts::kSecondsTooLong,
  kMisplacedSeparatorWithSeconds = WarningMessageTexts::kMisplacedTimeSeparatorWithSeconds,
};

struct Reading {
  Reading(TimeType goodDuration) : duration(goodDuration) {}
  Reading(Problem whatIsWrong) : problem(whatIsWrong) {}

  TimeType duration;
  Problem problem = kNoProblem;
};

struct Digits {
  std::string hours, fraction, minutes, seconds;
};

Problem SortDigits(std::string_view text, bool allowSeconds, Digits& digits) {
  const VXSystemMetrics& metrics = VXGetSystemMetrics();
  const Problem misplaced = allowSeconds ? kMisplacedSeparatorWithSeconds : kMisplacedSeparator;
  std::string* part = &digits.hours;
  for (char letter : text) {
    if (IsDecimalDigit(letter)) {
      *part += letter;
    } else if (letter == metrics.decimalSeparator) {
      if (part != &digits.hours) return misplaced;
      part = &digits.fraction;
    } else if (letter != metrics.timeSeparator) {
      return kStrayCharacter;
    } else if (part == &digits.hours) {
      part = &digits.minutes;
    } else if (part == &digits.minutes && allowSeconds) {
      part = &digits.seconds;
    } else {
      return misplaced;
    }
  }
  return kNoProblem;
}

Problem CheckLengths(const Digits& digits, bool allowSeconds) {
  if (PrefersDecimalHours()) {
    if (allowSeconds)
      return digits.fraction.size() > kPreciseDecimals ? kMoreThanFivePreciseDecimals : kNoProblem;
    return digits.fraction.size() > kPlainDecimals ? kMoreThanTwoDecimals : kNoProblem;
  }
  if (digits.fraction.size() > kPreciseDecimals) return kMoreThanFiveDecimals;
  if (digits.minutes.size() > 2) return kMinutesTooLong;
  return digits.seconds.size() > 2 ? kSecondsTooLong : kNoProblem;
}

int64_t RoundedToMinutes(int64_t seconds) {
  return (seconds + kHalfMinute) / kSecondsPerMinute * kSecondsPerMinute;
}

Reading FromClockParts(const Digits& digits) {
  const int minutes = LeadingNumber(digits.minutes);
  const int seconds = LeadingNumber(digits.seconds);
  const int64_t total =
      (int64_t{LeadingNumber(digits.hours)} * kMinutesPerHour + minutes) * kSecondsPerMinute + seconds;
  const bool fits =
      minutes < kMinutesPerHour && seconds <= std::numeric_limits<uint16_t>::max() && total <= kMaxSeconds;
  return fits ? Reading(TimeType(static_cast<int32_t>(total))) : kTooLarge;
}

Reading FromDecimalHours(const Digits& digits, bool allowSeconds) {
  constexpr double kRoundingNudge = 0.4;  // A fraction of a second goes up from 0.6 on.
  const double fraction = LeadingNumber(digits.fraction) / std::pow(10.0, digits.fraction.size());
  const double exact = (fraction + LeadingNumber(digits.hours)) * kSecondsPerHour;
  if (exact > kMaxSeconds) return kTooLarge;

  auto seconds = static_cast<int64_t>(exact + kRoundingNudge);
  if (!PrefersDecimalHours()) {
    seconds = std::min(seconds, kMaxSeconds - kHalfMinute);
    if (!allowSeconds) seconds = RoundedToMinutes(seconds);
  }
  return TimeType(static_cast<int32_t>(seconds));
}

Reading ReadDuration(std::string_view text, bool allowSeconds) {
  if (text.empty()) return TimeType();
  Digits digits;
  if (const Problem problem = SortDigits(text, allowSeconds, digits)) return problem;
  if (const Problem problem = CheckLengths(digits, allowSeconds)) return problem;
  return LeadingNumber(digits.fraction) == 0 ? FromClockParts(digits)
                                             : FromDecimalHours(digits, allowSeconds);
}

Reading ReadSpan(std::string_view startText, std::string_view endText, bool allowSeconds) {
  constexpr int32_t kNoon = kSecondsPerDay / 2;
  constexpr int32_t kOneInTheAfternoon = kNoon + kSecondsPerHour;
  for (std::string_view text : {startText, endText}) {
    if (text.empty() || text.find(VXGetSystemMetrics().decimalSeparator) != text.npos) return kNoClockTimes;
  }
  const Reading from = ReadDuration(startText, allowSeconds);
  if (from.problem) return from;
  const Reading to = ReadDuration(endText, allowSeconds);
  if (to.problem) return to;

  const int32_t start = from.duration.GetSeconds();
  const int32_t end = to.duration.IsZero() ? kSecondsPerDay : to.duration.GetSeconds();
  if (end > start) return TimeType(end - start);

  // A start that could be read off a twelve-hour clock puts an earlier end in the afternoon.
  if (start < kOneInTheAfternoon && end + kNoon >= start) return TimeType(end + kNoon - start);
  return kEndsBeforeStart;
}

Reading Read(std::string_view text, uint32_t options) {
  const bool allowSeconds = options & kTimeAllowSeconds;
  const size_t dash = text.find('-');
  if (dash == text.npos) return ReadDuration(text, allowSeconds);
  if (dash > 0 || !(options & kTimeAllowNegative)) {
    return ReadSpan(text.substr(0, dash), text.substr(dash + 1), allowSeconds);
  }
  Reading reading = ReadDuration(text.substr(1), allowSeconds);
  reading.duration.Negate();
  return reading;
}

// The magnitude of a duration as it is shown: the hours, and the text that follows them.
struct Shown {
  int64_t hours;
  std::string rest;
};

Shown AsHoursAndMinutes(int64_t seconds, TimeTypeDisplayType type) {
  const char separator = VXGetSystemMetrics().timeSeparator;
  if (!(type & kTimePrecise)) seconds = RoundedToMinutes(seconds);
  std::string rest = fmt::format("{}{:02}", separator, seconds % kSecondsPerHour / kSecondsPerMinute);
  if (type & kTimePrecise) rest += fmt::format("{}{:02}", separator, seconds % kSecondsPerMinute);
  return {seconds / kSecondsPerHour, rest};
}

Shown AsDecimalHours(int64_t seconds, TimeTypeDisplayType type) {
  const bool precise = type & kTimePrecise;
  const double hours = static_cast<double>(seconds) / kSecondsPerHour + (precise ? 0.000005 : 0.005);
  const double whole = std::floor(hours);
  const auto fraction = static_cast<int>((hours - whole) * (precise ? 100000 : 100));

  std::string decimals = fmt::format("{:0{}}", fraction, precise ? kPreciseDecimals : kPlainDecimals);
  if (type & kTimeCutAtZero) decimals = decimals.substr(0, decimals.find('0', kPlainDecimals));
  return {static_cast<int64_t>(whole), VXGetSystemMetrics().decimalSeparator + decimals};
}

bool ShowsDecimalHours(TimeTypeDisplayType type) {
  return !(type & kTimeAsHoursAndMinutes) && ((type & kTimeAsDecimalHours) || PrefersDecimalHours());
}

}  // namespace

bool TimeType::SetTime(const char* text, uint32_t options, bool showMessages) {
  const Reading reading = Read(text ? text : "", options);
  if (reading.problem) {
    if (showMessages) VXWarnMsgO(nullptr, VX_HERE, reading.problem, false);
    return false;
  }
  m_seconds = reading.duration.m_seconds;
  m_flags = (m_flags & ~kEmpty) | reading.duration.m_flags;
  return true;
}

char* TimeType::GetDisplayableTime(char* pOut, TimeTypeDisplayType type) const {
  if (!VX_VERIFY(pOut)) return nullptr;
  *pOut = '\0';
  if (IsEmpty()) return pOut;

  const int64_t magnitude = std::abs(int64_t{m_seconds});
  const Shown shown =
      ShowsDecimalHours(type) ? AsDecimalHours(magnitude, type) : AsHoursAndMinutes(magnitude, type);

  // A minus sign takes the place of the leading zero, except before zero hours: "-1:30", but "-00:30".
  const bool padded = (type & kTimeTwoDigitHours) && (!IsNegative() || shown.hours == 0);
  *fmt::format_to(pOut, "{}{:0{}}{}", IsNegative() ? "-" : "", shown.hours, padded ? 2 : 1, shown.rest) =
      '\0';
  return pOut;
}

Util::TString TimeType::GetDisplayableTime(TimeTypeDisplayType type) const {
  char text[kTimeTextSize];
  return GetDisplayableTime(text, type);
}
