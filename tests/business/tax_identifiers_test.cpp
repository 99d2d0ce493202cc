#include "vxtools/business/tax_identifiers.h"

#include <gmock/gmock.h>

#include "support/recorders.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"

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
      {"applied for", "Applied For", "000-00-0000", "000-00-0000"},
      {"Applied For Now", "!?Applied For Now", "!?Applied For Now", "!?Applied For Now"},
      {" Applied", "!? Applied", "!? Applied", "!? Applied"},
      {"12 - 3456789", "!12-3456789", "123-45-6789", "123-45-6789"},
      {"1-2-3-4-5-6-7-8-9", "!12-3456789", "123-45-6789", "123-45-6789"},
      {"x123456789", "12-3456789", "123-45-6789", "12-3456789"},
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

TEST(TaxIdentifiersTest, EveryRegionsRuleCharacterByCharacter) {
  // The warning is the host's entry for the region, about a "tax registration number"; 0 when valid.
  const struct {
    int16_t region;
    const char *typed, *checked;
    uint16_t warning;
  } cases[] = {
      {0, "12-3456789", "12-3456789", 0},
      {0, "123 45 6789", "123456789", 0},
      {0, "Applied", "Applied", 0},
      {0, "Applied For", "AppliedFor", 1935},
      {0, "1234567890", "1234567890", 1935},
      {1, "? anything", "?anything", 0},
      // Digits at odd places count as they are, and at even places doubled, less 9 above 9.
      {2, "123456782", "123456782", 0},
      {2, "350000006", "350000006", 0},
      {2, "090000001", "090000001", 0},
      {2, "999999998", "999999998", 0},
      {2, "123456789", "123456789", 1934},
      {2, "350000007", "350000007", 1934},
      {2, "0464542860", "0464542860", 1934},
      {2, "04645428", "04645428", 1934},
      {3, "gB123456789", "gB123456789", 0},
      {3, "BG123456789", "BG123456789", 1926},
      {3, "GB12345678", "GB12345678", 1926},
      {3, "GB1234567890", "GB1234567890", 1926},
      {3, "GB12345678X", "GB12345678X", 1926},
      {4, "0", "0", 1921},
      {5, "12345678\xB9", "12345678\xB9", 1922},
      {6, "1234567", "1234567", 1924},
      {7, "1234 5678", "12345678", 0},
      {8, "ZZ123456789", "ZZ123456789", 0},
      {8, "19123456789", "19123456789", 0},
      {8, "OA123456789", "OA123456789", 1925},
      {8, "Ai123456789", "Ai123456789", 1925},
      {8, "A-123456789", "A-123456789", 1925},
      {8, "AB1234567890", "AB1234567890", 1925},
      {9, "12345678", "12345678", 1929},
      {10, "1234567890", "1234567890", 1930},
      {11, "1234567a", "1234567a", 0},
      {11, "1Z34567B", "1Z34567B", 0},
      {11, "A234567B", "A234567B", 1927},
      {11, "12A4567B", "12A4567B", 1927},
      {11, "1234567AB", "1234567AB", 1927},
      {12, "123456789012", "123456789012", 1920},
      {13, "1234567A", "1234567A", 1923},
      {14, "123456789B01", "123456789B01", 0},
      {14, "123456789C01", "123456789C01", 1928},
      {14, "123456789B0A", "123456789B0A", 1928},
      {14, "123456789B0", "123456789B0", 1928},
      {15, "12345678A", "12345678A", 1931},
      {16, "12345678Z", "12345678Z", 0},
      {16, "1A345678z", "1A345678z", 0},
      {16, "A23456789", "A23456789", 1932},
      {16, "12A456789", "12A456789", 1932},
      {16,
       "1\xC9"
       "3456789",
       "1\xC9"
       "3456789",
       1932},
      {16, "1A34567890", "1A34567890", 1932},
      {17, "1234567890123", "1234567890123", 1933},
  };
  for (const auto& [region, typed, checked, warning] : cases) {
    SCOPED_TRACE(typed);
    Support::MessageBoxRecorder screen;
    Field field(typed);
    EXPECT_EQ(BusinessNumberType(field.text).Verify(region, false), warning == 0) << region;
    EXPECT_STREQ(field.text, checked);
    if (warning == 0) {
      EXPECT_THAT(screen.Texts(), testing::IsEmpty());
    } else {
      std::string text = GetVXWinString(kWarningMessageList, warning).c_str();
      text.replace(text.find("%1"), 2, "tax registration number");
      EXPECT_THAT(screen.Texts(), ElementsAre(text)) << region;
    }
  }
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
