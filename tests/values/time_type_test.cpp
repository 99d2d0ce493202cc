#include "vxtools/values/time_type.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "values/date_support.h"
#include "vxtools/core/imports/panelkit.h"
#include "vxtools/core/string_lists.h"

namespace {

using Duration = DateTest;

constexpr int32_t kLongest = std::numeric_limits<int32_t>::max();
constexpr int kMinutes = 0, kDecimal = 1;  // The preferred format.
constexpr uint32_t kSeconds = kTimeAllowSeconds;

TEST_F(Duration, EmptyIsZeroButDoesNotEqualIt) {
  EXPECT_NE(TimeType(), TimeType(0));
  EXPECT_TRUE(TimeType() <= TimeType(0) && TimeType() >= TimeType(0));
  EXPECT_EQ(TimeType() += TimeType(), TimeType());
  EXPECT_EQ(TimeType() -= TimeType(5), TimeType(-5));
  EXPECT_EQ(TimeType(5) *= TimeType(), TimeType(0));
  EXPECT_EQ(TimeType() *= 3, TimeType());
  EXPECT_EQ(TimeType().Negate(), TimeType());
  EXPECT_EQ(-TimeType(), TimeType(0));
  EXPECT_EQ(TimeType(""), TimeType());
  EXPECT_EQ(TimeType("x"), TimeType(0));

  TimeType marked;
  marked._SetMbits(0x41);
  EXPECT_EQ((marked += TimeType(1))._GetMbits(), 0x40);
}

TEST_F(Duration, Arithmetic) {
  EXPECT_EQ(TimeType(1.9999), TimeType(7199));
  TimeType rounded;
  rounded.SetTime(-1.9999);
  EXPECT_EQ(rounded.Abs(), TimeType(7200));
  EXPECT_EQ(TimeType(1e30), TimeType(kLongest));
  EXPECT_EQ(TimeType(-7) /= 2, TimeType(-3));
  EXPECT_EQ((TimeType(kLongest) += TimeType(1)) /= -1, TimeType(-kLongest - 1));

  const Support::EventRecorder log;
  EXPECT_EQ(TimeType(7) /= 0, TimeType(7));
  EXPECT_EQ(TimeType(7) /= TimeType(), TimeType(7));
  EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(Duration, TypedTexts) {
  const struct {
    const char* text;
    int format;
    uint32_t options;
    int32_t seconds;
  } cases[] = {
      {"90", kMinutes, 0, 324000},
      {"1:30", kMinutes, 0, 5400},
      {":5", kMinutes, 0, 300},
      {"1.5", kMinutes, 0, 5400},
      {"1.51", kMinutes, 0, 5460},
      {"1.51", kMinutes, kSeconds, 5436},
      {"1.51", kDecimal, 0, 5436},
      {".00015", kDecimal, kSeconds, 0},
      {".00017", kDecimal, kSeconds, 1},
      {"1:02:03", kMinutes, kSeconds, 3723},
      {"1:0030", kDecimal, 0, 5400},
      {"596523:14:07", kMinutes, kSeconds, kLongest},
      {"596523.235", kMinutes, kSeconds, kLongest - 30},
      {"-1:00", kMinutes, kTimeAllowNegative, -3600},
      {"8-12", kMinutes, 0, 4 * 3600},
      {"8:30-5", kMinutes, kTimeAllowNegative, 30600},
      {"13-17", kMinutes, 0, 4 * 3600},
      {"22-0", kMinutes, 0, 2 * 3600},
      {"0-0", kMinutes, 0, 24 * 3600},
      {"8-8", kMinutes, 0, 12 * 3600},
      {"12:30-1", kMinutes, 0, 1800},
  };
  for (const auto& [text, format, options, seconds] : cases) {
    preferences.SetTimeFormatA(format);
    TimeType duration;
    EXPECT_TRUE(duration.SetTime(text, options, false)) << text;
    EXPECT_EQ(duration.GetSeconds(), seconds) << text;
    EXPECT_FALSE(duration.IsEmpty()) << text;
  }
}

TEST_F(Duration, ARefusedTextIsExplainedAndChangesNothing) {
  const struct {
    const char* text;
    int format;
    uint32_t options;
    uint16_t warning;
  } cases[] = {
      {"1h", kMinutes, 0, 138},
      {"8-9-10", kMinutes, 0, 138},
      {"1.2.3", kMinutes, 0, 415},
      {"1:2.3", kMinutes, 0, 415},
      {"1:02:03", kMinutes, 0, 415},
      {"1.2:3", kMinutes, kSeconds, 1026},
      {"1:2:3:4", kMinutes, kSeconds, 1026},
      {"1.234", kDecimal, 0, 416},
      {"1.234567", kDecimal, kSeconds, 1024},
      {"1.234567", kMinutes, 0, 469},
      {"1:123", kMinutes, 0, 470},
      {"1:1:123", kMinutes, kSeconds, 1025},
      {"1:60", kMinutes, 0, 418},
      {"1:65566", kDecimal, 0, 418},
      {"1:0:65536", kDecimal, kSeconds, 418},
      {"596524", kMinutes, 0, 418},
      {"596523.5", kMinutes, 0, 418},
      {"4294967297", kMinutes, 0, 418},
      {"-1:00", kMinutes, 0, 419},
      {"8-", kMinutes, 0, 419},
      {"8.5-5", kMinutes, 0, 419},
      {"13-12", kMinutes, 0, 420},
      {"12:30-0:15", kMinutes, 0, 420},
  };
  for (const auto& [text, format, options, warning] : cases) {
    SCOPED_TRACE(text);
    preferences.SetTimeFormatA(format);
    const Support::MessageBoxRecorder boxes;
    TimeType duration(7);
    EXPECT_FALSE(duration.SetTime(text, options, false));
    EXPECT_FALSE(duration.SetTime(text, options, true));
    EXPECT_EQ(duration, TimeType(7));
    const Util::TString explanation = GetVXWinString(kWarningMessageList, warning);
    EXPECT_FALSE(explanation.IsEmpty());
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre(explanation.c_str()));
  }
}

TEST_F(Duration, ShownTexts) {
  const struct {
    int32_t seconds;
    TimeTypeDisplayType type;
    const char *minutes, *decimal;
  } cases[] = {
      {0, 0, "0:00", "0.00"},
      {5400, 0, "1:30", "1.50"},
      {-90, 0, "-0:02", "-0.03"},
      {-3590, 0, "-1:00", "-1.00"},
      {5400, kTimeTwoDigitHours, "01:30", "01.50"},
      {-5400, kTimeTwoDigitHours, "-1:30", "-1.50"},
      {-1800, kTimeTwoDigitHours, "-00:30", "-00.50"},
      {3723, kTimePrecise, "1:02:03", "1.03417"},
      {4503, kTimePrecise | kTimeCutAtZero, "1:15:03", "1.25"},
      {3600, kTimePrecise | kTimeCutAtZero, "1:00:00", "1.00"},
      {kLongest, 0, "596523:14", "596523.24"},
      {-kLongest - 1, kTimePrecise, "-596523:14:08", "-596523.23556"},
  };
  for (const auto& [seconds, type, minutes, decimal] : cases) {
    const TimeType duration(seconds);
    preferences.SetTimeFormatA(kMinutes);
    EXPECT_EQ(duration.GetDisplayableTime(type), minutes);
    EXPECT_EQ(duration.GetDisplayableTime(type | kTimeAsDecimalHours), decimal);
    preferences.SetTimeFormatA(kDecimal);
    EXPECT_EQ(duration.GetDisplayableTime(type), decimal);
    EXPECT_EQ(duration.GetDisplayableTime(type | kTimeAsDecimalHours | kTimeAsHoursAndMinutes), minutes);
  }
  EXPECT_EQ(TimeType().GetDisplayableTime(kTimeAsPreferred), "");
  EXPECT_EQ(TimeType(1).GetDisplayableTime(nullptr, kTimeAsPreferred), nullptr);
}

// The shown texts of a wide run of durations, printed the way the display is defined: a pattern built from
// the sign prefix, the hours' width and the fraction's width, filled in by printf.
TEST_F(Duration, ShownTextsFollowTheirPrintedPattern) {
  const auto printed = [](bool negative, long hours, char separator, long fraction, const char* hoursWidth,
                          const char* fractionWidth, long seconds = -1) {
    char pattern[32], text[64];
    std::snprintf(pattern, sizeof pattern, "%s%%%sld%%c%%%sld", negative && hours == 0 ? "-" : "", hoursWidth,
                  fractionWidth);
    if (seconds < 0) {
      std::snprintf(text, sizeof text, pattern, hours, separator, fraction);
    } else {
      std::snprintf(text, sizeof text, pattern, hours, separator, fraction, separator, seconds);
    }
    return std::string(text);
  };
  std::vector<int32_t> durations;
  for (int32_t seconds = -200'000; seconds <= 200'000; seconds += 7) durations.push_back(seconds);
  for (int32_t extra = 0; extra < 5000; extra += 3) {
    durations.insert(durations.end(), {kLongest - extra, -kLongest - 1 + extra});
  }
  for (const int32_t seconds : durations) {
    const TimeType duration(seconds);
    const bool negative = seconds < 0;
    const long magnitude = std::labs(seconds);
    for (TimeTypeDisplayType bits :
         {kTimeAsPreferred, kTimeTwoDigitHours, kTimePrecise, kTimeTwoDigitHours | kTimePrecise}) {
      const char* hoursWidth = (bits & kTimeTwoDigitHours) ? "02" : "";
      const bool precise = bits & kTimePrecise;

      const long shownSeconds = precise ? magnitude : (magnitude + 30) / 60 * 60;
      const long hours = (negative ? -1 : 1) * (shownSeconds / 3600);
      const std::string minutes =
          precise
              ? printed(negative, hours, ':', magnitude % 3600 / 60, hoursWidth, "02ld%c%02", magnitude % 60)
              : printed(negative, hours, ':', shownSeconds % 3600 / 60, hoursWidth, "02");
      ASSERT_EQ(duration.GetDisplayableTime(bits | kTimeAsHoursAndMinutes), minutes) << seconds;

      const double offset = precise ? 0.000005 : 0.005;
      const double h = seconds / 3600.0 + (negative ? -offset : offset);
      const double whole = negative ? std::ceil(h) : std::floor(h);
      const double fraction =
          std::floor((std::fabs(h) - std::floor(std::fabs(h))) * (precise ? 100000 : 100));
      const std::string decimal = printed(negative, static_cast<long>(whole), '.',
                                          static_cast<long>(fraction), hoursWidth, precise ? "05" : "02");
      ASSERT_EQ(duration.GetDisplayableTime(bits | kTimeAsDecimalHours), decimal) << seconds;
    }
  }
}

TEST_F(Duration, UsesTheSystemsSeparators) {
  VXGetSystemMetrics().decimalSeparator = ',';
  VXGetSystemMetrics().timeSeparator = '.';
  EXPECT_EQ(TimeType("1,5").GetDisplayableTime(kTimeAsHoursAndMinutes), "1.30");
  EXPECT_EQ(TimeType("1.15").GetDisplayableTime(kTimeAsDecimalHours), "1,25");
}

}  // namespace
