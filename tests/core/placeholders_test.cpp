/*
 * Expands numbered placeholders by two sets of rules, that of the ParamString family and that of
 * SubstituteMessageArgs, and compares the results. Fixed cases come first, then generated texts
 * are checked against two small reference expanders written out in the test. The rest covers the
 * size estimate, the logging of faulty placeholders and the exit when memory runs out.
 */
#include "vxtools/core/placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recorders.h"
#include "vxtools/core/memory_guards.h"

namespace {

TEST(Placeholders, TheTwoSetsOfRules) {
  const struct {
    // ParamString turns a missing argument into nothing, "%%" into "%", and drops "%0" and a
    // trailing "%". Substitution leaves all of these as they stand, so in "%%3" the second sign
    // still starts a placeholder and the result is "%c". Neither scans an inserted "a%3" again,
    // and a number is one digit long: "%31" is argument 3 and then a 1.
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
    // The text is its own destination here, so the source must not be lost while the result is
    // written.
    SubstituteMessageArgs(&out, out, "a%3", nullptr, "c");
    EXPECT_STREQ(out.c_str(), bySubstitution);
  }
  // A number beyond the list counts as a missing argument and does not read past its end.
  EXPECT_EQ(ParamString("%9|%1", {"a"}), "|a");
}

// Every text of up to five characters from a small alphabet, expanded by both sets of rules as they read,
// with an argument that is missing and one that looks like a placeholder itself.
TEST(Placeholders, EveryShortTextFollowsTheRules) {
  const char* const args[9] = {"A", nullptr, "%1C"};
  const auto byParamString = [&](std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '%') {
        out += text[i];
      } else if (i + 1 < text.size()) {
        // Whatever follows the sign is used up with it, so the second sign of "%%" cannot start a
        // placeholder.
        const char next = text[++i];
        if (next >= '1' && next <= '9') {
          out += args[next - '1'] ? args[next - '1'] : "";
        } else if (next != '0') {
          out += next;
        }
      }
    }
    return out;
  };
  const auto bySubstitution = [&](std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      // The next character is skipped only after a replacement. Otherwise just the sign is copied,
      // and the next character gets its own turn.
      if (text[i] == '%' && next >= '1' && next <= '9' && args[next - '1']) {
        out += args[next - '1'];
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  };

  Support::EventRecorder log;
  // Digit 1 has a plain argument, 3 has one that looks like a placeholder, 9 has none, and 0 is no
  // valid number.
  constexpr std::string_view kAlphabet = "%1390a";
  std::vector<std::string> texts = {""};
  for (size_t from = 0; texts.back().size() < 5; ++from) {
    for (const char c : kAlphabet) texts.push_back(texts[from] + c);
  }
  for (const std::string& text : texts) {
    char buffer[64];
    EXPECT_EQ(ParamStringArray(buffer, text.c_str(), args), byParamString(text)) << text;
    EXPECT_EQ(ParamString(buffer, text.c_str(), "A", nullptr, "%1C", nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr),
              byParamString(text))
        << text;
    // Strictly greater, because the terminating NUL needs room as well.
    EXPECT_GT(ParamStringCalcNumChars(text.c_str(), args), static_cast<int>(byParamString(text).size()));

    Util::TString out;
    SubstituteMessageArgs(&out, text.c_str(), "A", nullptr, "%1C");
    EXPECT_EQ(out.View(), bySubstitution(text)) << text;
  }
}

TEST(Placeholders, SizesAreGenerousAndFaultyPlaceholdersAreLogged) {
  Support::EventRecorder log;
  const char* args[] = {"abc", nullptr};
  EXPECT_EQ(ParamStringCalcNumChars("", args), 20);
  // The estimate is the text, plus its arguments, plus 20: 4 + 3 + 3 + 20 = 30. The placeholders
  // themselves are not subtracted.
  EXPECT_EQ(ParamStringCalcNumChars("%1%1", args), 30);
  EXPECT_TRUE(log.events.empty());
  // Both placeholders are faulty and add nothing, so 4 + 20 is left.
  EXPECT_EQ(ParamStringCalcNumChars("%0%2", args), 24);
  EXPECT_TRUE(log.HasFailedCheck("paramNo > 0") && log.HasFailedCheck("argStrs[paramNo - 1]"));
}

TEST(Placeholders, RunningOutOfMemoryEndsTheApplication) {
  Support::EventRecorder log;
  Support::MessageBoxRecorder screen;
  Support::FailingAllocations failing;
  EXPECT_NE(Support::ExitCodeOf([] { ParamStringAlloc("text"); }), Support::kDidNotExit);
  EXPECT_TRUE(log.HasFailedCheck("hString"));
  // An assertion, because the next line reads the first box.
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);
}

// Its list of arguments is a container: when that finds no memory, the end is the same, and nothing is
// thrown.
TEST(Placeholders, RunningOutOfMemoryForTheArgumentsEndsTheApplicationToo) {
  GMemInitMod();
  Support::MessageBoxRecorder screen;
  EXPECT_NE(Support::ExitCodeOf([] {
              // Created inside the callback, so that whatever ExitCodeOf does before calling it
              // still finds memory.
              const Support::FailingAllocations failing(0, 1, Support::FailingAllocations::kEveryAllocation);
              ParamStringAlloc("%1 and %2", "this", "that");
            }),
            Support::kDidNotExit);
  ASSERT_EQ(screen.boxes.size(), 1u);
  EXPECT_NE(screen.boxes[0].text.find("out of memory"), std::string::npos);
}

}  // namespace
