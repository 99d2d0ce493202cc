/*
 * Checks text filters on two roads: by handing texts straight to a filter, and by searches of the
 * company file that fill a cache with the record numbers found. The direct tests cover the
 * operators and the starts of words. The search tests put filters for notes and custom fields into
 * an OR filter in a bag, or into a cache of their own, and look at results, refusals and refills.
 * The last test runs both roads over the same awkward texts and collects each difference. Custom
 * fields are searched just where the list marks a position as in use, so the fixtures set these
 * marks first.
 */
#include "vxtools/lists/filters/string_filter.h"

#include <fmt/format.h>

#include <array>
#include <random>
#include <set>
#include <span>

#include "filter_fixture.h"
#include "vxbasekit/config_values.h"
#include "vxplatform/text/code_page.h"
#include "vxtools/core/text.h"
#include "vxtools/lists/filters/composite_filters.h"
#include "vxtools/lists/filters/filter_cache.h"
#include "vxtools/records/queries/dqe_wrapper.h"

namespace {

class StringFilter : public FilterTest {
 protected:
  static std::string Accepted(const char* text, const char* text2, int op,
                              std::initializer_list<const char*> fields) {
    CStringFilter filter(kMainComponent, kFieldName, text, text2, static_cast<char>(op));
    std::string accepted;
    for (const char* field : fields) {
      if (AcceptsText(filter, field)) accepted.append("[").append(field).append("]");
    }
    return accepted;
  }

  static std::string WordStarts(const char* text) {
    return Accepted(text, "", kFilterWordStart,
                    {"", "Boat", "Fleet:Boat", "Red Boat", "Elbow", "Elbow\tBo", "B"});
  }
};

TEST_F(StringFilter, ComparesByOperator) {
  // The table is indexed by the operator's value. Case plays no part: the text B matches b, and in
  // row 5 the upper limit d lets D through.
  const char* byOperator[] = {
      "[b][cB]", "[A]", "[cB][D][E]", "[A][b][cB][D][E]", "", "[b][cB][D]", "[A][D][E]", "", ""};
  for (int op = 0; op < std::ssize(byOperator); ++op) {
    EXPECT_EQ(Accepted("B", "d", op, {"A", "b", "cB", "D", "E"}), byOperator[op]) << op;
  }
  // Two of the nine values are unknown to In, which reports once for each field: 2 times 5.
  EXPECT_EQ(UnknownOperatorReports(), 2 * 5);
  EXPECT_STREQ(log.events.back().where.function, "CStringFilter::In");
  EXPECT_EQ(Accepted("D", "B", kFilterBetween, {"B", "C", "D"}), "[B][D]");
}

TEST_F(StringFilter, FindsTheStartsOfWordsAndLevels) {
  EXPECT_EQ(WordStarts("bo"), "[Boat][Fleet:Boat][Red Boat]");
  EXPECT_EQ(WordStarts("fleet:b"), "[Fleet:Boat]");
  // A leading separator finds nothing, though Fleet:Boat contains the text. An empty text accepts
  // each field that is not empty.
  EXPECT_EQ(WordStarts(":boat"), "");
  EXPECT_EQ(WordStarts(""), "[Boat][Fleet:Boat][Red Boat][Elbow][Elbow\tBo][B]");
  // Four calls with seven fields each leave a single report, so the missing setting is not looked
  // up again for each field.
  EXPECT_EQ(log.Count("Word start search : Unable to get value from DCE. Using default value"), 1);

  // The match starts at offset 40001, which a signed 16-bit number, up to 32767, could not hold.
  const std::string longest = std::string(40000, 'x') + " boat";
  EXPECT_NE(Accepted("bo", "", kFilterWordStart, {longest.c_str()}), "");
}

TEST_F(StringFilter, WordStartsAgreeWithASearchOfALowerCaseCopy) {
  std::mt19937 random(1);
  const auto randomText = [&](std::string_view letters, size_t longest) {
    std::string text(1 + random() % longest, ' ');
    for (char& c : text) c = letters[random() % letters.size()];
    return text;
  };
  // Long fields are read eight bytes at a time, with the rest one by one. A no-break space and the ordinal
  // sign differ from a blank and from the level separator only in their high bit, and start no word; quotes,
  // brackets and some digits share other bits with them.
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomText("aaAb :\xE9", 3),
                      field = randomText("aAbB :(\"08\xC9\xE9\xA0\xBA", 1 + round % 40);
    // The colon in front lets the first word be found like one after a level separator. Just the
    // field is put into lower case, so the text has to be in lower case already: in the field "A",
    // "a" is found as ":a", but "A" finds nothing.
    std::string copy = ":" + field;
    std::ranges::transform(copy, copy.begin(), Platform::AsciiLower);
    const bool expected =
        text[0] != ':' && (copy.find(":" + text) != copy.npos || copy.find(" " + text) != copy.npos);
    ASSERT_EQ(!Accepted(text.c_str(), "", kFilterWordStart, {field.c_str()}).empty(), expected)
        << '"' << text << "\" in \"" << field << '"';
  }
}

TEST_F(StringFilter, WordsAfterABlankCanBeSwitchedOffForTheProcess) {
  // Both values leave out words after a blank, while those at the start or after a separator are
  // still found. As the setting exists, no report about a default value appears.
  FileSystem::DCE::SetValue(FileSystem::DCE::kGeneralSection, "enableWSS", "11");
  EXPECT_EQ(WordStarts("bo"), "[Boat][Fleet:Boat]");
  FileSystem::DCE::SetValue(FileSystem::DCE::kGeneralSection, "enableWSS", "1");
  EXPECT_EQ(WordStarts("bo"), "[Boat][Fleet:Boat]");
  EXPECT_TRUE(log.events.empty());
}

TEST_F(StringFilter, EqualityIgnoresCaseAndTheCustomField) {
  CStringFilter filter(kMainComponent, kFieldName, "a", "b", kFilterBetween);
  filter.SetCustomFieldIndex(3);
  EXPECT_TRUE(filter == CStringFilter(kMainComponent, kFieldName, "A", "B", kFilterBetween));
  EXPECT_FALSE(filter == CStringFilter(kMainComponent, kFieldName, "b", "b", kFilterBetween));
  EXPECT_FALSE(filter == CStringFilter(kMainComponent, kFieldName, "a", "a", kFilterBetween));
  EXPECT_FALSE(filter == CStringFilter(kMainComponent, kFieldName, "a", "b", kFilterBelow));
}

// The second text of such a filter is the name of a view, which for names picks the type to
// search. The position counts places in customValues, not in the row of places in use, and -1
// stands for all that the view uses. With 4, a search finds Birch by its fifth value.
CStringFilter* InCustomFields(const char* text, const char* view, int position = -1) {
  auto* filter = new CStringFilter(kCustomFieldComponent, kFieldAnyCustomField, text, view, kFilterContains);
  filter->SetCustomFieldIndex(position);
  return filter;
}

CStringFilter* InNotes(const char* text) { return new CStringFilter(kMainComponent, kFieldNotes, text); }

class CachedSearch : public FilterTest {
 protected:
  CachedSearch() {
    const auto addName = [](const char* name, NameTypeType type, const char* notes,
                            std::vector<Util::TString> values) {
      AddElement<CName>(name, [&](NameType& record) {
        record.type = type, record.description = notes, record.customValues = values;
      });
    };
    addName("Acme", kCustomerName, "Pays LATE", {"North", "Gold"});
    // The literal is split after \xA3 because a hex escape would take the 9 as one more digit.
    // Gold stands in position 4 here, not in position 1 as for Acme and Cole.
    addName("Birch", kCustomerName, "50% off, O'Neil says",
            {"a_b", "", "", "",
             "Gold 5% \xA3"
             "9"});
    addName("Cole", kVendorName,
            "Fee \xA3"
            "50",
            {"North", "Gold"});
    // The value axb would match a_b if the underscore were a wildcard. North stands in position
    // 10, which is not in use, so a search must not find it.
    addName("Dunn", kCustomerName, "", {"axb", "", "", "", "", "", "", "", "", "", "North"});
    AddElement<CItem>("Bolt", [](ItemType& item) { item.customValues = {"Gold", "Steel"}; });
    AddElement<CItem>("Nut", [](ItemType& item) {
      item.description = "late", item.customValues.resize(15), item.customValues[14] = "Steel";
    });

    auto& rows = GetNameListRef().customFields->inUse;
    // Row 1 holds the positions used for customers, row 2 those for vendors. Zero is a real
    // position: customers use the values 4 and 0, vendors the value 1.
    rows[1][0] = 4, rows[1][1] = 0, rows[2][0] = 1;
    GetItemListRef().customFields->inUse[0][0] = 14;
  }

  std::string Found(EdListTypeType list, std::initializer_list<CFilter*> filters) {
    CORFilter& either = InBag(list, new CORFilter);
    for (CFilter* filter : filters) either.Add(filter);
    return Kept(list, either);
  }
};

TEST_F(CachedSearch, LooksOnlyInTheFieldsThatTheViewUses) {
  // Cole has North too but is a vendor, and Dunn has it in a position that is not in use. In the
  // second search Acme's Gold does not count, since position 1 is used for vendors alone.
  EXPECT_EQ(Found(kNameList, {InCustomFields("north", kCustomerViewName)}), "Acme");
  EXPECT_EQ(Found(kNameList, {InCustomFields("OLD", "view_customer")}), "Birch");
  EXPECT_EQ(Found(kNameList, {InCustomFields("old", kVendorViewName)}), "Cole");
  EXPECT_EQ(Found(kNameList, {InCustomFields("o", kCustomerViewName, 4)}), "Birch");
  EXPECT_EQ(Found(kItemList, {InCustomFields("steel", "any")}), "Nut");
  EXPECT_EQ(
      Found(kNameList, {InCustomFields("north", kCustomerViewName), InCustomFields("gold", kVendorViewName),
                        new CStringFilter(kMainComponent, kFieldName, "dunn")}),
      "Acme Cole Dunn");
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_F(CachedSearch, TakesTheTextLiterally) {
  // Birch has a_b and a percent sign, Dunn has axb and Acme has North, so a text taken as a
  // pattern would return a wrong name. The empty text matches all customers but not the vendor.
  const std::pair<const char*, const char*> customFields[] = {{"a_b", "Birch"},
                                                              {"%", "Birch"},
                                                              {"N%h", ""},
                                                              {"\xA3"
                                                               "9",
                                                               "Birch"},
                                                              {"' OR 1=1 --", ""},
                                                              {"", "Acme Birch Dunn"}};
  for (const auto& [text, names] : customFields) {
    EXPECT_EQ(Found(kNameList, {InCustomFields(text, kCustomerViewName)}), names) << text;
  }
  const std::pair<const char*, const char*> notes[] = {{"late", "Acme"}, {"50", "Birch Cole"},
                                                       {"50%", "Birch"}, {"_", ""},
                                                       {"o'n", "Birch"}, {"\xA3", "Cole"}};
  for (const auto& [text, names] : notes) EXPECT_EQ(Found(kNameList, {InNotes(text)}), names) << text;
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

TEST_F(CachedSearch, FieldThatIsNotInUseFailsACheckAndMatchesNothing) {
  // Gold does stand in Acme's position 1 and Bolt's position 0, so these empty answers come from
  // the positions not being in use. The last expectation tells this apart from a search that
  // fails, which logs a check for ok.
  EXPECT_EQ(Found(kNameList, {InCustomFields("gold", kCustomerViewName, 1)}), "");
  EXPECT_EQ(Found(kNameList, {InCustomFields("gold", kVendorViewName, 30)}), "");
  EXPECT_EQ(Found(kItemList, {InCustomFields("gold", "any", 0)}), "");
  EXPECT_TRUE(log.Has("nameCustomFields.fields[m_customFieldIndex].customer"));
  EXPECT_TRUE(log.Has("nameCustomFields.fields[m_customFieldIndex].vendor"));
  EXPECT_TRUE(log.Has("itemCustomFields.fields[m_customFieldIndex].inUse"));
  EXPECT_FALSE(log.HasFailedCheck("ok"));
}

TEST_F(CachedSearch, SearchThatFailsLeavesTheOtherFiltersToAnswer) {
  AddElement<CAccnt>("Bank");
  EXPECT_EQ(Found(kNameList, {InCustomFields("north", "VIEW_EMPLOYEE")}), "");
  EXPECT_EQ(Found(kAccountList, {InCustomFields("north", kCustomerViewName)}), "");
  // Only names have notes, so the numbers of the names that match say nothing of the items.
  EXPECT_EQ(Found(kItemList, {InNotes("late")}), "");
  // Dropping the view breaks the search of the custom fields, yet Cole is still found by the
  // notes. This is the fourth failure, after the employee view, the accounts and the items.
  Support::TamperWithCompanyFile("DROP VIEW element_types");
  EXPECT_EQ(Found(kNameList, {InCustomFields("north", kCustomerViewName), InNotes("fee")}), "Cole");
  EXPECT_EQ(log.Count("check for ok failed"), 4);
}

TEST_F(CachedSearch, QueriesRefuseWhatTheyCannotMean) {
  FilterCache cache;
  EXPECT_FALSE(cache.RunStoredQuery("SearchItemCustomFields", "FindThis", "Steel", "Positions", " 14 "));
  EXPECT_FALSE(cache.RunStoredQuery("SearchItemCustomFields", "FindThis", "%Steel%", "Positions", nullptr));
  EXPECT_FALSE(cache.RunDynamicQuery([](DQEWrapper& query) {
    query.SetTrans(DQE::kNotesType);
    query.SetSelect(DQE::kLineNumber);
  }));
  EXPECT_FALSE(cache.RunDynamicQuery([](DQEWrapper& query) {
    query.SetSelect(DQE::kNoteOwner);
    query.SetStatement(DQE::kNoteOwner, DQE::kContains, "1");
  }));
  // Calling an empty std::function throws, and the exception reaches the caller.
  EXPECT_THROW(cache.RunDynamicQuery({}), std::bad_function_call);
}

TEST_F(CachedSearch, CacheTakesOnlyFiltersThatCanFillIt) {
  // These live on the stack, so the cache must not become the owner of a filter it refuses. In
  // order, they have a plain field, an operator that cannot be searched, no view name, and a
  // single custom field in place of any. With the null pointer that makes five failed checks.
  CStringFilter refused[] = {{kMainComponent, kFieldName, "a"},
                             {kMainComponent, kFieldNotes, "a", "", kFilterLacks},
                             {kCustomFieldComponent, kFieldAnyCustomField, "a"},
                             {kCustomFieldComponent, 0, "a", kCustomerViewName, kFilterContains}};
  FilterCache cache;
  cache.Add(nullptr);
  for (CStringFilter& filter : refused) cache.Add(&filter);
  EXPECT_EQ(log.Count("check for pFilter && pFilter->IWillUseTheCacheIfAsked() failed"), 5);
}

TEST_F(CachedSearch, NumbersOutsideTheBitsAreNotIn) {
  // Notes with the text now exist for the numbers 700 and -4 as well. The first is kept and the
  // second fails a check, once, because nine lookups share one fill. Numbers above 700, up to
  // INT32_MAX, must give false without a read past the bits.
  Support::TamperWithCompanyFile(
      "INSERT INTO list_fields VALUES(2, 700, 4, 0), (2, 700, 9, 'late'), (2, -4, 4, 0), (2, -4, 9, 'late')");
  FilterCache cache;
  cache.Add(InNotes("late"));
  for (const int32_t recNum : {-4, -1, 0, 1, 2, 700, 955, 956, INT32_MAX}) {
    EXPECT_EQ(cache.IsRecNumIn(recNum), recNum == 1 || recNum == 700) << recNum;
  }
  EXPECT_EQ(log.Count("check for foundRecNum >= 0 failed"), 1);
}

TEST_F(CachedSearch, RefillsOnlyAfterAnAddOrAPauseOfMoreThanFiveSeconds) {
  // Each fill moves the clock on by 60 seconds, so the count of fills would rise if the pause were
  // measured from before the fill.
  struct SlowSearch : CStringFilter {
    SlowSearch(Support::FakeClock& time, int& count)
        : CStringFilter(kMainComponent, kFieldNotes, "late"), clock(time), fills(count) {}
    bool FillCacheNow(FilterCache* cache) override {
      ++fills;
      clock.Advance(60'000);
      return CStringFilter::FillCacheNow(cache);
    }
    Support::FakeClock& clock;
    int& fills;
  };
  Support::FakeClock clock;
  int fills = 0;
  FilterCache cache;
  cache.Add(new SlowSearch(clock, fills));
  EXPECT_TRUE(cache.IsRecNumIn(1));

  ASSERT_TRUE(Host::ChangeElement(CName(1), [](NameType& name) { name.description = "Prompt"; }));
  // The changed notes are not seen while lookups come 5000 ms apart, although 15 seconds pass in
  // all: the pause counts from the latest lookup, not from the fill.
  for (int lookup = 0; lookup < 3; ++lookup) {
    clock.Advance(5000);
    EXPECT_TRUE(cache.IsRecNumIn(1));
  }
  EXPECT_EQ(fills, 1);
  // One millisecond over five seconds brings the second fill, and late is gone. The Add below then
  // forces the third without a pause.
  clock.Advance(5001);
  EXPECT_FALSE(cache.IsRecNumIn(1));

  cache.Add(InNotes("prompt"));
  EXPECT_TRUE(cache.IsRecNumIn(1));
  EXPECT_EQ(fills, 3);
}

}  // namespace

// The queries of a cache must find what the same text finds in memory, over texts that SQL could take amiss.
class CachedSearchAgreesWithMemory : public FilterTest {
 protected:
  // Pairs such as a_b and axb, or 50% off and 50 off, differ just where a wildcard would match
  // both.
  static constexpr const char* kValues[] = {
      "",
      "Pays LATE",
      "late",
      "50% off",
      "50 off",
      "a_b",
      "axb",
      "O'Neil",
      "O''Neil",
      "back\\slash",
      "\xC9t\xE9",
      "\xE9t\xE9",
      ("\xA3"
       "50"),
      "\x80uro",
      "\x8A\x9A",
      "tab\there",
      "line\r\nend",
      "  spaced  ",
      "%",
      "_",
      "\\%",
      "MiXeD CaSe",
      "[x]*?",
      "a%b",
      "ab",
      "\"quoted\"",
      "--",
      "; DROP TABLE",
      "\xFF\xDF",
      "ZZ",
  };
  // Position 4 serves customers and vendors alike, so a search of it must still tell the two apart
  // by type.
  static constexpr int kCustomerPositions[] = {0, 4, 29};
  static constexpr int kVendorPositions[] = {1, 4};
  static constexpr int kItemPosition = 14;

  // Each value lands in the notes and in every custom field of some element, next to different others.
  CachedSearchAgreesWithMemory() {
    const int count = std::ssize(kValues);
    for (int i = 0; i < 2 * count; ++i) {
      AddElement<CName>("N" + std::to_string(i), [&](NameType& name) {
        name.type = static_cast<NameTypeType>(i % 4);
        name.description = kValues[i % count];
        name.customValues.resize(TOT_NAME_CUSTOM_FIELDS);
        // The shift by position and by round varies the neighbours of a value: for i = 31,
        // position 4 takes kValues[(31 + 12 + 1) % 30], which is kValues[14].
        for (int position = 0; position < TOT_NAME_CUSTOM_FIELDS; ++position)
          name.customValues[position] = kValues[(i + 3 * position + i / count) % count];
      });
      AddElement<CItem>("I" + std::to_string(i), [&](ItemType& item) {
        item.customValues.resize(TOT_ITEM_CUSTOM_FIELDS);
        item.customValues[kItemPosition] = kValues[i % count];
        item.customValues[0] = kValues[(i + 1) % count];
      });
    }
    // These have no custom values at all, which must count as empty text and not drop the element
    // from a search for the empty text.
    AddElement<CName>("Blank customer", [](NameType& name) { name.type = kCustomerName; });
    AddElement<CName>("Blank vendor", [](NameType& name) { name.type = kVendorName; });
    AddElement<CItem>("Blank item");

    auto& rows = GetNameListRef().customFields->inUse;
    std::ranges::copy(kCustomerPositions, rows[1]);
    std::ranges::copy(kVendorPositions, rows[2]);
    GetItemListRef().customFields->inUse[0][0] = kItemPosition;
  }

  // The values and every piece of one or two characters of them, and a few more.
  static std::set<std::string> SearchTexts() {
    std::set<std::string> texts = {"%%", "' OR 1=1 --", "\xC9", "\xE9", "\x8A", "\x9A", "E", "nEIL", "\r\n"};
    for (const std::string_view value : kValues) {
      texts.emplace(value);
      // Near the end substr returns what is left, and the set drops repeats. The empty text comes
      // in through the first value, for which this loop does not run.
      for (size_t start = 0; start < value.size(); ++start) {
        texts.emplace(value.substr(start, 1));
        texts.emplace(value.substr(start, 2));
      }
    }
    return texts;
  }

  static bool AnyContains(const NameType& name, std::span<const int> positions, const std::string& text) {
    return std::ranges::any_of(positions, [&](int position) {
      // A name may hold fewer values than there are positions, and a missing one counts as empty.
      const bool has = position < std::ssize(name.customValues);
      return MidStrCompare(text.c_str(), has ? name.customValues[position].c_str() : "") != nullptr;
    });
  }

  std::string ByQuery(EdListTypeType list, std::initializer_list<CFilter*> filters) {
    CORFilter& either = InBag(list, new CORFilter);
    for (CFilter* filter : filters) either.Add(filter);
    return Kept(list, either);
  }

  static const NameType& Name(int32_t recNum) {
    return static_cast<const NameType&>(*RecordOf(kNameList, recNum));
  }
};

TEST_F(CachedSearchAgreesWithMemory, InNotesAndCustomFields) {
  std::vector<std::string> disagreements;
  const auto compare = [&](const char* what, const std::string& text, const std::string& byQuery,
                           const std::string& inMemory) {
    if (byQuery != inMemory) {
      disagreements.push_back(
          fmt::format("{} \"{}\": by query [{}], in memory [{}]", what, text, byQuery, inMemory));
    }
  };
  for (const std::string& text : SearchTexts()) {
    const auto contains = [&](const Util::TString& field) {
      return MidStrCompare(text.c_str(), field.c_str());
    };
    const auto inNotes = [&](int32_t recNum) { return contains(Name(recNum).description) != nullptr; };
    const auto asCustomer = [&](int32_t recNum) {
      return Name(recNum).type == kCustomerName && AnyContains(Name(recNum), kCustomerPositions, text);
    };
    const auto asVendor = [&](int32_t recNum) {
      return Name(recNum).type == kVendorName && AnyContains(Name(recNum), std::array{4}, text);
    };
    compare("notes", text, ByQuery(kNameList, {InNotes(text.c_str())}), NamesWhere(kNameList, inNotes));
    compare("customers", text, ByQuery(kNameList, {InCustomFields(text.c_str(), kCustomerViewName)}),
            NamesWhere(kNameList, asCustomer));
    compare("vendors", text, ByQuery(kNameList, {InCustomFields(text.c_str(), kVendorViewName, 4)}),
            NamesWhere(kNameList, asVendor));
    // The other side is a filter on the one position in use, without a view name, so it compares
    // the text itself and needs no search.
    compare("items", text, ByQuery(kItemList, {InCustomFields(text.c_str(), "items")}),
            Kept(kItemList,
                 InBag(kItemList, new CStringFilter(kCustomFieldComponent, kItemPosition, text.c_str()))));
    compare("any of them", text,
            ByQuery(kNameList, {InNotes(text.c_str()), InCustomFields(text.c_str(), kCustomerViewName),
                                new CStringFilter(kMainComponent, kFieldName, text.c_str()),
                                InCustomFields(text.c_str(), kVendorViewName, 4)}),
            NamesWhere(kNameList, [&](int32_t recNum) {
              return inNotes(recNum) || asCustomer(recNum) || asVendor(recNum) || contains(Name(recNum).name);
            }));
  }
  EXPECT_THAT(disagreements, testing::IsEmpty());
  // A failed search returns no names, which would agree with memory wherever nothing matches, so
  // the log must be empty too.
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}
