/*
 * Keeps the user's locale values in one map, filled with defaults, which GetLocaleInfoA copies out
 * and SetLocaleValue adds to or replaces, both under the same mutex.
 */
#include "vxplatform/locale.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "vxplatform/errors.h"

namespace {

struct Locale {
  std::mutex mutex;
  std::map<LCTYPE, std::string> values = {
      {LOCALE_SDATE, "/"},
      {LOCALE_SLONGDATE, "dddd, MMMM d, yyyy"},
      {LOCALE_STIMEFORMAT, "h:mm:ss tt"},
  };
};

Locale& UserLocale() {
  static Locale locale;
  return locale;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

}  // namespace

int GetLocaleInfoA(LCID locale, LCTYPE type, char* data, int size) {
  Locale& user = UserLocale();
  const std::scoped_lock lock(user.mutex);
  const auto value = user.values.find(type);
  if (locale != LOCALE_USER_DEFAULT || value == user.values.end()) return Fail(ERROR_INVALID_PARAMETER);

  // Counts the terminator, so "/" needs 2. A size of 0 asks for this number and leaves `data`
  // untouched.
  const int needed = static_cast<int>(value->second.size()) + 1;
  if (size == 0) return needed;
  if (size < needed || !data) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(data, value->second.c_str(), needed);
  return needed;
}

void Platform::SetLocaleValue(LCTYPE type, std::string_view value) {
  Locale& user = UserLocale();
  const std::scoped_lock lock(user.mutex);
  user.values[type] = value;
}
