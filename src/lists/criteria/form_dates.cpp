#include "lists/criteria/form_dates.h"

#include "vxtools/values/calendar.h"
#include "vxtools/values/system_time.h"

namespace {

DateCritTag Range(DateType32 from, DateType32 to) { return {.kind = kExplicitRange, .from = from, .to = to}; }

DateType32 RelativeDay(const TCritEditTag& form) {
  return DateSub(LegalDate(form.baseDate, false) ? form.baseDate : GetSystemDate(), form.relativeDays);
}

}  // namespace

DateCritTag RelativeRangeOf(const TCritEditTag& form) {
  switch (form.relativeMode) {
    case kOnRelativeDay: {
      const DateType32 day = RelativeDay(form);
      return Range(day, day);
    }
    case kSinceRelativeDay: return Range(RelativeDay(form), MaxDate());
    case kUntilRelativeDay: return Range(LowDate(), RelativeDay(form));
    case kByRelativeCrit:
      return Range(LegalOrNull(form.relativeCrit.from), LegalOrNull(form.relativeCrit.to));
    default: return Range(NullDate(), NullDate());
  }
}
