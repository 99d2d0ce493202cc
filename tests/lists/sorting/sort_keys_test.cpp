/*
 * Checks the single sort keys that a sort bag is made of, by handing them raw key bytes and
 * looking at the sign or value that Compare returns. ExpectOrder carries the tests of order: it
 * takes keys in strictly ascending order and tries each pair in both directions. The other tests
 * cover what a key remembers between calls, such as fetched names, whether its field is in use and
 * how wide it is, because this changes later comparisons and even equality. The full name index is
 * tested at the end, with its copies and with failing memory.
 */
#include <gmock/gmock.h>

#include <limits>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxhost/choicebox.h"
#include "vxtools/lists/sorting/name_keys.h"
#include "vxtools/lists/sorting/value_keys.h"

namespace {

using namespace VxEnumerations;
using namespace Support;
using Host::AddElement;

// Every pair of `ascending`, both ways round, in both directions, from bytes that are not aligned.
template <class Sort, class Key, class... Leading>
void ExpectOrder(std::initializer_list<Key> ascending, Leading... leading) {
  // The keys start at the second byte, so a sort that read them through a typed pointer would make
  // an unaligned access.
  std::vector<char> bytes(1 + ascending.size() * sizeof(Key));
  std::memcpy(&bytes[1], ascending.begin(), bytes.size() - 1);
  for (const bool descending : {false, true}) {
    // The leading arguments are those that some sorts take before the component, such as the list
    // whose names they look up.
    Sort sort(leading..., kMainComponent, kFieldName, descending);
    for (size_t a = 0; a < ascending.size(); ++a) {
      for (size_t b = 0; b < ascending.size(); ++b) {
        // The result must be exactly -1, 0 or 1, and 0 only for a key with itself: places 0 and 2
        // give -1 ascending and 1 descending. A list with two equal keys would therefore fail.
        EXPECT_EQ(sort.Compare(&bytes[1 + a * sizeof(Key)], &bytes[1 + b * sizeof(Key)]),
                  ((a > b) - (a < b)) * (descending ? -1 : 1))
            << typeid(Sort).name() << " " << a << " with " << b;
      }
    }
  }
}

struct Text {
  char bytes[12];
};

TEST(SortKeys, ValuesSortByTheirOwnKindOfOrder) {
  // Bytes count as unsigned here, so 0xF0 comes after 0x10 and not before 0.
  ExpectOrder<CCharSort, uint8_t>({0, 0x10, 0xF0});
  ExpectOrder<CPostingSort, uint8_t>({0, 0x80});
  ExpectOrder<CShortSort, int16_t>({-300, 2, 256});
  ExpectOrder<CLongSort, int32_t>({INT32_MIN, 3, 5, INT32_MAX});
  ExpectOrder<CItemTypeSort, int32_t>({-1, 1});
  ExpectOrder<CSimpleEdListRecNumSort, int32_t>({-1, 1});
  ExpectOrder<CULongSort, uint32_t>({1, 0x80000000});
  ExpectOrder<CFloatSort, float>({-2.5f, 0, 0.25f});
  // An empty balance sorts between the negative and the positive ones, and a quantity and an
  // amount of money go into one order.
  ExpectOrder<CBalTypeSort, BalType>({Money("-5"), BalType::Empty(), Qty("0.001"), Money("4")});
  ExpectOrder<CDateTypeSort, DateType32>({NullDate(), CreateDate(31, 12, 2023), CreateDate(1, 1, 2024)});
  // A default time is not the same as a time of 0: it sorts before it, yet after -1.
  ExpectOrder<CTimeTypeSort, TimeType>({TimeType(-1), TimeType(), TimeType(0), TimeType(1)});
  ExpectOrder<CNameTypeSort, NameTypeSortKey>({{-1, 9}, {0, -1}, {0, 1}});
  // The second member decides first, so {5, 0} comes before {3, 1}; the first one only settles
  // ties.
  ExpectOrder<CInvoicePOSort, InvoicePOSortKey>({{-1, 0}, {5, 0}, {3, 1}, {4, 1}});
  ExpectOrder<CJournalSort, JournalSortKey>({{1, 9, 9}, {~0u, 1, 9}, {~0u, ~0u, 1}, {~0u, ~0u, 0x80}});
  // As text, 10 comes before 9. Case and accent do not decide here, since by bytes Fig would come
  // before apple. The c is written as \x63 because a hex escape would otherwise take it in as one
  // more digit.
  ExpectOrder<CStringSort, Text>({{""}, {"10"}, {"9"}, {"apple"}, {"\xC9\x63lair"}, {"Fig"}});
  // Document numbers sort by value, 9 before 10. An empty one comes first here but last in the
  // reference order below.
  ExpectOrder<CDocSort, Text>({{""}, {"9"}, {"10"}});
  ExpectOrder<CRefDocSort, Text>({{"9"}, {"10"}, {""}});

  // NaN is neither less than nor equal to any number, and the result is 1 whichever side it is on.
  const float notANumber = std::numeric_limits<float>::quiet_NaN(), one = 1;
  CFloatSort floats(kMainComponent, kFieldExchangeRate, false);
  EXPECT_EQ(floats.Compare(&notANumber, &one), 1);
  EXPECT_EQ(floats.Compare(&one, &notANumber), 1);
}

TEST(SortKeys, NumbersSortByWhatTheyName) {
  const OpenCompany company;
  // The numbers compared below are record numbers in the order of adding: Zoe is 1, Zoe:Attic 2
  // and Max 3.
  AddElement<CName>("Zoe", [](NameType& name) { name.description = "First"; });
  AddElement<CName>("Zoe:Attic");
  AddElement<CName>("Max");
  AddElement<CCPayItem>("Salary");
  AddElement<CCPayItem>("Bonus");
  AddElement<CCurrency>("Dollar", [](CurrencyType& currency) { currency.code = "USD"; });
  AddElement<CCurrency>("Euro", [](CurrencyType& currency) { currency.code = "EUR"; });
  Host::AddUser(7, "zed");
  Host::AddUser(8, "abe");

  // 0, which names no element, comes first; then Max, Zoe and Zoe:Attic.
  ExpectOrder<CEdListSort, int32_t>({0, 3, 1, 2}, GetNameListPtr());
  // Zoe goes by her description, First, and so moves ahead of Max.
  ExpectOrder<CEdListDescNameSort, int32_t>({1, 3, 2}, GetNameListPtr(), kShowDescription);
  // The codes decide: EUR comes before USD, although Dollar comes before Euro by name.
  ExpectOrder<CCurrencyCodeSort, int32_t>({0, 2, 1});
  // The employee comes first, then the pay item: Max before Zoe, and for Max Bonus, 2, before
  // Salary, 1.
  ExpectOrder<CEmpPItemTypeSort, EmpPItemSortKey>({{3, 2}, {3, 1}, {1, 2}});
  // No user 99 was added, and such a number sorts before the known users.
  ExpectOrder<CUserSort, int16_t>({99, 8, 1, 7});
  ExpectOrder<CTransTypeSort, int16_t>({9, 6, 1});  // Bill, Check, Invoice.
}

TEST(SortKeys, ANameIsFetchedOnlyOnce) {
  const OpenCompany company;
  const int32_t ash = AddElement<CName>("Ash").GetRecNum(), gil = AddElement<CName>("Gil").GetRecNum();
  CEdListSort sort(GetNameListPtr(), kMainComponent, kFieldParent, false);
  // The first comparison fetches both names and the sort keeps them, so the renaming below goes
  // unnoticed by this sort.
  EXPECT_EQ(sort.Compare(&ash, &gil), -1);
  Host::ChangeElement(CName(ash), [](NameType& name) { name.name = "Zed"; });
  EXPECT_EQ(sort.Compare(&ash, &gil), -1);
}

TEST(SortKeys, EqualityLooksAtClassAndOwnFields) {
  const auto at = kMainComponent;
  EXPECT_TRUE(CLongSort(at, 1, false) == CLongSort(at, 1, false));
  EXPECT_FALSE(CLongSort(at, 1, false) == CLongSort(at, 2, false));
  EXPECT_FALSE(CLongSort(at, 1, false) == CLongSort(at, 1, true));
  EXPECT_FALSE(CLongSort(at, 1, false) == CLongSort(kCustomFieldComponent, 1, false));
  EXPECT_FALSE(CLongSort(at, 1, false) == CItemTypeSort(at, 1, false));
  EXPECT_FALSE(CStringSort(at, 1, false) == CDocSort(at, 1, false));
  // The exception to the rule above: this sort does equal a plain long sort with the same
  // component, field and direction.
  EXPECT_TRUE(CCurrencyCodeSort(at, 1, false) == CLongSort(at, 1, false));

  EdListTag* names = GetNameListPtr();
  EXPECT_TRUE(CEdListSort(names, at, 1, false) == CEdListSort(names, at, 1, false));
  EXPECT_FALSE(CEdListSort(names, at, 1, false) == CEdListSort(GetTermListPtr(), at, 1, false));
  EXPECT_FALSE(CEdListDescNameSort(names, kShowName, at, 1, false) ==
               CEdListDescNameSort(names, kShowDescription, at, 1, false));

  CEmpPItemTypeSort used(at, 1, false);
  EXPECT_TRUE(used == CEmpPItemTypeSort(at, 1, false));
  const EmpPItemSortKey key = {1, 1};
  // Names fetched during a comparison take part in equality, so a sort that has been used no
  // longer equals a new one, even after comparing a key with itself.
  used.Compare(&key, &key);
  EXPECT_FALSE(used == CEmpPItemTypeSort(at, 1, false));
}

TEST(SortKeys, TheFieldIsLookedUpOnceForASort) {
  const EventRecorder log;
  CElDictionary* names = GetElDictionary(kNameDict);
  // A reference into the name list itself, so that assigning to it turns the custom field on or
  // off under the sort.
  int16_t& firstCustomerField = GetNameListRef().customFields->inUse[1][0];
  CStringSort custom(kCustomFieldComponent, 3, false);
  EXPECT_FALSE(custom.FieldIsUsed(names));
  EXPECT_EQ(custom.FilterDataSize(), 0);
  EXPECT_EQ(custom.DictionaryDataSource(), 32767);
  EXPECT_TRUE(log.HasFailedCheck("m_fieldIsUsed"));

  firstCustomerField = 3;
  // Drops the earlier answer, so that the field is looked up again. That answer then holds, even
  // when the field goes out of use, until sorting is done.
  custom.PrepareToSortOrSearch();
  EXPECT_TRUE(custom.FieldIsUsed(names));
  firstCustomerField = -1;
  EXPECT_TRUE(custom.FieldIsUsed(names));
  custom.DoneWithSortingOrSearching();
  EXPECT_FALSE(custom.FieldIsUsed(names));
}

TEST(SortKeys, ALongTextIsComparedOnlyAsFarAsItsKey) {
  CStringSort sort(kMainComponent, kFieldDescription, false);
  const std::string a = std::string(50, 'x') + "a", b = std::string(50, 'x') + "b";
  // Before the field is looked up the sort knows no width and compares up to the NUL, so the 51st
  // character decides.
  EXPECT_EQ(sort.Compare(a.c_str(), b.c_str()), -1);

  ASSERT_TRUE(sort.FieldIsUsed(GetElDictionary(kNameDict)));
  EXPECT_EQ(sort.FilterDataSize(), 50);
  EXPECT_EQ(sort.Compare(a.c_str(), b.c_str()), 0);
  // Starting one character later moves the b to place 50, the last one within the key, where x is
  // greater.
  EXPECT_EQ(sort.Compare(a.c_str(), b.c_str() + 1), 1);
}

// A key that its text fills has no NUL, and one that it does not fill may hold anything after its NUL.
TEST(SortKeys, EachTextOrderEndsAtTheKeyOrAtTheNul) {
  // Pads the text with 9s to one byte more than the widest key, so a comparison that runs past the
  // key or past a NUL meets digits that could change its result.
  const auto keyOf = [](std::string text) {
    text.resize(CSort::kWidestKey + 1, '9');
    return text;
  };
  const std::string full = std::string(CSort::kWidestKey - 1, '1');
  const std::string cases[][2] = {
      {keyOf(full + "2"), keyOf(full + "2" + "0")},  // They differ only beyond the key.
      {keyOf(std::string("12\0", 3) + "5"), keyOf(std::string("12\0", 3) + "7")},  // Only after the NUL.
  };
  CStringSort byName(kMainComponent, kFieldDescription, false);
  CDocSort byDocument(kMainComponent, kFieldDescription, false);
  CRefDocSort byReference(kMainComponent, kFieldDescription, false);
  for (CSort* sort : std::initializer_list<CSort*>{&byName, &byDocument, &byReference}) {
    // The lookup gives the sort the width of its key; without it the comparison would go on to the
    // next NUL.
    ASSERT_TRUE(sort->FieldIsUsed(GetElDictionary(kNameDict)));
    for (const auto& [a, b] : cases) EXPECT_EQ(sort->Compare(a.data(), b.data()), 0) << typeid(*sort).name();
    // Within the key, the last byte counts.
    EXPECT_LT(sort->Compare(keyOf(full + "1").data(), cases[0][0].data()), 0) << typeid(*sort).name();
  }
}

TEST(FullNameIndex, FollowsTheListAndIsCopiedWhole) {
  const OpenCompany company;
  EdListTag* names = GetNameListPtr();
  CEDListFullNameSort index;
  // An empty list gives no index, and any two numbers then tie.
  EXPECT_FALSE(index.BuildSortedIndex(names));
  EXPECT_EQ(index.Compare(names, 1, 2), 0);

  for (const char* name : {"Zoe", "Max", "Zoe:Attic"}) AddElement<CName>(name);
  // The result is the distance between two places: Max is at 0, Zoe at 1 and Zoe:Attic at 2, so 2
  // - 0 = 2. A number that is not in the list counts as place -1.
  EXPECT_EQ(index.Compare(names, 3, 2), 2);
  EXPECT_EQ(index.Compare(names, 77, 2), -1);

  CEDListFullNameSort copy;
  // Taken before the changes below, so the copy must have an index of its own to keep when the
  // other one loses its index.
  copy = index;
  Host::ChangeElement(CName(1), [](NameType& name) { name.name = "Abe"; });
  // The renaming is noticed without a call to rebuild: Abe, Abe:Attic and Max now give 1 - 2 = -1.
  EXPECT_EQ(index.Compare(names, 3, 2), -1);
  AddElement<CName>("Ned");
  const FailingAllocations noMemory;
  // A rebuild that runs out of memory leaves no index at all, rather than the old one, which lacks
  // Ned.
  EXPECT_FALSE(index.RebuildSortedIndex(names));
  EXPECT_FALSE(index.HasSortedIndex(names));
  EXPECT_TRUE(copy.HasSortedIndex(names));
}

}  // namespace
