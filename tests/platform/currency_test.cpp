/*
 * Pins down how GetCurrencyFormatA rounds, groups and places signs, and what it refuses. The
 * formatting checks go through Text, which turns a refusal into a visible word, while the
 * buffer-size checks call the function directly.
 */
#include "vxplatform/text/currency.h"

#include <gtest/gtest.h>

#include <string>

#include "vxplatform/errors.h"

namespace {

constexpr CURRENCYFMTA kDollars = {2, 1, 3, ".", ",", 1, 0, "$"};

std::string Text(const char* value, const CURRENCYFMTA& format) {
  // Stays as it is when the call fails, so a refusal shows up as text.
  char text[64] = "refused";
  GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, value, &format, text, sizeof text);
  return text;
}

TEST(GetCurrencyFormat, RoundsAndGroups) {
  EXPECT_EQ(Text("1234567.894", kDollars), "$1,234,567.89");
  EXPECT_EQ(Text("-999.995", kDollars), "-$1,000.00");
  EXPECT_EQ(Text("-0.004", kDollars), "$0.00");
  EXPECT_EQ(Text("007", kDollars), "$7.00");
  EXPECT_EQ(Text(".5", {0, 0, 3, ".", ",", 1, 0, ""}), "1");
  EXPECT_EQ(Text("0.5", {1, 0, 3, ".", ",", 1, 0, ""}), ".5");
  // Grouping 32 means three digits, then twos repeatedly: 678, 45, 23, 1.
  EXPECT_EQ(Text("12345678", {1, 1, 32, "::", "..", 1, 0, "n$"}), "n$1..23..45..678::0");
  EXPECT_EQ(Text("12345678", {0, 1, 0, ".", ",", 1, 0, ""}), "12345678");
}

TEST(GetCurrencyFormat, KnowsEveryOrder) {
  CURRENCYFMTA format = {0, 1, 3, ".", ",", 0, 0, "$"};
  std::string all;
  for (; format.PositiveOrder <= 4; ++format.PositiveOrder) all += Text("1", format) + '|';
  EXPECT_EQ(all, "$1|1$|$ 1|1 $|refused|");

  all.clear();
  // The loop above left PositiveOrder at 5; it goes back to 0 before the negative orders are
  // tried.
  for (format.PositiveOrder = 0; format.NegativeOrder <= 16; ++format.NegativeOrder)
    all += Text("-1", format) + '|';
  EXPECT_EQ(all, "($1)|-$1|$-1|$1-|(1$)|-1$|1-$|1$-|-1 $|-$ 1|1 $-|$ 1-|$ -1|1- $|($ 1)|(1 $)|refused|");
}

TEST(GetCurrencyFormat, RefusesBadNumbersAndShortBuffers) {
  for (const char* value : {"", "-", ".", "+1", "1.2.3", "1,000"})
    EXPECT_EQ(Text(value, kDollars), "refused") << value;
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  char text[6] = "kept";
  // A size of 0 asks for the room needed: five characters of "$1.00" and the terminator.
  EXPECT_EQ(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "1", &kDollars, nullptr, 0), 6);
  EXPECT_EQ(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "1", &kDollars, text, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_STREQ(text, "kept");
  EXPECT_EQ(GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, "1", &kDollars, text, 6), 6);
}

}  // namespace
