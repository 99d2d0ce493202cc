/*
 * Turns the relative date criterion of a form into an explicit range, leaving the form itself
 * unchanged.
 */
#include "lists/criteria/form_dates.h"

#include "vxtools/values/calendar.h"
#include "vxtools/values/system_time.h"

namespace {

DateCritTag Range(DateType32 from, DateType32 to) { return {.kind = kExplicitRange, .from = from, .to = to}; }

DateType32 RelativeDay(const TCritEditTag& form) {
  // Days are counted back from the base date, or from today if that is not legal. With a base date
  // of May 31, 10 days give May 21.
  return DateSub(LegalDate(form.baseDate, false) ? form.baseDate : GetSystemDate(), form.relativeDays);
}

}  // namespace

DateCritTag RelativeRangeOf(const TCritEditTag& form) {
  switch (form.relativeMode) {
    case kOnRelativeDay: {
      const DateType32 day = RelativeDay(form);
      return Range(day, day);
    }
    // The open side gets the last or first date, so both ends are set.
    case kSinceRelativeDay: return Range(RelativeDay(form), MaxDate());
    case kUntilRelativeDay: return Range(LowDate(), RelativeDay(form));
    case kByRelativeCrit: {
      // A period such as "this month" has the dates of today, not those it was last given.
      DateCritTag period = form.relativeCrit;
      ExpandDateCrit(&period);
      return Range(LegalOrNull(period.from), LegalOrNull(period.to));
    }
    default: return Range(NullDate(), NullDate());
  }
}
