// The base filter, bags, and the filters that hold other filters.
#include <random>
#include <string_view>
#include <vector>

#include "filter_fixture.h"
#include "vxtools/lists/filters/composite_filters.h"
#include "vxtools/lists/filters/ed_list_filter.h"
#include "vxtools/lists/filters/field_filters.h"
#include "vxtools/lists/filters/string_filter.h"

namespace {

struct Tally {
  int asked = 0;
  int deleted = 0;
};

// Gives a fixed answer and counts the questions and its own deletion. The destructor writes to the
// tally, so the tally has to outlive the filter and the bag that owns it.
class CountingFilter : public CFilter {
 public:
  CountingFilter(Tally& tally, bool answer, int32_t field = kFieldName)
      : CFilter(kMainComponent, field), m_tally(tally), m_answer(answer) {}
  ~CountingFilter() override { ++m_tally.deleted; }

  bool In(void*) override {
    ++m_tally.asked;
    return m_answer;
  }

 private:
  Tally& m_tally;
  bool m_answer;
};

CFilter* TypeIs(int32_t type) { return new CLongFilter(kMainComponent, kFieldType, type, 0, kFilterEqual); }
CFilter* NameHas(const char* text) { return new CStringFilter(kMainComponent, kFieldName, text); }

class Filters : public FilterTest {
 protected:
  Filters() {
    // The terms come first because the names store their record numbers. Cole gets no terms, and
    // the constants below rely on the names being added in this order.
    const int32_t net30 = AddElement<CTerm>("Net 30").GetRecNum(),
                  cash = AddElement<CTerm>("Cash").GetRecNum();
    AddElement<CName>("Acme", [&](NameType& name) { name.terms = net30, name.customValues = {"", "North"}; });
    AddElement<CName>("Birch", [&](NameType& name) { name.terms = cash; });
    AddElement<CName>("Cole", [](NameType& name) { name.type = kVendorName; });
  }

  static constexpr int32_t kAcme = 1, kBirch = 2, kCole = 3, kNobody = 99;
};

TEST_F(Filters, TakeTheFieldFromTheRecordOrHeaderThatTheCallerHolds) {
  CFilter& vendors = InBag(kNameList, TypeIs(kVendorName));
  EXPECT_EQ(Kept(kNameList, vendors), "Cole");
  // The number says Acme, but the record and the header are Cole's, and a vendor is found: the
  // type comes from what the caller holds.
  EXPECT_TRUE(vendors.ElementIn(kAcme, RecordOf(kNameList, kCole)));
  EXPECT_TRUE(vendors.ElementInHeader(kAcme, HeaderOf(kNameList, kCole)));

  // A header does not hold the name.
  CFilter& acme = InBag(kNameList, NameHas("acme"));
  // The name is therefore looked up by the number, which is Acme's, although the header is Cole's.
  // With Cole's record at hand the name comes from there, and the filter refuses.
  EXPECT_TRUE(acme.ElementInHeader(kAcme, HeaderOf(kNameList, kCole)));
  EXPECT_FALSE(acme.ElementIn(kAcme, RecordOf(kNameList, kCole)));
}

// The list's index gives stored names and balances; an edited record gives them too, by another road.
TEST_F(Filters, StoredElementsAnswerAsTheirRecordsDo) {
  std::mt19937 random(4);
  const auto anyOf = [&](std::string_view choices) { return choices[random() % choices.size()]; };
  for (int i = 0; i < 300; ++i) {
    std::string name(1 + random() % 24, ' ');
    for (char& c : name) c = anyOf("aAbBo: \xE9");
    if (name.find(':') != name.npos) continue;  // A level separator makes no legal name.
    AddElement<CName>(name, [&](NameType& record) {
      record.balance = BalCreate(random() % 2 ? kBalPlus : kBalMinus, random() % 20, random() % 100);
    });
  }
  const BalType ten = Money("10"), five = Money("5");
  const std::vector<CFilter*> filters = {
      new CStringFilter(kMainComponent, kFieldName, "b", "", kFilterWordStart),
      new CStringFilter(kMainComponent, kFieldName, "ab", "", kFilterWordStart),
      new CStringFilter(kMainComponent, kFieldName, "o b", "", kFilterWordStart),
      new CStringFilter(kMainComponent, kFieldName, "", "", kFilterWordStart),
      new CStringFilter(kMainComponent, kFieldName, "bo", "", kFilterContains),
      new CStringFilter(kMainComponent, kFieldName, "B", "", kFilterBelow),
      new CBalTypeFilter(kMainComponent, kFieldBalance, ten, {}, kFilterAbove),
      new CBalTypeFilter(kMainComponent, kFieldBalance, five, ten, kFilterBetween),
      new CAltBalTypeFilter(kMainComponent, kFieldBalance, five, CAltBalTypeFilter::kLess),
  };
  for (CFilter* filter : filters) {
    InBag(kNameList, filter);
    const std::string kept = Kept(kNameList, *filter);
    EXPECT_EQ(kept, KeptByRecord(kNameList, *filter)) << typeid(*filter).name();
    // Two empty answers would agree too, so each filter must also keep something.
    EXPECT_NE(kept, "") << typeid(*filter).name();
  }
}

TEST_F(Filters, AcceptNothingWithoutBagDictionaryElementOrField) {
  CFilterBag bare;
  // The base filter accepts once it can reach the field, so the steps below supply what it needs
  // one at a time: no bag, a bag without a dictionary, then both. Number 99 names no element, and
  // names have no sales price, so these two cases still fail.
  auto* filter = new CFilter(kMainComponent, kFieldName);
  const auto accepts = [&](int32_t recNum) {
    return filter->ElementIn(recNum, nullptr) || filter->ElementInHeader(recNum, nullptr);
  };
  EXPECT_FALSE(accepts(kAcme));
  bare.Add(filter);
  EXPECT_FALSE(accepts(kAcme));
  bare.SetPDict(kNameDict);
  EXPECT_TRUE(accepts(kAcme));
  EXPECT_FALSE(accepts(kNobody));
  EXPECT_EQ(Kept(kNameList, InBag(kNameList, new CFilter(kMainComponent, kFieldSalesPrice))), "");

  EXPECT_FALSE(filter->FillCacheNow(nullptr));
  EXPECT_TRUE(log.HasFailedCheck("FALSE"));
}

TEST_F(Filters, CustomFieldThatIsNotInUseKeepsNothingOut) {
  CFilter& north = InBag(kNameList, new CStringFilter(kCustomFieldComponent, 1, "north"));
  // Position 1 is not in use yet, so asking by number lets even Birch and Cole through, which have
  // no value there. Asking with a header compares the value regardless.
  EXPECT_EQ(Kept(kNameList, north), "Acme Birch Cole");
  EXPECT_EQ(KeptByHeader(kNameList, north), "Acme");

  GetNameListRef().customFields->inUse[1][0] = 1;
  EXPECT_EQ(Kept(kNameList, north), "Acme");
}

TEST_F(Filters, BagDeletesEachFilterOnceUnlessItCouldNotTakeIt) {
  Tally tally;
  // Lives on the stack, so the bag must not delete it. Add returns false when it gets no memory,
  // and the filter then stays with the caller.
  CountingFilter refused(tally, true);
  {
    CFilterBag bag;
    {
      const Support::FailingAllocations noMemory;
      EXPECT_FALSE(bag.Add(&refused));
    }
    // Fifty filters sit in the bag directly and one more inside a redirect inside an OR filter, so
    // deletion has to pass down two levels. That makes 50 + 1 = 51; the refused filter is still
    // alive and adds nothing.
    for (int i = 0; i < 50; ++i) bag.Add(new CountingFilter(tally, true));
    auto* either = new CORFilter;
    either->Add(
        new CRecNumRedirectFilter(kMainComponent, kFieldTerms, nullptr, new CountingFilter(tally, true)));
    bag.Add(either);
  }
  EXPECT_EQ(tally.deleted, 51);
}

TEST_F(Filters, IteratorWalksBothWaysOverRemovedSlots) {
  CFilterBag bag;
  EXPECT_EQ(UFilterIterator(&bag).First(), nullptr);
  EXPECT_EQ(UFilterIterator(static_cast<CFilterBag*>(nullptr)).Last(), nullptr);

  CFilter *first = TypeIs(0), *last = TypeIs(2);
  const std::unique_ptr<CFilter> removed(TypeIs(1));
  for (CFilter* filter : {first, removed.get(), last}) bag.Add(filter);
  bag.GetFiltersList()->Remove(1);

  UFilterIterator walk(&bag);
  EXPECT_EQ(walk.Next(), first);
  // The copy keeps its own place at slot 0 while the first iterator goes on past the empty slot 1
  // to slot 2. Going back from slot 0 gives null, and Last followed by Prev skips the empty slot
  // again.
  UFilterIterator copy = walk;
  EXPECT_EQ(walk.Next(), last);
  EXPECT_EQ(walk.GetCurItem(), 2u);
  EXPECT_EQ(walk.Next(), nullptr);
  EXPECT_EQ(copy.Prev(), nullptr);
  EXPECT_EQ(copy.Last(), last);
  EXPECT_EQ(copy.Prev(), first);
}

TEST_F(Filters, BagsAreEqualWhenEachFilterOfEitherHasAPartner) {
  const auto bagOf = [](std::initializer_list<int32_t> types, DictIdType dictionary = kNameDict) {
    auto bag = std::make_unique<CFilterBag>();
    bag->SetPDict(dictionary);
    for (const int32_t type : types) bag->Add(TypeIs(type));
    return bag;
  };
  EXPECT_TRUE(CFilterBag() == CFilterBag());
  EXPECT_TRUE(*bagOf({1, 2}) == *bagOf({2, 1}));
  // Both filters of {1, 1} have a partner in {1, 2}, but the 2 has none, so the comparison must
  // run both ways. The pair {1} and {1, 1} shows that the number of filters matters as well.
  EXPECT_FALSE(*bagOf({1, 1}) == *bagOf({1, 2}));
  EXPECT_FALSE(*bagOf({1, 2}) == *bagOf({1, 1}));
  EXPECT_FALSE(*bagOf({1}) == *bagOf({1, 1}));
  EXPECT_FALSE(*bagOf({1}) == *bagOf({1}, kItemDict));
  EXPECT_FALSE(*bagOf({}) == CFilterBag());

  const auto bag = bagOf({});
  bag->SetHasCalculatedFields();
  EXPECT_FALSE(*bag == *bagOf({}));
  const EdListCritTag all;
  bag->Add(new CEdListFilter(kMainComponent, kFieldTerms, kTermList, 0, &all));
  // Unequal does not prove different contents: with the list filter in it, this bag does not even
  // equal itself.
  EXPECT_FALSE(*bag == *bag);
}

TEST_F(Filters, RedirectTestsTheElementThatTheFieldNames) {
  const auto termsThat = [&](CFilter* inner) {
    CElDictionary* terms = GetElDictionary(DictIdOf(kTermList));
    return Kept(kNameList,
                InBag(kNameList, new CRecNumRedirectFilter(kMainComponent, kFieldTerms, terms, inner)));
  };
  EXPECT_EQ(termsThat(NameHas("net")), "Acme");
  EXPECT_EQ(termsThat(new CFilter(kMainComponent, kFieldName)), "Acme Birch");  // Cole has none.

  // The OR filter gets the dictionary of the terms, because its filters test the names of terms
  // and not those of the outer list. No terms match net 60, so Birch comes from the second filter.
  auto* either = new CORFilter(kMainComponent, kFieldName, GetElDictionary(DictIdOf(kTermList)));
  either->Add(NameHas("net 60"));
  either->Add(NameHas("cash"));
  EXPECT_EQ(termsThat(either), "Birch");
}

TEST_F(Filters, OrAsksInOrderUntilOneAccepts) {
  Tally withoutData, refusing, last;
  CFilterBag bag;
  bag.SetPDict(kNameDict);
  auto& either = *new CORFilter;
  bag.Add(&either);
  either.Add(new CountingFilter(withoutData, true, kNoFilterField));
  either.Add(new CountingFilter(refusing, false));
  either.Add(NameHas("acme"));
  either.Add(TypeIs(kVendorName));
  either.Add(new CountingFilter(last, false));

  EXPECT_EQ(Kept(kNameList, either), "Acme Cole");
  // The filter without a field is passed over. The refusing one is asked for all three names, but
  // the last one just for Birch, since Acme is accepted by name and Cole by type before it. The
  // counts are read before the calls below can add to them.
  EXPECT_EQ(withoutData.asked, 0);
  EXPECT_EQ(refusing.asked, 3);
  EXPECT_EQ(last.asked, 1);
  EXPECT_TRUE(either.ElementIn(kBirch, RecordOf(kNameList, kAcme)));
  EXPECT_TRUE(either.ElementInHeader(kBirch, HeaderOf(kNameList, kCole)));
  // The header gives Acme's type but no name, so the name is looked up by number and is Birch:
  // neither test accepts.
  EXPECT_FALSE(either.ElementInHeader(kBirch, HeaderOf(kNameList, kAcme)));
}

TEST_F(Filters, OrWithoutABagAnswersOnlyInAndOnlyWithItsOwnDictionary) {
  CORFilter withDictionary(kMainComponent, kFieldName, GetElDictionary(kNameDict)), without;
  withDictionary.Add(NameHas("acme"));
  without.Add(NameHas("acme"));
  without.Add(new CStringFilter(kMainComponent, kFieldNotes, "late"));

  // Carries the record number alone, so the inner filters can reach the name just through the
  // dictionary of the OR filter.
  FieldIndependentInfo acme(kAcme, nullptr, nullptr);
  EXPECT_TRUE(withDictionary.In(&acme));
  EXPECT_FALSE(without.In(&acme));
  EXPECT_EQ(Kept(kNameList, withDictionary) + KeptByHeader(kNameList, withDictionary), "");
}

TEST_F(Filters, ListFilterSelectsElementsAndThoseBelowThem) {
  const int32_t tax = AddElement<CAccnt>("Tax").GetRecNum();
  for (const char* name : {"Tax:State", "Tax:State:City", "Bank"}) {
    const CAccnt account = AddElement<CAccnt>(name);
    AddElement<CItem>(account.GetName(),
                      [&](ItemType& item) { item.inventoryAccount = account.GetRecNum(); });
  }
  const auto itemsOf = [](uint16_t level, const EdListCritTag& crit) {
    CEdListFilter filter(kMainComponent, kFieldInventoryAccount, kAccountList, level, &crit);
    return NamesWhere(kItemList, [&](int32_t recNum) {
      int32_t account = CItem(recNum).Record().inventoryAccount;
      return filter.In(&account);
    });
  };
  // Codes from the count of the whole-list criteria upwards stand for single elements: record
  // number 1 gets the count itself, number 2 the count plus 1. The level tells how far below that
  // element an account may lie: 0 takes Tax alone, which no item uses, 1 adds State and 2 adds
  // City.
  const EdListCritTag one = {.code = EdListCritHowMany(GetAccntListPtr(), kWholeList) + tax - 1};
  EXPECT_EQ(itemsOf(0, one), "");
  EXPECT_EQ(itemsOf(1, one), "State");
  EXPECT_EQ(itemsOf(2, one), "State City");

  const size_t blocks = Util::GetMemoryManager().LiveBlockCount();
  // Tax, State and City take the numbers 1 to 3 and Bank takes 4, the last bit of a map of five
  // that starts at 0.
  EdListCritTag picked = {.code = kCritSelection, .bits = InitBitMap(5)};
  SetBitN(picked.bits, 4);
  EXPECT_EQ(itemsOf(0, picked), "Bank");
  EdListCritFree(&picked);
  EXPECT_EQ(Util::GetMemoryManager().LiveBlockCount(), blocks);
}

TEST_F(Filters, ListFilterOnSitesAsksWhereAnItemIsStocked) {
  AddElement<CItem>("Bolt");
  const int32_t nut = AddElement<CItem>("Nut").GetRecNum();
  const int32_t depot = 1;  // As a code of any other criterion, this would mean a selection.
  AddElement<CItemSite>("Nuts", [&](ItemSiteType& stock) { stock.item = nut, stock.site = depot; });
  const auto at = [](uint32_t site) {
    const EdListCritTag crit = {.code = site};
    return new CEdListFilter(kMainComponent, kFieldStockedAtSite, kSiteList, 0, &crit);
  };

  CFilter& atDepot = InBag(kItemList, at(depot));
  EXPECT_EQ(atDepot.GetApplyType(), CFilter::kApplyToRecNum);
  EXPECT_EQ(Kept(kItemList, atDepot), "Nut");
  EXPECT_EQ(KeptByHeader(kItemList, atDepot), "Nut");
  // Nothing is stocked at site 7, while site 0 lets both items through, stocked or not. Names are
  // not items, so even site 0 keeps none of them.
  EXPECT_EQ(Kept(kItemList, InBag(kItemList, at(7))), "");
  EXPECT_EQ(Kept(kItemList, InBag(kItemList, at(0))), "Bolt Nut");
  EXPECT_EQ(Kept(kNameList, InBag(kNameList, at(0))), "");

  int32_t recNum = nut;
  // In a bag the filter accepts this item, but without one it refuses it.
  EXPECT_FALSE(std::unique_ptr<CFilter>(at(depot))->In(&recNum));
}

}  // namespace
