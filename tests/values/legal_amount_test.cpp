/*
 * Runs typed amounts through LegalAmount and checks both the result code and the text it leaves
 * behind. Tidy gives each text a buffer of its own and ExpectCases compares a table row by row.
 * The separators and the automatic decimal point come from shared settings, which a test sets
 * before its cases. Further tests cover warnings, failures and random input, and one covers
 * lpow10.
 */
#include "vxtools/values/legal_amount.h"

#include <gmock/gmock.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/amounts.h"
#include "support/recorders.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/imports/runframe.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Case {
  std::string typed;
  uint32_t options;
  std::string tidied;
  HRESULT result = S_OK;
};

// In a buffer with exactly the room that the header asks for.
HRESULT Tidy(std::string& text, uint32_t options) {
  std::vector<char> buffer(text.size() + kLegalAmountSpareRoom);
  const HRESULT result = LegalAmount(std::strcpy(buffer.data(), text.c_str()), options, false);
  // The text is taken back after a refusal too, so a case can show that 1..2 stays as typed while
  // 400 nines come back as 29.
  text = buffer.data();
  return result;
}

void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::string text = c.typed;
    EXPECT_EQ(Tidy(text, c.options), c.result) << c.typed;
    EXPECT_EQ(text, c.tidied);
  }
}

TEST(LegalAmount, TidiesOrRefuses) {
  // Limits differ by kind: 4294967296 is too much for money, while 16777216 passes as a rate but
  // not as a quantity or a percent. As a time, "8 - 5" is the span from 8 to 5 on the clock, 9
  // hours.
  ExpectCases({
      {" , ", 0, ""},
      {"1,234.5 -", 0, "-1234.5"},
      {"5%", 0, "5%", kAmountMustNotBePercent},
      {"5.125-%", kAmountMayBePercent, "-5.125%"},
      {"%", kAmountMayBePercent, "0%"},
      {"5", kAmountIsPercent, "5%"},
      {"1..2", 0, "1..2", kAmountHasTwoDecimalPoints},
      {"1.234", 0, "1.234", kAmountHasOverTwoDecimals},
      {"1.23456", kAmountIsRate, "1.23456"},
      {"1.234567", kAmountIsQuantity, "1.234567", kAmountHasOverFiveDecimals},
      {"12-3", 0, "12-3", kAmountHasMisplacedSign},
      {"1e3", 0, "1e3", kAmountHasBadCharacter},
      {"-4294967295.99", 0, "-4294967295.99"},
      {"-4294967296", 0, "-4294967296", kAmountIsTooLarge},
      {"16777216", kAmountIsRate, "16777216"},
      {"16777216", kAmountIsQuantity, "16777216", kAmountIsTooLarge},
      {"16777216", kAmountIsPercent, "16777216%", kAmountIsTooLarge},
      {std::string(400, '9'), 0, std::string(29, '9'), kAmountIsTooLarge},
      {"8 - 5", kAmountIsTime, "9:00"},
      {"1:x", kAmountIsTime, "1:x", kAmountIsNoTime},
  });
}

TEST(LegalAmount, PlacesTheDecimalPointWhenPreferred) {
  PrefGetPrefHandle()->SetAutoDecimal(true);
  // The last two digits become decimals, with zeros put in where digits are lacking. A typed
  // point, a percent sign or a time prevents this, and a quantity needs an option of its own.
  ExpectCases({{"1234", 0, "12.34"},
               {"5", 0, ".05"},
               {"-", 0, ".00"},
               {"-5", 0, "-.05"},
               {"5-", 0, "-.05"},
               {"1234-", 0, "-12.34"},
               {"12.", 0, "12."},
               {"1234", kAmountNoAutoDecimal, "1234"},
               {"12%", kAmountMayBePercent, "12%"},
               {"1234", kAmountIsQuantity, "1234"},
               {"1234", kAmountIsQuantity | kAmountAutoDecimalInQuantity, "12.34"},
               {"12", kAmountIsTime, "12:00"}});
}

TEST(LegalAmount, ReadsTheSystemsSeparators) {
  VXGetSystemMetrics().decimalSeparator = ',';
  VXGetSystemMetrics().groupingSeparator = '.';
  ExpectCases({{"1.234,56", 0, "1234,56"}, {"4294967295,99", 0, "4294967295,99"}});
  // Reading stops at the second comma. Forms that strtod would take, such as inf and 0x10, give 0.
  EXPECT_EQ(LocaleStringToDouble(" -1,5,7"), -1.5);
  for (const char* text : {",", "", "inf", "0x10"}) EXPECT_EQ(LocaleStringToDouble(text), 0.0) << text;
}

TEST(LegalAmount, WarnsOnlyWhenAsked) {
  const Support::MessageBoxRecorder shown;
  // Each text is passed twice but only five messages are expected: the silent call shows none, and
  // 12 is accepted.
  for (const char* text : {"1..2", "1.234", "1-2", "5%", "5000000000", "12"}) {
    EXPECT_EQ(LegalAmount(text, 0, false), LegalAmount(text, 0, true));
  }
  EXPECT_THAT(shown.Texts(),
              ElementsAre(HasSubstr("one decimal point"), HasSubstr("two digits"), HasSubstr("sign"),
                          HasSubstr("percentage"), HasSubstr("is 4,294,967,295.99.")));
}

TEST(LegalAmount, FailsWithoutATextOrMemory) {
  EXPECT_EQ(LegalAmount(static_cast<char*>(nullptr), 0, false), E_FAIL);
  EXPECT_EQ(LegalAmount(static_cast<const char*>(nullptr), 0, false), E_FAIL);
  // Allocations fail from here to the end of the scope, so the null cases come first.
  const Support::FailingAllocations noMemory;
  EXPECT_EQ(LegalAmount("1", 0, false), E_OUTOFMEMORY);
}

TEST(LegalAmount, AcceptsNothingThatChangesWhenItIsRead) {
  constexpr std::string_view kAlphabet = "0123456789..--+%:, e\xFF";
  std::mt19937 random(3);
  for (int i = 0; i < 50'000; ++i) {
    std::string text(random() % 9, ' ');
    for (char& c : text) c = kAlphabet[random() % kAlphabet.size()];
    PrefGetPrefHandle()->SetAutoDecimal(i % 2);
    // Joining two random numbers with & leaves each bit set about one time in four, so fewer
    // options meet at once. Only a round without options is compared, since the text is then read
    // as money.
    const uint32_t options = i % 3 ? random() & random() : 0;
    if (Tidy(text, options) == S_OK && options == 0) {
      ASSERT_EQ(Bal2Double(Support::Money(text)), LocaleStringToDouble(text.c_str())) << text;
    }
  }
}

TEST(lpow10, AnswersOneBeyondItsRange) {
  // The recorder must exist before lpow10(10) runs, or the failed check would not be in its log.
  const Support::EventRecorder log;
  EXPECT_THAT((std::vector{lpow10(-1), lpow10(0), lpow10(9), lpow10(10)}),
              ElementsAre(0, 1, 1'000'000'000, 1));
  EXPECT_TRUE(log.HasFailedCheck("n < 10"));
}

}  // namespace
