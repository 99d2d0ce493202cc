/*
 * Checks that string copies share one buffer until a change, and that search, comparison and
 * formatting keep to their edges.
 */
#include "vxbasekit/tstring.h"

#include <gtest/gtest.h>

namespace {

using Util::TString;

TEST(TStringTest, CopiesShareUntilOneChanges) {
  const TString original = "ledger";
  TString copy = original;
  EXPECT_EQ(copy.c_str(), original.c_str());
  copy += copy;
  // The new text comes from the string being changed: "ledgerledger" loses its "l" and gains "ed"
  // in front, so the source must outlast the edit.
  copy.Replace(0, 1, copy.View().substr(1, 2));
  EXPECT_EQ(copy, "ededgerledger");
  EXPECT_EQ(original, std::string("ledger"));
  EXPECT_LT(copy, original);
}

TEST(TStringTest, SearchesAndComparesWithAndWithoutCase) {
  EXPECT_EQ(Util::CompareStrings("a", "Z", Util::kIgnoreCase), -1);
  EXPECT_EQ(Util::CompareStrings("a", "Z", Util::kMatchCase), 1);
  // Starting at 1 skips the match at 0.
  EXPECT_EQ(Util::FindString("Tax and TAX", "tax", 1, Util::kIgnoreCase), 8u);
  EXPECT_EQ(Util::FindString("Tax", "tax"), Util::kNotFound);
  EXPECT_EQ(Util::FindString("Tax", "x", 9, Util::kIgnoreCase), Util::kNotFound);
}

TEST(TStringTest, FormatsAnyLength) {
  for (const int length : {0, 255, 256, 5000})
    EXPECT_EQ(Util::Format("%*s", length, ""), std::string(length, ' '));
}

}  // namespace
