/*
 * Keeps the program's one set of date settings and answers questions about it. DateInitMod fills
 * it from the system, the locale and the ini file; until then the defaults of DateSettings hold,
 * day first with a slash. The year preference is not kept here but asked for on each call.
 */
#include "values/date_settings.h"

#include "vxbasekit/profile.h"
#include "vxplatform/text/locale.h"
#include "vxplatform/time/time_zone.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/ini_files.h"

namespace {

constinit DateSettings settings;

// A longer value, such as a separator with a space after it, is cut to its first letter. The
// fallback serves when the call fails.
char FirstLetterOfLocale(LCTYPE type, char fallback) {
  char value[80];
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, value, sizeof value) != 0 ? value[0] : fallback;
}

void UseOrder(DateFormatTag shortOrder, DateFormatTag longFormat) {
  settings.shortOrder = shortOrder;
  settings.longFormat = longFormat;
}

bool IniAsksForFullMonths() {
  // Room for one letter and the terminator, which is all the test needs.
  char answer[2] = {};
  _UtilGetPrivateProfileString("Vesk", "YTDFullMonth", "N", answer, sizeof answer, GetVXDataIniFileName());
  return answer[0] == 'Y' || answer[0] == 'y';
}

}  // namespace

void DateInitMod() {
  switch (VXGetSystemMetrics().dateOrder) {
    case 'M':
    case 'm': UseOrder(kDateMDY, kDateMDYear); break;
    case 'Y':
    case 'y': UseOrder(kDateYMD, kDateYearMD); break;
    default: UseOrder(kDateDMY, kDateDMYear);
  }
  settings.separator[0] = FirstLetterOfLocale(LOCALE_SDATE, '/');
  // In Windows time formats, h is the twelve-hour clock and H the other.
  settings.twelveHourClock = FirstLetterOfLocale(LOCALE_STIMEFORMAT, 'H') == 'h';
  if (IniAsksForFullMonths()) settings.yearToDateByFullMonths = true;
  _tzset();
}

DateFormatTag GetLongDateFormat() { return settings.longFormat; }

const DateSettings& GetDateSettings() { return settings; }

bool WantsFourDigitYear(AYearFormat format) {
  if (format != kPreferredYearFormat) return format != kTwoDigitYear;
  // Without preferences, years get four digits.
  const PrefsTag* preferences = PrefGetPrefHandle();
  return !preferences || preferences->GetYearAsYYYY();
}

FieldOrder LocaleFieldOrder() {
  if (settings.shortOrder == kDateMDY) return kMonthFirst;
  return settings.shortOrder == kDateDMY ? kDayFirst : kYearFirst;
}
