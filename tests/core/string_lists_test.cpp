/*
 * Loads strings, formatted texts and raw resources from two modules and checks that the various
 * loading functions agree where they should. The fixture gives the host module and another one the
 * same three lists, so a difference in the results comes from the module and not from the data.
 * Output variables start out with old contents, which shows that a failed load empties them.
 */
#include "vxtools/core/string_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recorders.h"
#include "vxbasekit/resources.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/raw_resources.h"
#include "vxtools/core/res_string.h"
#include "vxtools/core/string_ids.h"

namespace {

using namespace std::string_literals;

// The type number travels as a pointer value and must not be dereferenced.
const char* const kStringList = MAKEINTRESOURCEA(Util::kStringListType);

class StringLists : public testing::Test {
 protected:
  StringLists() {
    for (HINSTANCE module : {host, other}) {
      Util::AddStringList(module, kWarningMessageList, {{1, module == host ? "first" : "other"}});
      // Entry 1 is "hidden" because the first list has an entry 1 of its own. Entry 5 exists just
      // here, so finding it proves that the search went on.
      Util::AddStringList(module, kMoreWarningsList, {{1, "hidden"}, {5, "overflow"}});
      Util::AddStringList(module, 2002, {{1, "third"}});
    }
  }

  const HINSTANCE host = GetVXWinInstance();
  const HINSTANCE other = Platform::CreateModule("other");
  Support::EventRecorder log;
};

TEST_F(StringLists, OnlyTheMainModulesWarningsRunOnInTheNextList) {
  const struct {
    HINSTANCE module;
    int16_t list;
    uint16_t entry;
    std::string text;
  } cases[] = {{host, kWarningMessageList, 1, "first"},
               {other, kWarningMessageList, 1, "other"},
               {host, kWarningMessageList, 5, "overflow"},
               {other, kWarningMessageList, 5, ""},
               {host, 2002, 5, ""},
               {host, 2002, 1, "third"},
               {host, kWarningMessageList, 6, ""},
               {host, kWarningMessageList, 0xFFFF, ""},
               {host, 9, 1, ""},
               {nullptr, kWarningMessageList, 1, ""}};
  for (const auto& [module, list, entry, text] : cases) {
    SCOPED_TRACE(testing::Message() << list << "/" << entry);
    Util::TString growing = "old";
    // Success and text go together in these cases: an entry that is not found is a failure and
    // leaves an empty string, not the old one.
    EXPECT_EQ(GetIndResStringC(growing, module, list, entry, kStringList).Succeeded(), !text.empty());
    EXPECT_EQ(growing.View(), text);

    char characters[16] = "old";
    GetIndStringC(characters, module, list, entry);
    EXPECT_EQ(characters, text);

    CResString loaded = "old";
    EXPECT_EQ(loaded.VXLoadString(module, list, entry), !text.empty());
    EXPECT_EQ(loaded.View(), text);
  }
}

TEST_F(StringLists, TheFormsDifferInWhatTheyMakeOfTheNextList) {
  EXPECT_EQ(GetVXWinString(kWarningMessageList, 5), "overflow");
  // The length function does not go on to the next list, so it reports 0 for an entry that
  // GetVXWinString can load.
  EXPECT_EQ(GetIndStringLengthC(host, kWarningMessageList, 5), 0);
  EXPECT_EQ(GetIndStringLengthC(host, kWarningMessageList, 1), 5);
  EXPECT_TRUE(GetRFmtStr(host, kWarningMessageList, 5).IsEmpty());
  EXPECT_TRUE(log.events.empty());

  char text[16];
  GetVXWinString(text, kWarningMessageList, 5);
  EXPECT_STREQ(text, "overflow");
  // The form that fills a caller's array finds the same text but logs an event, which the form
  // returning a string did not.
  EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(StringLists, AMaximumIsNeverExceeded) {
  // The maximum includes the NUL: 4 leaves three characters. A NUL is written even for 0, so the
  // buffer needs at least one byte in any case.
  for (const auto& [max, bytes] : {std::pair{4, "ove\0#"s}, {1, "\0####"s}, {0, "\0####"s}}) {
    std::string buffer = "#####";
    GetIndStringC(buffer.data(), host, kWarningMessageList, 5, max);
    EXPECT_EQ(buffer, bytes);
  }
}

TEST_F(StringLists, PkidListsAreSeparateAndOtherTypesAreRefused) {
  // The same module and number already hold "other" as an ordinary string list. The resource type
  // keeps the two apart.
  Util::AddStringList(other, kWarningMessageList, {{1, "pkid"}}, Util::kPkidListType);
  char text[16];
  GetIndPkidStringC(text, other, kWarningMessageList, 1);
  EXPECT_STREQ(text, "pkid");

  Util::TString out = "old";
  // The refused type still empties the output.
  EXPECT_EQ(GetIndResStringC(out, host, kWarningMessageList, 1, MAKEINTRESOURCEA(6)).GetCode(), -3);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_TRUE(log.Has("Error: Invalid argument, resource type [6]"));
}

TEST_F(StringLists, ResStringsKnowTheEditionsTokens) {
  Util::AddStringList(other, 1, {{1, "%SKU_NAME%%SKU_VERSION% %OTHER% %SKU_NAME% at %1"}});
  CResString text;
  ASSERT_TRUE(text.VXLoadString(other, 1, 1));
  // The two edition tokens are replaced even when they touch. An unknown token and the numbered
  // placeholder stay, the latter for VXFormat to fill.
  EXPECT_STREQ(text, "Sorrelmark2019 %OTHER% Sorrelmark at %1");
}

TEST(ResString, FormatsInAChain) {
  // Takes the text by value, formats that copy and returns it.
  const auto formatted = [](CResString text, auto... args) { return text.VXFormat(args...), text; };
  EXPECT_STREQ(formatted("%4%3%2%1%1", "a", "b", "c", "d"), "dcbaa");
  // Arguments are filled in one after another, and a null one ends the chain, so %3 stays although
  // "z" was given. A number that does not occur can end it too: without %2 in the text, %3 is not
  // reached.
  EXPECT_STREQ(formatted("%1 %2 %3", "x", nullptr, "z"), "x %2 %3");
  EXPECT_STREQ(formatted("%1 %3", "x", "y", "z"), "x %3");
  EXPECT_STREQ(formatted("%2 %4", "a", "b", "c", "d"), "b %4");
  // A later argument also goes into text inserted by an earlier one. The first step gives "%1%2",
  // the second puts "y" in place of %2, and %1 is not filled again.
  EXPECT_STREQ(formatted("%1", "%1%2", "y"), "%1y");
  // Wide text is converted to the ANSI code page: the euro sign becomes byte 0x80, and a character
  // without a counterpart a question mark. The expected literal is split because the hex escape
  // would otherwise take in the 5.
  EXPECT_STREQ(formatted(L"\u20AC%1\u4E00", "5"),
               "\x80"
               "5?");
}

TEST_F(StringLists, RawResourcesAreLoadedAndCopied) {
  Platform::AddResource(other, "logo", MAKEINTRESOURCEA(10), "a\0b"s);
  Util::Resource* resource = GlueLoadResource(other, "logo", 10);
  ASSERT_NE(resource, nullptr);
  // The data contains a NUL, so its length has to come from GlueSizeofResource.
  EXPECT_EQ(
      std::string(static_cast<char*>(GlueLockResource(other, resource)), GlueSizeofResource(other, resource)),
      "a\0b"s);
  // Freeing also clears the caller's pointer.
  GlueFreeResource(resource);
  EXPECT_EQ(resource, nullptr);

  const Util::Block<char> copy(static_cast<char*>(GlueGetResourceCopy(other, "logo", 10)));
  EXPECT_EQ(std::string(copy.get(), 3), "a\0b"s);
  // The name exists, but not under this type.
  EXPECT_EQ(GlueGetResourceCopy(other, "logo", 11), nullptr);
  Support::FailingAllocations failing;
  // Here a lack of memory is reported by a null result.
  EXPECT_EQ(GlueGetResourceCopy(other, "logo", 10), nullptr);
}

}  // namespace
