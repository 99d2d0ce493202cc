// What the tests of dates and times share.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>

#include "support/recorders.h"
#include "support/time_zone.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/core/module_state.h"
#include "vxtools/values/date_text.h"
#include "vxtools/values/date_type.h"

// "2024-03-05"_d. The empty text is the null date.
inline DateType32 operator""_d(const char* text, size_t) {
  // Fields that sscanf does not fill keep their zeros, so a text without numbers becomes
  // FromFields(0, 0, 0).
  int year = 0, month = 0, day = 0;
  std::sscanf(text, "%d-%d-%d", &year, &month, &day);
  return DateType32::FromFields(year, month, day);
}

inline void PrintTo(const DateType32& date, std::ostream* out) {
  *out << fmt::format("{:04}-{:02}-{:02}", date.GetYear(), date.GetMonth(), date.GetDay());
}

inline int64_t UtcInstant(DateType32 date, int hour = 0, int minute = 0, int second = 0) {
  // The conversion to sys_days counts days from 1970-01-01, so 1970-01-02 at hour 1 gives 1 *
  // 86400 + 3600 = 90000.
  const std::chrono::sys_days day = std::chrono::year{date.GetYear()} / date.GetMonth() / date.GetDay();
  return int64_t{day.time_since_epoch().count()} * 86400 + hour * 3600 + minute * 60 + second;
}

// A started application in the United States' locale but in UTC, on 2026-12-20.
class DateTest : public testing::Test {
 protected:
  DateTest() {
    SetInAppCode(true);
    Support::UseTimeZone("UTC");
    UseDateOrder('M');
  }

  static void UseDateOrder(char firstField) {
    // The letter is stored before DateInitMod runs, so that the module starts with the new order
    // already in place.
    VXGetSystemMetrics().dateOrder = firstField;
    DateInitMod();
  }

  void SetToday(DateType32 date) { clock.SetUtcSeconds(UtcInstant(date, 12)); }

  // Members are initialised before the constructor's body, so the clock is already replaced when
  // that body reaches DateInitMod.
  Support::FakeClock clock{UtcInstant("2026-12-20"_d, 12)};
  PrefsTag& preferences = *PrefGetPrefHandle();
};
