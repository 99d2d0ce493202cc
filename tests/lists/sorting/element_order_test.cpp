/*
 * Checks the order of list elements: the comparators, and the binary search and sort that use
 * them. Pairs of elements are compared in three flavours, by main key, then also by kind, then
 * also by position, and the verdicts are joined into short strings that show which keys a
 * comparator looks at. Search and sort take the same comparators and flavours, and keep the
 * current flavour in shared state that has to be set back afterwards. The last test sorts inside a
 * running comparator to check that state.
 */
#include <gmock/gmock.h>

#include "support/company_file.h"
#include "support/lists.h"
#include "vxbasekit/memory.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/sorting/element_comparators.h"
#include "vxtools/lists/sorting/element_search.h"
#include "vxtools/records/imports/custom_styles.h"

namespace {

using namespace VxEnumerations;
using namespace Support;
using Host::AddElement;
using testing::ElementsAre;

template <class Element>
Element Key(const char* name, int32_t type = 0) {
  Element key;
  key.Edit().name = name;
  key.Edit().type = type;
  return key;
}

// How `a` compares with `b` in each of the three flavours, such as "=<<".
std::string Verdicts(ElementCompareFunc compare, const CAbstractEdListElement& a,
                     const CAbstractEdListElement& b) {
  std::string verdicts;
  // From left to right more keys may decide, so =<< means equal by the main key and settled by the
  // kind.
  for (const SearchFlavorType flavor : {kSearchByMainKey, kSearchByKind, kSearchByPosition}) {
    const int order = DoELSearchCompare(&a, &b, compare, kSearchExact, flavor);
    verdicts += order < 0 ? '<' : order > 0 ? '>' : '=';
  }
  return verdicts;
}

// The verdicts on four pairs: of the same name and an earlier position; of the same name and a lower kind; of
// a lower kind but a later name; and of an earlier name that is marked to sort last.
template <class Element, class Raise>
std::string Profile(ElementCompareFunc compare, Raise raise) {
  // Added before the others, so it has the earliest position. A comparator that ignores the kind
  // therefore gives ==> for first against high, while one that heeds it finds first lower before
  // position counts.
  const Element high = AddElement<Element>("A", raise);
  const Element first = AddElement<Element>("A"), second = AddElement<Element>("A"),
                later = AddElement<Element>("B");
  const Element last = AddElement<Element>("A", [](EdListRecord& record) { record.sortsLast = true; });
  return Verdicts(compare, first, second) + " " + Verdicts(compare, first, high) + " " +
         Verdicts(compare, later, high) + " " + Verdicts(compare, last, later);
}

template <class Element>
std::string Profile(ElementCompareFunc compare) {
  return Profile<Element>(compare, [](EdListRecord& record) { record.type = 1; });
}

TEST(ElementComparators, EachHasItsKeysInOrder) {
  const OpenCompany company;
  // Four groups of three, in the order of Profile's pairs. In the second string ==< says that only
  // position tells two equal names apart, and the closing >>> says that the mark to sort last
  // outweighs the name.
  const char *byName = "=== === >>> >>>", *byNameAndPosition = "==< ==> >>> >>>";
  const char *byNameKindAndPosition = "==< =<< >>> >>>", *byKindAndName = "=== <<< <<< >>>";
  const auto laterView = [](CustomStyleType& style) { style.styleView = 1; };

  EXPECT_EQ(Profile<CName>(EmpCompare), byName);
  EXPECT_EQ(Profile<CPriceRule>(PriceRuleCompare), byName);
  EXPECT_EQ(Profile<CItem>(QualifiedItemCompare2), byName);
  EXPECT_EQ(Profile<CUnit>(UnitCompare), byName);
  EXPECT_EQ(Profile<CClass>(ProjCompare), byNameAndPosition);
  EXPECT_EQ(Profile<CPriceRule>(PriceRuleNameCompare), byNameAndPosition);
  EXPECT_EQ(Profile<CAccnt>(ANameCompare), byNameKindAndPosition);
  EXPECT_EQ(Profile<CItem>(ItemNameCompare), byNameKindAndPosition);
  EXPECT_EQ(Profile<CName>(NameNameCompare), byNameKindAndPosition);
  EXPECT_EQ(Profile<CPriceLevel>(PriceLevelNameCompare), byNameKindAndPosition);
  EXPECT_EQ(Profile<CCustomStyle>(CustomStyleNameCompare, laterView), "=== =<< >>> >>>");
  // None of these accounts has a number, so A and B are equal here, and just the kind and the mark
  // to sort last decide.
  EXPECT_EQ(Profile<CAccnt>(ANumCompare), "=== =<< =<< >>>");
  EXPECT_EQ(Profile<CAccnt>(AViewCompare), byKindAndName);
  EXPECT_EQ(Profile<CItem>(ItemCompare), byKindAndName);
  EXPECT_EQ(Profile<CName>(NameCompare), byKindAndName);
  EXPECT_EQ(Profile<CPayMeth>(PayMethViewCompare), byKindAndName);
  EXPECT_EQ(Profile<CPriceLevel>(PriceLevelCompare), byKindAndName);
  EXPECT_EQ(Profile<CAccnt>(QualifiedAccntCompare), byKindAndName);
  EXPECT_EQ(Profile<CItem>(QualifiedItemCompare), byKindAndName);
  EXPECT_EQ(Profile<CName>(QualifiedNameCompare), byKindAndName);
  EXPECT_EQ(Profile<CCustomStyle>(CustomStyleCompare, laterView), byKindAndName);
  EXPECT_EQ(Profile<CMemRpt>(MemRptCompare, [](auto& report) { report.isGroup = true; }), byKindAndName);
  EXPECT_EQ(Profile<CToDo>(ToDoCompare, [](auto& toDo) { toDo.done = true; }), byKindAndName);
  EXPECT_EQ(Profile<CSalesTaxCode>(SalesTaxCodeViewCompare, [](auto& code) { code.isExempt = true; }),
            byKindAndName);
  EXPECT_EQ(
      Profile<CPaySchedule>(PayScheduleCompare, [](auto& schedule) { schedule.nextPayDate = LowDate(); }),
      byKindAndName);
}

TEST(ElementComparators, AToDoWithoutATimeGoesByItsName) {
  CToDo dated = Key<CToDo>("A"), undated = Key<CToDo>("B");
  dated.Edit().dueTime = 0x80000000;
  EXPECT_GT(ToDoCompare(&dated, &undated), 0);
  EXPECT_GT(ToDoCompare(&undated, &dated), 0);
}

// A group against each plain type from 0 up.
template <class Element>
std::string PlaceOfGroup(ElementCompareFunc compare, int32_t group, int32_t plainTypes) {
  std::string places;
  for (int32_t type = 0; type < plainTypes; ++type) {
    const Element high = Key<Element>("", group), low = Key<Element>("", type);
    // Swapping the two sides must flip the sign, or a sort could contradict itself.
    EXPECT_EQ(compare(&high, &low), -compare(&low, &high));
    places += Verdicts(compare, high, low).front();
  }
  return places;
}

TEST(ElementComparators, GroupsStandAmongTheTypes) {
  // The place in the string is the plain type: group 17 is equal to the types 0 to 9 and comes
  // before 10 to 15.
  EXPECT_EQ(PlaceOfGroup<CAccnt>(AViewCompare, 17, 16), "==========<<<<<<");
  EXPECT_EQ(PlaceOfGroup<CAccnt>(AViewCompare, 18, 16), "=====<<<<<<<<<<<");
  EXPECT_EQ(PlaceOfGroup<CAccnt>(AViewCompare, 19, 16), "===<<<<<<<<<<<<<");
  EXPECT_EQ(PlaceOfGroup<CAccnt>(AViewCompare, kLiabilityAccounts, 16), ">>>>>====>>>>>>>");
  EXPECT_EQ(PlaceOfGroup<CItem>(ItemCompare, 17, 12), ">>>>>>>>>>==");
  EXPECT_EQ(PlaceOfGroup<CItem>(ItemCompare, 14, 12), "<<<<<<<<<<<<");
  EXPECT_EQ(PlaceOfGroup<CName>(NameCompare, 5, 4), ">===");
  EXPECT_EQ(PlaceOfGroup<CName>(NameCompare, 7, 4), ">===");
  EXPECT_EQ(PlaceOfGroup<CName>(NameCompare, 9, 4), ">=<<");
  EXPECT_EQ(PlaceOfGroup<CName>(NameCompare, 6, 4), "<<<<");
}

TEST(ElementComparators, QualifiedNamesGoLevelByLevel) {
  // Van ends where Van hire goes on, so it comes first. In plain text the space would sort before
  // the colon and turn this round.
  EXPECT_LT(SearchQualifiedStrCompare("Van:Tyres", "Van hire"), 0);
  EXPECT_LT(SearchQualifiedStrCompare("van", "Van:Fuel"), 0);
  EXPECT_GT(SearchQualifiedStrCompare("Van:Tyres", "Van:Fuel:Diesel"), 0);
  EXPECT_EQ(SearchQualifiedStrCompare("van:fuel", "VAN:FUEL"), 0);

  const OpenCompany company;
  const std::pair<const char*, const char*> accounts[] = {
      {"Bank", "200"}, {"Bank:Z", "210"}, {"Bank:A", "220"}, {"Bank:Y", ""}, {"Zoo", ""}, {"Cash", "100"}};
  for (const auto& account : accounts)
    AddElement<CAccnt>(account.first, [&](AccntType& record) { record.number = account.second; });
  PrefGetPrefHandle()->SetShowLowestSub(true);
  const auto sorted = [](ElementCompareFunc compare) {
    std::vector<int32_t> ids = RecNums(GetAccntListPtr());
    ELQSort(GetAccntListPtr(), ids.data(), 6, compare, kSearchByMainKey);
    return ids;
  };
  // Full paths count here although the preference shows only the lowest part: Bank, Bank:A,
  // Bank:Y, Bank:Z, Cash, Zoo. AViewCompare goes by the last part: A, Bank, Cash, Y, Z, Zoo.
  EXPECT_THAT(sorted(QualifiedAccntCompare), ElementsAre(1, 3, 4, 2, 6, 5));
  EXPECT_THAT(sorted(AViewCompare), ElementsAre(3, 1, 6, 4, 2, 5));
  PrefGetPrefHandle()->SetUseANumbers(true);
  // With numbers on, an account without one comes first among its siblings: Zoo before Cash 100
  // and Bank 200, and below Bank the unnumbered Y before 210 and 220.
  EXPECT_THAT(sorted(QualifiedAccntCompare), ElementsAre(5, 6, 1, 4, 2, 3));
  EXPECT_THAT(sorted(AViewCompare), ElementsAre(4, 5, 6, 1, 2, 3));
  EXPECT_TRUE(PrefGetPrefHandle()->GetShowLowestSub());
}

TEST(ELBSearch, FindsOrPlaces) {
  const OpenCompany company;
  for (const char* name : {"Ash", "Fern", "Fern", "Gil"}) AddElement<CName>(name);
  const int32_t ids[] = {1, 2, 3, 4};
  const auto find = [&](const CName& key, SearchModeType mode, SearchFlavorType flavor = kSearchByMainKey,
                        ElementCompareFunc compare = NameNameCompare) {
    const int32_t* found = ELBSearch(&key, ids, 4, compare, mode, flavor);
    // Each search must leave the shared mode and flavour at zero for the next caller.
    EXPECT_EQ(*GetSearchMode() | int{*GetSearchFlavor()}, 0);
    return found ? found - ids : -1;
  };

  EXPECT_EQ(find(Key<CName>("Fern"), kSearchExact), 1);
  EXPECT_EQ(find(Key<CName>("Fe"), kSearchPrefix), 1);
  EXPECT_EQ(find(Key<CName>("Fz"), kSearchExact), -1);
  // Nothing matches, so the answer is where Fz belongs: offset 3, before Gil.
  EXPECT_EQ(find(Key<CName>("Fz"), kSearchFindOrPlace), 3);
  EXPECT_EQ(find(CName(3), kSearchExact, kSearchByPosition), 2);
  EXPECT_EQ(find(Key<CName>("Ash"), kSearchPlaceAfter, kSearchByMainKey, NameCompare), 4);

  const CName vendor = Key<CName>("Fern", kVendorName);
  EXPECT_EQ(find(vendor, kSearchExact, kSearchByKind), -1);
  EXPECT_EQ(find(vendor, kSearchFindOrPlace, kSearchByKind), 2);
  EXPECT_EQ(find(vendor, kSearchFindOrPlace, kSearchByPosition), 3);
  EXPECT_EQ(find(Key<CName>("Gil", kVendorName), kSearchFindOrPlace, kSearchByKind), 4);
  // With no entries there is no place to point at, so the answer is null even in this mode.
  EXPECT_EQ(ELBSearch(&vendor, ids, 0, NameNameCompare, kSearchFindOrPlace, kSearchByKind), nullptr);
}

class ELQSortOn : public testing::TestWithParam<DBMgr::FileKind> {};

TEST_P(ELQSortOn, SortsByNameKindAndPosition) {
  const OpenCompany company({.kind = GetParam()});
  AddElement<CName>("Ash", [](NameType& name) { name.sortsLast = true; });
  AddElement<CName>("Fern", [](NameType& name) { name.type = kVendorName; });
  for (const char* name : {"Gil", "fern", "Fern", "Bo"}) AddElement<CName>(name);

  // Only the library's own sort needs element objects.
  const size_t blocks = Util::GetMemoryManager().LiveBlockCount();
  int32_t ids[] = {5, 4, 3, 2, 1, 6};
  ELQSort(GetNameListPtr(), ids, 6, NameNameCompare, kSearchByPosition);
  // Bo 6 comes first, then fern 4 and Fern 5, which differ only in case and go by position, then
  // the vendor Fern 2, Gil 3, and Ash 1, which is marked to sort last.
  EXPECT_THAT(ids, ElementsAre(6, 4, 5, 2, 3, 1));
  // The sort must leave the block count as it was for the SQL file, and must change it for the
  // other kind.
  EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount() == blocks, GetParam() == DBMgr::kSqlFile);

  int32_t withUnknown[] = {3, 77, 6};
  // A number without an element is neither dropped nor an error; it goes to the front.
  ELQSort(GetNameListPtr(), withUnknown, 3, NameNameCompare, kSearchByMainKey);
  EXPECT_THAT(withUnknown, ElementsAre(77, 6, 3));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ELQSortOn, testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile));

// A comparator that sorts while a sort is calling it. Sorting with EmpCompare works and gives 2,
// 1. Sorting with itself is refused, which leaves 1, 2 as they were and keeps the recursion from
// running without end.
int SortsInside(const CAbstractEdListElement* a, const CAbstractEdListElement* b) {
  int32_t ids[] = {1, 2};
  ELQSort(GetNameListPtr(), ids, 2, EmpCompare, kSearchByMainKey);
  EXPECT_THAT(ids, ElementsAre(2, 1));

  std::swap(ids[0], ids[1]);
  ELQSort(GetNameListPtr(), ids, 2, SortsInside, kSearchByMainKey);
  EXPECT_THAT(ids, ElementsAre(1, 2));
  // The inner sort ran by main key. The outer flavour and the mark on the list must still hold for
  // the rest of the outer sort.
  EXPECT_EQ(*GetSearchFlavor(), kSearchByKind);
  EXPECT_TRUE(GetNameListRef().flags & EdListTag::kBeingSorted);
  return EmpCompare(a, b);
}

TEST(ELQSort, RefusesOnlyToNestTheSameComparator) {
  const OpenCompany company;
  for (const char* name : {"Z", "A", "M"}) AddElement<CName>(name);
  int32_t ids[] = {1, 2, 3};
  ELQSort(GetNameListPtr(), ids, 3, SortsInside, kSearchByKind);
  EXPECT_THAT(ids, ElementsAre(2, 3, 1));
  // Once the outermost sort ends, the flavour is back at its start and the mark is gone.
  EXPECT_EQ(*GetSearchFlavor(), kSearchByMainKey);
  EXPECT_FALSE(GetNameListRef().flags & EdListTag::kBeingSorted);
}

}  // namespace
