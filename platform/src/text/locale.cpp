/*
 * Keeps one table of locale texts for the whole process, which SetLocaleValue changes and
 * GetLocaleInfoA copies out, both under the table's mutex.
 */
#include "vxplatform/text/locale.h"

#include <map>
#include <string>

#include "text/locale_text.h"
#include "vxplatform/errors.h"
#include "vxplatform/mutex.h"

namespace {

using Platform::FailWith;
using Platform::HandOutText;

struct Locale {
  Platform::Mutex mutex;
  std::map<LCTYPE, std::string> values VX_GUARDED_BY(mutex) = {
      {LOCALE_SDATE, "/"},
      {LOCALE_SLONGDATE, "dddd, MMMM d, yyyy"},
      {LOCALE_STIMEFORMAT, "h:mm:ss tt"},
  };
};

Locale& UserLocale() {
  static Locale locale;
  return locale;
}

}  // namespace

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size) {
  Locale& user = UserLocale();
  // Held until the return, because HandOutText copies from the string inside the map, which
  // SetLocaleValue could otherwise reassign meanwhile.
  const Platform::MutexLock lock(user.mutex);
  const auto value = user.values.find(type);
  if (locale != LOCALE_USER_DEFAULT || value == user.values.end()) return FailWith(ERROR_INVALID_PARAMETER);

  return HandOutText(value->second, data, size);
}

void Platform::SetLocaleValue(LCTYPE type, std::string_view value) {
  Locale& user = UserLocale();
  const Platform::MutexLock lock(user.mutex);
  // Also adds a type that had no value before.
  user.values[type] = value;
}
