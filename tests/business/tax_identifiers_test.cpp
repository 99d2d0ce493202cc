#include "vxtools/business/tax_identifiers.h"

#include <gmock/gmock.h>

#include "support/recorders.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Field {
  explicit Field(const char* typed) { Util::CopyText(text, typed); }
  char text[kIDTextSize];
};

// The text after Format, marked '!' when it does not verify and '?' when it was not laid out.
template <class Id>
std::string Outcome(const char* typed) {
  Field field(typed);
  Id id(field.text);
  const std::string verified = id.Verify(/*quiet=*/true) ? "" : "!";
  const std::string formatted = id.Format() ? "" : "?";
  return verified + formatted + field.text;
}

TEST(TaxIdentifiersTest, VerifiesAndLaysOutAmericanNumbers) {
  const struct {
    const char *typed, *employer, *person, *either;
  } cases[] = {
      {"123456789", "12-3456789", "123-45-6789", "12-3456789"},
      {"123-45-6789", "!12-3456789", "123-45-6789", "123-45-6789"},
      {"12-3456789  ", "12-3456789", "123-45-6789", "12-3456789"},
      {"1234567890", "!12-3456789", "!123-45-6789", "!?1234567890"},
      {"12345678", "!?12345678", "!?12345678", "!?12345678"},
      {"APPLIED", "Applied For", "000-00-0000", "000-00-0000"},
      {"", "?", "?", "?"},
  };
  for (const auto& [typed, employer, person, either] : cases) {
    EXPECT_EQ(Outcome<FederalIDType>(typed), employer);
    EXPECT_EQ(Outcome<SSNType>(typed), person);
    EXPECT_EQ(Outcome<FederalIDOrSSNType>(typed), either);
  }
  EXPECT_EQ(Outcome<OFXUserIDType>("Ann Lee-2"), "Ann Lee-2");
  EXPECT_EQ(Outcome<OFXUserIDType>("user_1"), "!user_1");
}

TEST(TaxIdentifiersTest, EachRegionHasItsRuleAndItsWarning) {
  const struct {
    int16_t region;
    const char *good, *bad;
  } cases[] = {
      {0, "123-45-6789", "12345"},
      {2, "046 454 286", "046454287"},
      {3, "Gb 123 456 789", "GC123456789"},
      {4, "", "1"},
      {5, "123456789", "12345678"},
      {6, "12345678", "123456789"},
      {7, "12345678", "1234567A"},
      {8, "a1123456789", "1o123456789"},
      {9, "123456789", "1234567890"},
      {10, "123456789", "12345678X"},
      {11, "1A23456T", "12345678"},
      {12, "12345678901", "1234567890"},
      {13, "12345678", "1234567"},
      {14, "123456789b10", "123456789B00"},
      {15, "123456789", "1"},
      {15, "", "  "},
      {16, "1A3456789", "123456789"},
      {17, "123456789012", "12345678901"},
  };
  for (const auto& [region, good, bad] : cases) {
    Support::MessageBoxRecorder screen;
    EXPECT_TRUE(BusinessNumberType(Field(good).text).Verify(region, false)) << region;
    EXPECT_FALSE(BusinessNumberType(Field(bad).text).Verify(region, true)) << region;
    EXPECT_FALSE(BusinessNumberType(Field(bad).text).Verify(region, false));
    EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("tax registration number")));
  }
  for (const int16_t anythingGoes : {-1, 1, 18})
    EXPECT_EQ(BusinessNumberType(Field("?").text).BizLogicVerify(anythingGoes), S_OK);
}

TEST(TaxIdentifiersTest, OnlyAWholeBritishNumberGetsDashes) {
  Field whole("Gb 123 456 789"), cut("gb 12");
  EXPECT_TRUE(BusinessNumberType(whole.text).Format(3));
  EXPECT_STREQ(whole.text, "GB-12-345-6789");
  EXPECT_FALSE(BusinessNumberType(cut.text).Format(3));
  EXPECT_STREQ(cut.text, "GB12");
}

TEST(TaxIdentifiersTest, AFieldForEitherNumberWarnsOnlyOfTheEmployers) {
  Support::MessageBoxRecorder screen;
  Field field("12345678");
  SSNType(field.text).Verify(false);
  FederalIDOrSSNType(field.text).Verify(false);
  EXPECT_THAT(screen.Texts(), ElementsAre(HasSubstr("social security"), HasSubstr("employer")));
}

}  // namespace
