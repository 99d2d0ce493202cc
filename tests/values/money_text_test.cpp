/*
 * Writes money, quantities and percents as text under many options and compares the result with
 * fixed strings, with independent counting in integer units, or with a second path through the
 * writer. Text is the usual way in: without a CurrencyFormat the system's separators and symbol
 * apply, with one its own layout does. The outcome also depends on the shared preferences and on
 * VXGetSystemMetrics, so a test sets these before it writes. The random tests use fixed seeds and
 * so repeat the same amounts in each run.
 */
#include "vxtools/values/money_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/amounts.h"
#include "vxbasekit/tstring.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"
#include "vxtools/values/currency_format.h"

namespace {

using Support::Money;
using Support::Qty;

struct Case {
  BalType amount;
  MoneyOptions options;
  const char* text;
};

// The returned pointer becomes a std::string before the local buffer ends, so the caller holds no
// pointer into it.
std::string Text(const BalType& amount, MoneyOptions options, const CurrencyFormat* format = nullptr) {
  char text[kCurrencyTextSize];
  return Money2StrWithCurrencyFormat(text, amount, options, format);
}

void ExpectTexts(std::initializer_list<Case> cases, const CurrencyFormat* format = nullptr) {
  for (const Case& c : cases) EXPECT_EQ(Text(c.amount, c.options, format), c.text) << std::hex << c.options;
}

// "1.234,50EUR" and "-1.234,50EUR".
CurrencyFormat Euros() {
  CurrencyFormat format;
  format.SetCurrencyCode("EURO");
  // The symbol set here reads back as EUR, which ACopyOwnsTheTextsOfItsRecord checks and the euro
  // texts show.
  format.SetCurrencySymbol("\x80");
  format.SetDecimalSeparator(",");
  format.SetGroupingSeparator(".");
  format.SetGroupingPosition("3");
  format.SetDecimalDigits(2);
  format.SetPositiveCurrencySymbolPosition(CurrencyFormat::PositiveCurrencySymbolPosition{1});
  format.SetNegativeCurrencySymbolPosition(CurrencyFormat::NegativeCurrencySymbolPosition{5});
  format.SetIsMultiCurrencyEnabled(true);
  return format;
}

TEST(MoneyText, ShowsSignsAndSymbols) {
  // A trailing minus wins over parentheses when both are asked for. Blanking looks at the amount
  // before kMoneyNegativeAsZero acts: 5 negated is -5, which shows as 0.00 and not as a blank. The
  // sign is dropped when the shown digits are all zeros, as when -0.09 is cut to 0.0 or -49
  // becomes 0.0 thousands.
  ExpectTexts({
      {Money("-4294967295.99"), 0, "-4,294,967,295.99"},
      {Money("1234567"), kMoneyNoGrouping, "1234567.00"},
      {Money("-1234.5"), kMoneyCurrencySymbol, "-$1,234.50"},
      {Money("-123"), kMoneyCurrencySymbol | kMoneyNegativeInParentheses, "($123.00)"},
      {Qty("-15%"), kMoneyTrailingMinus | kMoneyNegativeInParentheses, "15.0%-"},
      {Money("0.05"), kMoneyNegate, "-0.05"},
      {Money("0"), kMoneyNegate, "0.00"},
      {Money("5"), kMoneyNegate | kMoneyNegativeAsZero | kMoneyBlankWhenZero, "0.00"},
      {Qty("-5"), kMoneyNegativeAsZero, "0"},
      {Money("-5"), kMoneyAbsolute, "5.00"},
      {Money("0"), kMoneyBlankWhenZero, ""},
      {Qty("-0.4"), kMoneyNoFraction, "0"},
      {Money("-0.09"), kMoneyOneDecimal | kMoneyNegativeInParentheses, "0.0"},
      {Money("-49"), kMoneyInThousands | kMoneyTrailingMinus, "0.0"},
      {Qty("-0.004"), kMoneyTime | kMoneyCurrencySymbol, "$0:00"},
      {Money(""), 0, ""},
      {BalType::Error(), kMoneyBlankWhenZero, "*overflow*"},
  });
}

TEST(MoneyText, ChoosesTheDecimals) {
  // Quantities drop trailing zeros and money keeps two decimals. Thousands show one decimal, so
  // 1249.99 is 1.24999 thousands and prints 1.2, but a percent is not divided: 7.25% is only
  // rounded to 7.3%. 16777215.5 without its fraction stays 16,777,215, because a quantity cannot
  // hold the next whole number.
  ExpectTexts({
      {Qty("3"), 0, "3"},
      {Qty("2.00050"), 0, "2.0005"},
      {Qty("3"), kMoneyAtLeastTwoDecimals, "3.00"},
      {Qty("3.125"), kMoneyAtLeastTwoDecimals, "3.125"},
      {Qty("7.5%"), kMoneyAtLeastTwoDecimals, "7.5%"},
      {Qty("2.5"), kMoneyNoFraction, "3"},
      {Money("999.50"), kMoneyNoFraction, "1,000"},
      {Qty("16777215.5"), kMoneyNoFraction, "16,777,215"},
      {Money("1.99"), kMoneyOneDecimal, "1.9"},
      {Qty("1.95"), kMoneyOneDecimal, "2"},
      {Qty("1.95"), kMoneyOneDecimal | kMoneyAtLeastTwoDecimals, "2.0"},
      {Money("1249.99"), kMoneyInThousands, "1.2"},
      {Money("999950"), kMoneyInThousands, "1,000.0"},
      {Qty("2000"), kMoneyInThousands, "2.0"},
      {Money("1500"), kMoneyInThousands | kMoneyNoFraction, "2"},
      {Qty("7.25%"), kMoneyInThousands, "7.3%"},
  });
}

// A percent is a quantity, which shows only the decimals that are not zeros; one whose fraction is 0 shows a
// single zero. With one decimal it is rounded to that first, and a fraction that rounds to 0 leaves no
// decimal at all. A currency's format writes the one decimal in every case.
TEST(MoneyText, APercentShowsAZeroDecimalOnlyWhenItHasNoFraction) {
  ExpectTexts({
      {Qty("12%"), 0, "12.0%"},
      {Qty("12.04%"), 0, "12.04%"},
      {Qty("12%"), kMoneyOneDecimal, "12.0%"},
      {Qty("12.04%"), kMoneyOneDecimal, "12%"},
      {Qty("12.25%"), kMoneyOneDecimal, "12.3%"},
      {Qty("12.96%"), kMoneyOneDecimal, "13%"},
      {Qty("0.04%"), kMoneyOneDecimal, "0%"},
      {Qty("-12.04%"), kMoneyOneDecimal | kMoneyTrailingMinus, "12%-"},
  });
  const CurrencyFormat euros = Euros();
  ExpectTexts({{Qty("12.04%"), kMoneyOneDecimal, "12,0%"},
               {Qty("12.04%"), 0, "12,04%"},
               {Qty("3"), kMoneyOneDecimal, "3,0"}},
              &euros);
}

// Amounts of both kinds, with the options that choose sign, symbol, grouping and decimals, against the rule
// worked out in whole units of the last place.
TEST(MoneyText, AgreesWithCountingInUnits) {
  const auto grouped = [](uint64_t whole, bool grouping) {
    std::string digits = std::to_string(whole);
    // Commas go in from the right, so an insertion does not move the places still to come: 1234567
    // becomes 1234,567 at 4 and then 1,234,567 at 1.
    for (int at = static_cast<int>(digits.size()) - 3; grouping && at > 0; at -= 3) digits.insert(at, ",");
    return digits;
  };
  // The magnitude in units of `places` decimals, shown with `shown` decimals of which at least `fewest`.
  const auto number = [&](uint64_t units, int places, int fewest, bool grouping) {
    uint64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    // The fraction is padded to its full width first, or 5 cents would read .5 instead of .05.
    // Zeros are then cut from its end down to the fewest allowed: 312500 units of five places give
    // 12500, then 125, and so 3.125.
    std::string fraction = fmt::format("{:0{}}", units % scale, places);
    while (static_cast<int>(fraction.size()) > fewest && fraction.back() == '0') fraction.pop_back();
    return grouped(units / scale, grouping) + (fraction.empty() ? "" : "." + fraction);
  };
  const MoneyOptions kChoices[] = {0,
                                   kMoneyNoFraction,
                                   kMoneyOneDecimal,
                                   kMoneyInThousands,
                                   kMoneyAtLeastTwoDecimals,
                                   kMoneyTrailingMinus | kMoneyCurrencySymbol,
                                   kMoneyNegativeInParentheses | kMoneyNoGrouping,
                                   kMoneyNegativeInParentheses | kMoneyCurrencySymbol | kMoneyInThousands,
                                   kMoneyOneDecimal | kMoneyAtLeastTwoDecimals | kMoneyTrailingMinus};
  // Separators, grouping and digits repeat the system's default layout, so that the same expected
  // text serves both ways of writing. Positions 0 and 1 put the symbol before the number, with any
  // minus in front of it.
  CurrencyFormat dollars;
  dollars.SetDecimalSeparator(".");
  dollars.SetGroupingSeparator(",");
  dollars.SetGroupingPosition("3");
  dollars.SetDecimalDigits(2);
  dollars.SetPositiveCurrencySymbolPosition(CurrencyFormat::PositiveCurrencySymbolPosition{0});
  dollars.SetNegativeCurrencySymbolPosition(CurrencyFormat::NegativeCurrencySymbolPosition{1});
  dollars.SetIsMultiCurrencyEnabled(true);
  std::mt19937_64 random(7);
  for (int i = 0; i < 30'000; ++i) {
    // The kind changes every round and the range every third, so each kind meets all three ranges
    // of amounts.
    const bool quantity = i % 2;
    const int places = quantity ? 5 : 2;
    // The largest amounts in units of the last place: 16,777,215.99999 for a quantity and
    // 4,294,967,295.99 for money.
    const uint64_t largest = quantity ? 1'677'721'599'999 : 429'496'729'599;
    // Small amounts, amounts ending in a half, and any amount.
    uint64_t units = random() % (i % 3 == 0 ? 100'000 : largest + 1);
    // Everything below 100,000 units is replaced by half of one whole: 1,234,567 cents become
    // 1,200,050, which is 12,000.50 and puts rounding on its exact middle.
    if (i % 3 == 1) units = units / 100'000 * 100'000 + (quantity ? 50'000 : 50);
    units = std::min(units, largest);
    // Zero gets no minus, because the text written below has to come back unchanged from Describe.
    const bool negative = random() % 2 && units != 0;
    const std::string written =
        fmt::format("{}{}", negative ? "-" : "", number(units, places, places, false));
    const BalType amount = quantity ? Support::Qty(written) : Support::Money(written);
    // Makes sure that the amount holds exactly the intended units, so that a later mismatch points
    // to the writer and not to the reading of the text.
    ASSERT_EQ(Support::Describe(amount), written);

    for (const MoneyOptions options : kChoices) {
      const bool grouping = !(options & kMoneyNoGrouping);
      // A tenth is 10,000 units of a quantity with five decimals but 10 cents of money; the scales
      // below are built from it.
      const uint64_t unitsPerTenth = quantity ? 10'000 : 10;
      std::string digits;
      if (options & kMoneyInThousands) {
        // Rounds to a tenth of a thousand. For 1249.99 in cents this is (124,999 + 5,000) / 10,000
        // = 12, which prints as 1.2.
        const uint64_t tenths = (units + 500 * unitsPerTenth) / (1000 * unitsPerTenth);
        digits = grouped(tenths / 10, grouping) + "." + std::to_string(tenths % 10);
      } else if (options & kMoneyNoFraction) {
        const uint64_t scale = unitsPerTenth * 10;
        // At 16,777,215 and a fraction, a quantity is cut, since rounding up would pass its
        // largest whole number. Money has no such exception: 4,294,967,295.99 becomes
        // 4,294,967,296.
        const bool atLimit = quantity && units / scale == largest / scale;
        digits = grouped((units + (atLimit ? 0 : scale / 2)) / scale, grouping);
      } else if (options & kMoneyOneDecimal) {
        // Money is cut to its first decimal, a quantity rounded to it.
        const uint64_t tenths = (units + (quantity ? unitsPerTenth / 2 : 0)) / unitsPerTenth;
        // For a quantity of 1.95 the rounded tenths are 20: with none required this prints 2, and
        // with kMoneyAtLeastTwoDecimals it prints 2.0. Money keeps its one decimal even when that
        // is 0.
        const int fewest = quantity ? ((options & kMoneyAtLeastTwoDecimals) ? 1 : 0) : 1;
        digits = number(tenths, 1, fewest, grouping);
      } else {
        const int fewest = quantity ? ((options & kMoneyAtLeastTwoDecimals) ? 2 : 0) : 2;
        digits = number(units, places, fewest, grouping);
      }
      // A number that rounds to zero has no sign: there is no minus zero.
      const bool showsSign = negative && digits.find_first_of("123456789") != std::string::npos;
      // The symbol is joined before the sign, so that a leading minus or the parentheses stand
      // outside it, as in -$5.00 and ($5.00).
      if (options & kMoneyCurrencySymbol) digits = "$" + digits;
      std::string expected = digits;
      if (showsSign && (options & kMoneyTrailingMinus)) {
        expected = digits + "-";
      } else if (showsSign && (options & kMoneyNegativeInParentheses)) {
        expected = "(" + digits + ")";
      } else if (showsSign) {
        expected = "-" + digits;
      }
      ASSERT_EQ(Text(amount, options), expected) << written << " " << std::hex << options;
      // A currency laid out as the system lays out money shows money alike, except that it rounds where
      // money is cut to one decimal.
      if (!quantity && !(options & kMoneyOneDecimal)) {
        ASSERT_EQ(Text(amount, options, &dollars), expected) << written << " " << std::hex << options;
      }
    }
  }
}

TEST(MoneyText, ShowsHoursAsTheUserPrefers) {
  // Hours are rounded to whole minutes: 1.999 hours is 119.94 minutes, so 120, shown as 2:00.
  // kMoneyTwoDigitHours pads the hours only together with kMoneyTime; without it 1.5 stays 1.5.
  ExpectTexts({{Qty("1.5"), kMoneyTime, "1:30"},
               {Money("-0.25"), kMoneyTime | kMoneyTwoDigitHours, "-00:15"},
               {Qty("1.999"), kMoneyTime, "2:00"},
               {Qty("1.5"), kMoneyTwoDigitHours, "1.5"},
               // Two digits of hours are the fewest, wherever the grouping leaves them.
               {Qty("1005.5"), kMoneyTime | kMoneyTwoDigitHours, "1,005:30"},
               {Qty("105.5"), kMoneyTime | kMoneyTwoDigitHours | kMoneyNoGrouping, "105:30"},
               {Qty("5"), kMoneyTime | kMoneyTwoDigitHours | kMoneyNoGrouping, "05:00"}});
  // Format 1 shows hours as a decimal with two places, so 1.995 becomes 2.00. kMoneyTimeInMinutes
  // overrides the preference for a single call.
  PrefGetPrefHandle()->SetTimeFormatA(1);
  ExpectTexts({{Qty("1.995"), kMoneyTime, "2.00"},
               {Money("1.99"), kMoneyTime, "1.99"},
               {Qty("1.5"), kMoneyTime | kMoneyTimeInMinutes, "1:30"}});
}

TEST(MoneyText, UsesTheSystemsSeparators) {
  // The assignment replaces the whole record, so a member not named here goes back to its default.
  VXGetSystemMetrics() = {
      .timeSeparator = 'h', .decimalSeparator = ',', .groupingSeparator = ' ', .currencySymbol = "kr"};
  ExpectTexts({{Money("1234.5"), kMoneyCurrencySymbol, "kr1 234,50"}, {Qty("1.5"), kMoneyTime, "1h30"}});

  char range[kMoneyRangeTextSize];
  EXPECT_STREQ(MoneyRange2Str(range, Money("1"), Money("2"), 0), "1,00 to 2,00");
}

TEST(MoneyText, IsWholeOrEmpty) {
  const CurrencyFormat euros = Euros();
  // The cast gives both entries of the list one pointer type; the null entry stands for the
  // system's layout.
  for (const CurrencyFormat* format : {&euros, static_cast<const CurrencyFormat*>(nullptr)}) {
    char text[] = "untouched";
    // The text -1.5% has five characters and needs six bytes with its terminator. Five bytes
    // therefore give an empty text, not a cut one, and with a size of 0 not even a terminator may
    // be written.
    EXPECT_STREQ(Money2StrWithCurrencyFormat_s(text, 0, Qty("-1.5%"), 0, format), "untouched");
    EXPECT_STREQ(Money2StrWithCurrencyFormat_s(text, 5, Qty("-1.5%"), 0, format), "");
    EXPECT_EQ(std::strlen(Money2StrWithCurrencyFormat_s(text, 6, Qty("-1.5%"), 0, format)), 5u);
  }
}

TEST(MoneyText, StaysInItsBufferForAnyStoredBytesAndOptions) {
  const CurrencyFormat euros = Euros();
  // Seven characters and a terminator make a long symbol, which leaves the rest of the text less
  // room in the buffer.
  std::strcpy(VXGetSystemMetrics().currencySymbol, "seven..");
  std::mt19937_64 random(2);
  for (int i = 0; i < 20'000; ++i) {
    const uint64_t bytes[] = {random() & ~uint64_t{0x34}, random()};
    // Copying raw bytes over the amount bypasses its constructors and the reading of text, so the
    // writer also meets stored values that no typed amount would give.
    BalType amount;
    std::memcpy(static_cast<void*>(&amount), bytes, sizeof amount);
    const auto options = static_cast<MoneyOptions>(random() & random());
    char text[kMoneyRangeTextSize];
    // A length below the buffer's size shows that the terminator lies inside it. The range writes
    // the amount twice, so it needs more room than a single text.
    ASSERT_LT(std::strlen(MoneyRange2Str(text, amount, amount, options)), kMoneyRangeTextSize);
    ASSERT_LT(Text(amount, options, &euros).size(), kCurrencyTextSize);
  }
}

// Money with no option but grouping is written by a shorter road. An option that changes nothing for money
// takes the long one, and both must leave the same bytes, also when the text does not fit.
TEST(MoneyText, PlainMoneyAgreesWithTheGeneralWriter) {
  // Both buffers are filled with # and compared over their full length. This also catches a
  // difference behind the terminator or past the given size, which comparing them as C strings
  // would miss.
  const auto expectSameBytes = [](const BalType& amount, size_t size) {
    for (const MoneyOptions grouping : {MoneyOptions{0}, kMoneyNoGrouping}) {
      char plain[kMoneyTextSize];
      char general[kMoneyTextSize];
      std::memset(plain, '#', sizeof plain);
      std::memset(general, '#', sizeof general);
      Money2Str_s(plain, size, amount, grouping);
      Money2Str_s(general, size, amount, grouping | kMoneyAtLeastTwoDecimals);
      ASSERT_EQ(std::string(plain, sizeof plain), std::string(general, sizeof general))
          << Support::Describe(amount) << " in " << size << " bytes";
    }
  };
  // The third set has no grouping character at all, and the last uses bytes above 0x7F, which are
  // negative where char is signed.
  const VXSystemMetrics kSeparators[] = {{},
                                         {.decimalSeparator = ',', .groupingSeparator = '.'},
                                         {.groupingSeparator = '\0'},
                                         {.decimalSeparator = '\xB7', .groupingSeparator = '\xA0'}};
  std::mt19937_64 random(3);
  for (const VXSystemMetrics& separators : kSeparators) {
    VXGetSystemMetrics() = separators;
    // Where a group of digits begins, and the longest money, in every room.
    for (const char* text : {"0", "-0.01", "9.99", "10", "-99", "100", "999.99", "-1000", "999999.99",
                             "1000000", "-999999999.99", "1000000000", "-4294967295.99"}) {
      // Sizes from 0 to the full buffer take in each point at which the text just fits or just
      // fails to fit.
      for (size_t size = 0; size <= kMoneyTextSize; ++size) expectSameBytes(Money(text), size);
    }
    for (int i = 0; i < 20'000; ++i) {
      // The flags of money, and magnitudes of every length, minus zero among them.
      const uint64_t bytes[] = {(random() & 0x3C) | (random() >> (random() % 64) << 8),
                                random() % 8 | (random() % 2) << 7};
      // The random right shift of 0 to 63 bits spreads the magnitudes over short and long numbers;
      // unshifted random words would nearly all be huge. The shift by 8 then keeps the lowest byte
      // free for the flags.
      BalType amount;
      std::memcpy(static_cast<void*>(&amount), bytes, sizeof amount);
      // The + 1 lets the full size of the buffer come up as well as 0.
      expectSameBytes(amount, random() % (kMoneyTextSize + 1));
    }
  }
}

// Plain money at the edges of its groups and of what it can hold, with each kind of separator, against a
// writer of integer cents.
TEST(MoneyText, PlainMoneyAtItsEdgesAgreesWithCountingInCents) {
  const auto written = [](int64_t count, char decimal, char grouping) {
    // The negation is done on the unsigned value, where it cannot overflow even for the lowest
    // int64_t.
    const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    char digits[24];
    // std::to_chars adds no terminator, so the end it returns is what bounds the digits below.
    const auto end = std::to_chars(digits, std::end(digits), magnitude / 100).ptr;
    std::string text = count < 0 ? "-" : "";
    for (const char* at = digits; at != end; ++at) {
      text += *at;
      // A separator follows a digit when a multiple of three digits remains after it. In 1234 the
      // 1 has end - at = 4, and 4 % 3 is 1, so 1,234 results; the last digit also has remainder 1
      // and is excluded by the second condition.
      if (grouping != '\0' && (end - at) % 3 == 1 && at + 1 != end) text += grouping;
    }
    return text + decimal + static_cast<char>('0' + magnitude % 100 / 10) +
           static_cast<char>('0' + magnitude % 10);
  };
  // Around the first cent, around each new group of digits, and the most that money holds either way.
  std::vector<int64_t> cents = {0, 1, -1, 429'496'729'599, -429'496'729'599};
  // The bounds are in cents: 100, 100,000, 100,000,000 and 100,000,000,000 are 1.00, 1,000.00,
  // 1,000,000.00 and 1,000,000,000.00. For the second one this adds 999.99, 1,000.00 and
  // -1,000.01.
  for (int64_t group = 100; group <= 100'000'000'000; group *= 1000) {
    cents.insert(cents.end(), {group - 1, group, -group - 1});
  }
  const VXSystemMetrics kSeparators[] = {{.decimalSeparator = '.', .groupingSeparator = ','},
                                         {.decimalSeparator = ',', .groupingSeparator = '.'},
                                         {.decimalSeparator = '.', .groupingSeparator = '\0'},
                                         {.decimalSeparator = '\xB7', .groupingSeparator = '\xA0'}};
  for (const VXSystemMetrics& separators : kSeparators) {
    VXGetSystemMetrics() = separators;
    for (const int64_t count : cents) {
      // The amount is written with a point and no grouping for Money, whatever separators the
      // system has at the time; only the expected text uses those.
      const BalType amount = Money(written(count, '.', '\0'));
      for (const MoneyOptions options : {MoneyOptions{0}, kMoneyNoGrouping}) {
        const char grouping = options & kMoneyNoGrouping ? '\0' : separators.groupingSeparator;
        char text[kMoneyTextSize];
        EXPECT_EQ(Money2Str_s(text, sizeof text, amount, options),
                  written(count, separators.decimalSeparator, grouping))
            << count;
      }
    }
  }
}

TEST(CurrencyText, FollowsTheFormatAndTheOptions) {
  CurrencyFormat euros = Euros();
  // With several currencies turned off in the preferences, the number is laid out as euros but the
  // symbol is still the system's $. Money taken as a quantity loses its spare zeros and also gets
  // the smaller limit, so 20000000 overflows. Hours ignore the format and keep the system's comma,
  // as in 1,234:30.
  ExpectTexts({{Money("-1234.5"), 0, "-1.234,50"},
               {Money("1234.5"), kMoneyCurrencySymbol | kMoneyNoGrouping, "1234,50$"},
               {Money("1.99"), kMoneyOneDecimal, "2,0"},
               {Money("1.5"), kMoneyNoFraction | kMoneyNegate, "-2"},
               {Money("1249.99"), kMoneyInThousands, "1,2"},
               {Money("2.5"), kMoneyAsQuantity, "2,5"},
               {Money("20000000"), kMoneyAsQuantity, "*overflow*"},
               {Qty("3"), 0, "3"},
               {Qty("3"), kMoneyAtLeastTwoDecimals, "3,00"},
               {Qty("3.125"), kMoneyAtLeastTwoDecimals, "3,125"},
               {Qty("3.125"), kMoneyAtLeastTwoDecimals | kMoneySkipTrimming, "3,13"},
               {Qty("3"), kMoneyKeepTrailingZeros, "3,00000"},
               {Qty("15%"), kMoneyAtLeastTwoDecimals, "15,0%"},
               {Money("0"), kMoneyBlankWhenZero, ""},
               {Qty("1234.5"), kMoneyTime, "1,234:30"}},
              &euros);

  // From here the format's own symbol is used in place of the system's. A trailing minus or
  // parentheses still take the place of the leading minus of negative position 5.
  PrefGetPrefHandle()->SetMultiCurrency(true);
  ExpectTexts({{Money("-1"), kMoneyCurrencySymbol, "-1,00EUR"},
               {Money("-1"), kMoneyCurrencySymbol | kMoneyTrailingMinus, "1,00EUR-"},
               {Money("-1"), kMoneyCurrencySymbol | kMoneyNegativeInParentheses, "(1,00EUR)"}},
              &euros);

  euros.SetDecimalSeparator("");
  EXPECT_EQ(Text(Money("1234.5"), 0, &euros), "1.235");
  // With negative position 16 a negative amount gives an empty text, even when a trailing minus is
  // asked for.
  euros.SetNegativeCurrencySymbolPosition(CurrencyFormat::NegativeCurrencySymbolPosition{16});
  EXPECT_EQ(Text(Qty("-1%"), kMoneyTrailingMinus, &euros), "");
  // Once the format itself is turned off it is passed over, and the system's layout comes back in
  // full.
  euros.SetIsMultiCurrencyEnabled(false);
  EXPECT_EQ(Text(Money("1234.5"), 0, &euros), "1,234.50");
}

TEST(CurrencyFormat, ACopyOwnsTheTextsOfItsRecord) {
  // The source lives on the heap so that it can be destroyed while its copy is still in use.
  auto source = std::make_unique<CurrencyFormat>(Euros());
  EXPECT_EQ(source->GetCurrencySymbol(), "EUR");
  const char* sourceSymbol = source->GetCurrencyFormatA().lpCurrencySymbol;
  CurrencyFormat copy = *source;
  EXPECT_NE(copy.GetCurrencyFormatA().lpCurrencySymbol, sourceSymbol);
  // If the copy's record still pointed into the source, the next line would read freed memory.
  source.reset();
  EXPECT_STREQ(copy.GetCurrencyFormatA().lpCurrencySymbol, "EUR");

  // The temporary string ends with this statement, so the format has to copy the symbol and not
  // keep the pointer from the record.
  copy.SetCurrencyFormat({4, 0, 2, ".", "'", 0, 0, std::string("francs").c_str()});
  EXPECT_STREQ(copy.GetCurrencyFormatA().lpCurrencySymbol, "francs");
  // Changing a digit count makes the stored record out of date, and this is checked before the
  // getter is called again. The getter then delivers a rebuilt record: its grouping is 3, from the
  // position set in Euros, and no longer the 2 of the record passed above.
  copy.SetDecimalDigits(3);
  EXPECT_FALSE(copy.GetIsFormatDataIsCurrent());
  EXPECT_EQ(copy.GetCurrencyFormatA().NumDigits, 3u);
  EXPECT_EQ(copy.GetCurrencyFormatA().Grouping, 3u);
}

}  // namespace
