/*
 * Pins down how the text-based date, amount and time types of query results read their input, and
 * what they print back. Unreadable or missing text has to end as an empty value or an error mark.
 */
#include "vxtools/records/queries/dm_types.h"

#include <gtest/gtest.h>

#include "support/amounts.h"
#include "support/transactions.h"

namespace {

using namespace Support;

constexpr char kErrorMark[] = "999999999999999.99999";

TEST(DMDateType, ReadsByPositionAlone) {
  // The year is taken from characters 0 to 3, the month from 5 and 6, the day from 8 and 9,
  // whatever stands between. "20240705" therefore gives month 70 and, as the text ends, day 0.
  const std::pair<const char*, DateType32> cases[] = {
      {"2024-07-05", Day(2024, 7, 5)}, {"2024/07/05 12:00", Day(2024, 7, 5)}, {"20240705", Day(2024, 70, 0)},
      {"2024-7", Day(2024, 7, 0)},     {"2024-0A-0b", Day(2024, 1, 2)},       {"", NullDate()},
      {nullptr, NullDate()},
  };
  for (const auto& [text, date] : cases) {
    EXPECT_EQ(DMDateType(text).GetDateType(), date) << text;
    EXPECT_EQ(DMDateType(text).IsValid(), date.GetDay() != 0) << text;
  }
}

TEST(DMDateType, WritesTheNearestRealDateWithSlashes) {
  EXPECT_STREQ(DMDateType("1999-12-31").GetString(), "1999/12/31");
  EXPECT_STREQ(DMDateType(Day(2023, 2, 31)).GetString(), "2023/02/28");
  EXPECT_STREQ(DMDateType(NullDate()).GetString(), "");
}

TEST(DMBalType, TextsComeBackWithFivePlacesAndNoLeadingZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.5", ".50000"},
      {"-0.25", "-.25000"},
      {"0", "0.00000"},
      {"-4294967295.99", "-4294967295.99000"},
      {"", ""},
      {nullptr, ""},
      {kErrorMark, kErrorMark},
      {"twelve", kErrorMark},
  };
  for (const auto& [in, out] : cases) EXPECT_STREQ(DMBalType(in).GetString(), out);
  EXPECT_STREQ(DMBalType(Qty("5%")).GetString(), "5.00000");
}

TEST(DMBalType, TheQuantityWinsThenThePercentThenTheAmount) {
  using enum DMBalType::Type;
  // The arguments are amount, percent, quantity and a type. The type counts only when all three
  // texts are empty or null; otherwise the first filled one decides, quantity before percent
  // before amount.
  const struct {
    DMBalType value;
    DMBalType::Type type;
    const char* described;
  } cases[] = {
      {{"1", "2", "3.12345", kAmount}, kQuantity, "3.12345"},
      {{"1", "2", "", kAmount}, kPercent, "2.00000%"},
      {{"1", nullptr, nullptr, kQuantity}, kAmount, "1.00"},
      {{"", kErrorMark, "", kAmount}, kPercent, "0.00000% error"},
      {{nullptr, nullptr, nullptr, kAmount}, kAmount, "0.00 empty"},
      {{nullptr, nullptr, nullptr, kPercent}, kPercent, "0.00000% empty"},
      {{nullptr, nullptr, nullptr, kQuantity}, kQuantity, "0.00000 empty"},
  };
  for (const auto& [value, type, described] : cases) {
    EXPECT_EQ(Describe(value.GetBalType()), described);
    EXPECT_EQ(value.GetType(), type) << described;
  }
}

TEST(DMTimeType, IsWholeSecondsOrEmpty) {
  DMTimeType time("90");
  EXPECT_EQ(time.GetTimeType(), TimeType(90));
  // Reading stops at the first character that is not part of a whole number, and larger values are
  // held at the 32-bit maximum.
  EXPECT_STREQ((time = " -7.9 h").GetString(), "-7");
  EXPECT_STREQ((time = "99999999999").GetString(), "2147483647");
  EXPECT_STREQ((time = "").GetString(), "");
  EXPECT_TRUE(time.GetTimeType().IsEmpty());
}

}  // namespace
