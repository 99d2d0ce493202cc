#include "vxtools/core/placeholders.h"

#include <gtest/gtest.h>

#include "support/recorders.h"

namespace {

TEST(Placeholders, TheTwoSetsOfRules) {
  const struct {
    const char *text, *byParamString, *bySubstitution;
  } cases[] = {
      {"", "", ""},           {"%3 of %1, %1", "c of a%3, a%3", "c of a%3, a%3"},
      {"[%2]", "[]", "[%2]"}, {"100%%", "100%", "100%%"},
      {"%%3", "%3", "%c"},    {"%0x %y 5%", "x y 5", "%0x %y 5%"},
      {"%31", "c1", "c1"},
  };
  Support::EventRecorder log;
  for (const auto& [text, byParamString, bySubstitution] : cases) {
    char buffer[32];
    EXPECT_STREQ(ParamString(buffer, text, "a%3", nullptr, "c"), byParamString);
    EXPECT_STREQ(ParamString(text, {"a%3", nullptr, "c"}).c_str(), byParamString);
    EXPECT_STREQ(Util::Block<char>(ParamStringAlloc(text, "a%3", nullptr, "c")).get(), byParamString);

    Util::TString out = text;
    SubstituteMessageArgs(&out, out, "a%3", nullptr, "c");
    EXPECT_STREQ(out.c_str(), bySubstitution);
  }
  EXPECT_EQ(ParamString("%9|%1", {"a"}), "|a");
}

TEST(Placeholders, SizesAreGenerousAndFaultyPlaceholdersAreLogged) {
  Support::EventRecorder log;
  const char* args[] = {"abc", nullptr};
  EXPECT_EQ(ParamStringCalcNumChars("", args), 20);
  EXPECT_EQ(ParamStringCalcNumChars("%1%1", args), 30);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(ParamStringCalcNumChars("%0%2", args), 24);
  EXPECT_TRUE(log.HasFailedCheck("paramNo > 0") && log.HasFailedCheck("argStrs[paramNo - 1]"));
}

TEST(Placeholders, RunningOutOfMemoryEndsTheApplication) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  Support::FailingAllocations failing;
  EXPECT_NE(Support::ExitCodeOf([] { ParamStringAlloc("text"); }), Support::kDidNotExit);
  EXPECT_TRUE(log.HasFailedCheck("hString"));
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);
}

}  // namespace
