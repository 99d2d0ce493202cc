#include "vxtools/values/hours_amount.h"

#include <cmath>
#include <string>

#include "values/time_units.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/values/legal_amount.h"

namespace {

// A fraction of an hour is counted in the last decimal place of a quantity.
constexpr uint32_t kUnitsPerHour = BaltypeLimits::GetLimit(BaltypeLimits::kMaxQuantityFraction) + 1;

uint32_t RoundFractionToMinutes(uint32_t fraction) {
  constexpr uint32_t kUnitsPerMinute = (kUnitsPerHour + kMinutesPerHour / 2) / kMinutesPerHour;
  const uint32_t minutes = (fraction + kUnitsPerMinute / 2) / kUnitsPerMinute;
  return (minutes * kUnitsPerHour + kMinutesPerHour / 2) / kMinutesPerHour;
}

uint32_t UnitsPerStep(TimeUnitType unit) {
  switch (unit) {
    case kTimeUnitTenthHour: return kUnitsPerHour / 10;
    case kTimeUnitQuarterHour: return kUnitsPerHour / 4;
    case kTimeUnitHalfHour: return kUnitsPerHour / 2;
    case kTimeUnitHour: return kUnitsPerHour;
    default: return 1;
  }
}

}  // namespace

BalType TimeType2BalType(TimeType duration) {
  return duration.IsEmpty() ? BalType::Empty(kBalQuantity) : Double2Bal(duration.GetHours(), kBalQuantity);
}

TimeType BalType2TimeType(BalType hours) {
  TimeType duration;
  if (!hours.IsEmpty()) duration.SetTime(Bal2Double(hours));
  return duration;
}

BalType Double2Bal_TimeType(double hours) {
  // A little more than a half, so that a half that a double holds as 0.4999 still goes up.
  constexpr double kRoundingNudge = 0.505;

  const double magnitude = std::abs(hours);
  if (std::isnan(hours) || magnitude > BaltypeLimits::GetFloatLimit(BaltypeLimits::kMaxQuantity)) {
    return BalType::Error(kBalQuantity);
  }
  const auto whole = static_cast<uint32_t>(magnitude);
  auto fraction = static_cast<uint32_t>((magnitude - whole) * kUnitsPerHour + kRoundingNudge);
  if (!PrefersDecimalHours()) fraction = RoundFractionToMinutes(fraction);

  const uint32_t step = UnitsPerStep(PreferencesOrDefaults().GetTimeUnit());
  return QntyCreate(hours < 0 ? kBalMinus : kBalPlus, whole, (fraction + step / 2) / step * step);
}

BalType String2Qnty_TimeType(const char* text) {
  std::string number = text ? text : "";
  const bool isPercent = number.ends_with('%');
  if (isPercent) number.pop_back();

  BalType amount = Double2Bal_TimeType(LocaleStringToDouble(number.c_str()));
  amount.SetPercent(isPercent);
  return amount;
}
