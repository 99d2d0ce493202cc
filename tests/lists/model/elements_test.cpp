// The reference host's lists: what is stored, and how memory follows the file.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/amounts.h"
#include "support/child_process.h"
#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxhost/list_view.h"
#include "vxhost/notices.h"
#include "vxtools/core/collation.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/filters/filter_bag.h"
#include "vxtools/lists/filters/string_filter.h"
#include "vxtools/lists/imports/element_dictionary.h"
#include "vxtools/lists/imports/items.h"
#include "vxtools/lists/imports/list_changes.h"
#include "vxtools/lists/sorting/sort_bag.h"
#include "vxtools/transactions/imports/deferred_writes.h"

namespace {

using namespace VxEnumerations;
using namespace Support;
using Host::AddElement;
using Host::ChangeElement;
using testing::ElementsAre;
using testing::Pair;

// Keeps the notices it hears as pairs of message and record number, in the order of arrival. A
// notice need not name an element; such a one, which speaks of the list as a whole, is kept with
// the number 0.
struct ViewListener : CNotify<CNotifyDataEdListElementForUI> {
  void OnNotify(const CNotifyDataEdListElementForUI* change) override {
    heard.emplace_back(change->message, change->element ? change->element->GetRecNum() : 0);
  }

  std::vector<std::pair<EdListMessage, int32_t>> heard;
};

// The inner block closes the company, so the checks below it read what came back from the file and
// not what was still in memory.
TEST(ListElements, EveryKindOfFieldSurvivesReopening) {
  {
    const OpenCompany company;
    AddElement<CItem>("Kit", [](ItemType& item) {
      item.type = ITEM_GROUP;
      item.description = "Caf\xE9";
      item.salesPrice = Qty("8.25%");
      item.isUsedOnPurchTrans = true;
      item.subItems = {7, 3};
      // These values fill the slots 0 to 2. A slot that was never filled, such as 14 below, reads
      // as an empty string.
      item.customValues = {"", "", "Blue"};
    });
    AddElement<CCurrency>("Euro", [](CurrencyType& currency) { currency.exchangeRate = 1.25f; });
    EXPECT_TRUE(AddElement<CItem>("Dropped").DeleteFromDisk());
  }
  EXPECT_FALSE(CItem(1).IsValid());

  const OpenCompany company;
  const CItem kit(1);
  EXPECT_EQ(kit.GetType(), ITEM_GROUP);
  EXPECT_EQ(kit.GetNameAndDescription(kShowNameAndDescription), "Kit - Caf\xE9");
  EXPECT_EQ(Describe(kit.GetSalesPrice()), Describe(Qty("8.25%")));
  EXPECT_TRUE(kit.GetIsUsedOnPurchTrans());
  EXPECT_THAT(kit.Record().subItems, ElementsAre(7, 3));
  EXPECT_STREQ(kit.GetCustFieldData(2), "Blue");
  EXPECT_STREQ(kit.GetCustFieldData(14), "");
  EXPECT_NE(kit.GetTimeStamp(), 0u);
  EXPECT_EQ(CCurrency(1).Record().exchangeRate, 1.25f);

  EXPECT_FALSE(CItem(2).IsValid());
  // One element is in use, although number 2 was given out as well. The next one becomes 3, as the
  // number of a deleted element is not used again, even after reopening.
  EXPECT_EQ(GetItemListRef().GetTotUsed(), 1);
  EXPECT_EQ(AddElement<CItem>("Next").GetRecNum(), 3);
}

// The path in a new name picks the parent, which must exist already, so parents are added before
// their children. The numbers are Van 1, Bank 2, Fuel 3, Savings 4, Diesel 5 and Tyres 6.
TEST(ListElements, HierarchyGivesViewOrderAndQualifiedNames) {
  const OpenCompany company;
  for (const char* name : {"Van", "Bank", "Van:Fuel", "Bank:Savings", "Van:Fuel:Diesel", "Van:Tyres"})
    ASSERT_TRUE(AddElement<CAccnt>(name).IsValid());
  EXPECT_THAT(QualifiedNames(GetAccntListPtr()),
              ElementsAre("Van", "Van:Fuel", "Van:Fuel:Diesel", "Van:Tyres", "Bank", "Bank:Savings"));

  ASSERT_TRUE(ChangeElement(CAccnt(1), [](AccntType& van) {
    van.parent = 4;
    van.number = "610";
  }));
  CAccnt diesel;
  // A search takes the full path and ignores case. Van has left the top level, so its bare name
  // finds nothing, and the failed search leaves diesel as it was for the checks that follow.
  ASSERT_TRUE(diesel.FindByName("bank:SAVINGS:van:fuel:diesel"));
  EXPECT_FALSE(diesel.FindByName("Van"));
  // Levels count from 0 at the top: Bank 0, Savings 1, Van 2, Fuel 3, Diesel 4. Positions count
  // from 1, and with four accounts before it Diesel has position 5.
  EXPECT_EQ(diesel.GetSublevel(), 4);
  EXPECT_EQ(diesel.GetIndexPosition(), 5);

  PrefGetPrefHandle()->SetUseANumbers(true);
  // The 1 is Van's record number, not a level. The given text replaces Van's name, while its
  // number 610 still comes from the record; accounts without a number show the name alone.
  EXPECT_EQ(diesel.GetQualifiedNameWithData(1, "Car"), "Bank:Savings:610 \xB7 Car:Fuel:Diesel");
  PrefGetPrefHandle()->SetShowLowestSub(true);
  EXPECT_EQ(diesel.GetQualifiedName(), "Diesel");
}

TEST(ListElements, BadRecordsAreRefusedWhole) {
  const OpenCompany company;
  CName top = AddElement<CName>("Top");
  AddElement<CName>("Top:Job");

  using Change = void (*)(NameType&);
  // Each lambda has a type of its own, so the list needs the function pointer type spelled out.
  // The three parents are the element itself, its own child, which would close a loop, and a
  // number that does not exist.
  for (const Change change : std::initializer_list<Change>{
           [](NameType& name) { name.name = ""; },
           [](NameType& name) { name.name = "A:B"; },
           [](NameType& name) { name.name = std::string(kElementNameSize, 'x'); },
           [](NameType& name) { name.customValues.resize(31); },
           [](NameType& name) { name.parent = 1; },
           [](NameType& name) { name.parent = 2; },
           [](NameType& name) { name.parent = 3; },
       }) {
    EXPECT_FALSE(ChangeElement(top, change));
  }
  EXPECT_FALSE(top.DeleteFromDisk());
  EXPECT_FALSE(AddElement<CName>("Nobody:Job").IsValid());
  EXPECT_THAT(QualifiedNames(GetNameListPtr()), ElementsAre("Top", "Top:Job"));
}

TEST(ListElements, AnObjectKeepsItsOwnCopyAndCannotOverwriteANewerOne) {
  const OpenCompany company;
  CName first = AddElement<CName>("Acme");
  CName second = first;
  first.Edit().name = "Acme Ltd";
  EXPECT_STREQ(CName(1).GetName(), "Acme");
  ASSERT_TRUE(first.WriteToDisk());

  EXPECT_STREQ(second.GetName(), "Acme");
  // The record was replaced after second was copied. Writing it would put Acme back over Acme Ltd,
  // so it is refused.
  EXPECT_FALSE(second.WriteToDisk());
  EXPECT_STREQ(CName(1).GetName(), "Acme Ltd");
}

TEST(ListElements, AFailedCommitPutsTheListBack) {
  const OpenCompany company;
  CName kept = AddElement<CName>("Kept");
  CName dropped = AddElement<CName>("Kept:Dropped");
  ViewListener views;

  const int32_t result = InWriteBracket([&] {
    EXPECT_TRUE(dropped.DeleteFromDisk());
    EXPECT_TRUE(ChangeElement(kept, [](NameType& name) { name.name = "Renamed"; }));
    AddElement<CName>("Added");
    // Forgets the notices of the three changes, so that what is heard below comes from undoing
    // them.
    views.heard.clear();
    Host::FailOpenTransaction(kDBRetry);
  });
  ASSERT_EQ(result, kTransactionRetry);

  EXPECT_THAT(QualifiedNames(GetNameListPtr()), ElementsAre("Kept", "Kept:Dropped"));
  // The steps are undone from last to first, each reported as what it means to a view: Added goes,
  // the old name returns, and Dropped comes back.
  EXPECT_THAT(views.heard,
              ElementsAre(Pair(kElementDeleted, 3), Pair(kElementChanged, 1), Pair(kElementAdded, 2)));
  // The object from before the bracket can still be written to the restored record. Number 3 is
  // given out again because its element was never committed, unlike the number of a deleted one.
  EXPECT_TRUE(kept.WriteToDisk());
  EXPECT_EQ(AddElement<CName>("Added").GetRecNum(), 3);
}

TEST(ListElements, ADamagedListIsNeitherShownNorWritten) {
  {
    const OpenCompany company;
    AddElement<CName>("Acme", [](NameType& name) { name.balance = Money("5"); });
  }
  // Overwrites one stored value while the company is closed. That is enough to make the whole list
  // unreadable: no element is found, and none can be added.
  TamperWithCompanyFile("UPDATE list_fields SET value = x'00' WHERE field = 11");

  const OpenCompany company;
  const EventRecorder log;
  EXPECT_FALSE(CName(1).IsValid());
  EXPECT_FALSE(AddElement<CName>("Other").IsValid());
  EXPECT_TRUE(log.Has("The list Names cannot be read."));
}

TEST(ListElements, AnotherUsersChangesArriveWithTheirNotice) {
  CreateCompanyFile();
  ChildProcess other([](const Channel& parent) {
    parent.Receive();
    const OpenCompany company(kOpenShared, 2);
    // In the order of their last writes, the two would for a moment be each other's parents.
    ASSERT_TRUE(ChangeElement(CName(2), [](NameType& name) { name.parent = 0; }));
    ASSERT_TRUE(ChangeElement(CName(1), [](NameType& name) { name.parent = 2; }));
    ASSERT_TRUE(ChangeElement(CName(2), [](NameType& name) { name.name = "Top"; }));
  });
  const OpenCompany company(kOpenShared, 1);
  AddElement<CName>("A");
  AddElement<CName>("A:B");
  ViewListener views;
  other.Send();
  ASSERT_EQ(other.Wait(), 0);

  EXPECT_THAT(QualifiedNames(GetNameListPtr()), ElementsAre("A", "A:B"));
  Host::DeliverNotices();
  EXPECT_THAT(QualifiedNames(GetNameListPtr()), ElementsAre("Top", "Top:A"));
  // Element 2 was saved twice but is reported once. Taking over the new parent of 1 while 2 still
  // stood below 1 would close a loop, so both must be in place before the list is arranged again.
  EXPECT_THAT(views.heard, ElementsAre(Pair(kElementChanged, 1), Pair(kElementChanged, 2)));
}

TEST(ListElements, NotificationsCanBeHeldBack) {
  const OpenCompany company;
  ViewListener views;
  // What changes inside this pair of calls is reported as one notice without an element, hence the
  // number 0.
  EdListBeginChanges(GetNameListPtr());
  AddElement<CName>("Quiet");
  EdListEndChanges(GetNameListPtr(), true);

  // Suspending delays a notice without merging or losing it: it arrives on resuming and still
  // names element 2.
  EdListRefreshSuspendNotification();
  AddElement<CName>("Late");
  EXPECT_THAT(views.heard, ElementsAre(Pair(kElementChanged, 0)));
  EdListRefreshResumeNotification();
  EXPECT_THAT(views.heard, ElementsAre(Pair(kElementChanged, 0), Pair(kElementAdded, 2)));
}

TEST(ListElements, AWalkShowsOneViewAndSurvivesChanges) {
  const OpenCompany company;
  for (const char* name : {"A", "B", "C", "D"})
    AddElement<CName>(name, [](NameType& n) { n.type = kVendorName; });
  AddElement<CName>("Customer");
  ChangeElement(CName(2), [](NameType& name) { name.inactive = true; });

  std::string seen;
  EdListViewIter vendors(GetNameListPtr(), CName(1).GetView(), kHideInactive);
  CName name;
  for (vendors.First(name); name.IsValid(); vendors.Next(name)) {
    seen += name.GetName();
    // C goes while the walk stands on A, and the walk must still reach D, passing over the
    // inactive B. On the second pass number 3 is already gone and the call changes nothing.
    CName(3).DeleteFromDisk();
  }
  EXPECT_EQ(seen, "AD");
}

TEST(ListElements, PinnedFieldDataOutlivesItsElementUntilTheLastPinEnds) {
  const OpenCompany company;
  // A std::string may hold a short text inside itself. Characters of this length have a block of
  // their own, which would be freed along with the old record.
  constexpr char kLongName[] = "A name too long to sit inside its object";
  AddElement<CName>(kLongName);
  // Pins nest: the first end below leaves one in force, so the old text must still be readable
  // after it.
  ELBeginPinningElementData();
  ELBeginPinningElementData();
  const auto* name =
      static_cast<const char*>(GetElDictionary(kNameDict)->GetDataPtr(1, kMainComponent, kFieldName));
  ASSERT_TRUE(ChangeElement(CName(1), [](NameType& changed) { changed.name = "Short"; }));
  ELEndPinningElementData();
  EXPECT_STREQ(name, kLongName);
  EXPECT_STREQ(CName(1).GetName(), "Short");
  ELEndPinningElementData();
}

// Each number from 1 to two beyond the last: whether the element is there, and the name and balance that the
// list's index gives for it, told apart from what its record holds.
std::vector<std::string> IndexAgainstRecords() {
  CElDictionary& names = *GetElDictionary(kNameDict);
  const std::span<const ListIndexEntry> index = names.GetIndex();
  std::vector<std::string> differences;
  for (int32_t recNum = 1; recNum <= GetNameListRef().GetFileCount() + 2; ++recNum) {
    const auto* name = static_cast<const char*>(names.GetDataPtr(recNum, kMainComponent, kFieldName));
    const auto* balance =
        static_cast<const BalType*>(names.GetDataPtr(recNum, kMainComponent, kFieldBalance));
    // Record numbers start at 1 and the index at 0, so element 3 is at index[2]. A null name marks
    // a number without an element, and a number past the end counts the same.
    const ListIndexEntry* entry =
        recNum <= std::ssize(index) && index[recNum - 1].name ? &index[recNum - 1] : nullptr;
    if (!name && !entry) continue;
    // The null tests come first and guard the rest: texts and balances are compared only when both
    // sides exist.
    if (!name || !entry || std::strcmp(entry->name, name) != 0 || entry->nameLength != std::strlen(name) ||
        !(entry->balance == *balance)) {
      differences.push_back(std::to_string(recNum) + ": " + (name ? name : "none") + " against " +
                            (entry ? entry->name : "none"));
    }
  }
  return differences;
}

// The index, and a filter that has read it before, follow the list through each way that a record is
// replaced: a write, a delete, a rollback, another user's save, closing the file, and many renames.
TEST(ListIndex, FollowsEveryReplacementOfARecord) {
  CreateCompanyFile();
  ChildProcess other([](const Channel& parent) {
    parent.Receive();
    const OpenCompany company(kOpenShared, 2);
    ASSERT_TRUE(ChangeElement(CName(1), [](NameType& name) { name.name = "Bramble Books"; }));
    AddElement<CName>("Cobb Carpentry", [](NameType& name) { name.balance = Money("7"); });
  });
  // Held by pointer, so that the company can be closed and opened again while the bag and its
  // filter live on.
  auto company = std::make_unique<OpenCompany>(kOpenShared, 1);
  CFilterBag bag;
  bag.SetPDict(kNameDict);
  // Looks for a b at the start of any word, so a name such as Small Beam would match by its
  // second.
  CFilter* filter = new CStringFilter(kMainComponent, kFieldName, "b", "", kFilterWordStart);
  bag.Add(filter);
  const auto startsWithB = [&] {
    std::string found;
    for (int32_t recNum = 1; recNum <= GetNameListRef().GetFileCount(); ++recNum)
      if (filter->ElementIn(recNum, nullptr)) found += std::to_string(recNum);
    return found;
  };

  AddElement<CName>("Acme", [](NameType& name) { name.balance = Money("12.50"); });
  AddElement<CName>("Acme:Big Roof");
  // This first call makes the filter read the index, so a later answer could be out of date.
  EXPECT_EQ(startsWithB(), "2");
  ASSERT_TRUE(ChangeElement(CName(2), [](NameType& name) {
    name.name = "Small Roof";
    name.balance = Money("-3");
  }));
  AddElement<CName>("Birch");
  EXPECT_EQ(startsWithB(), "3");
  EXPECT_THAT(IndexAgainstRecords(), ElementsAre());

  ASSERT_TRUE(CName(3).DeleteFromDisk());
  EXPECT_EQ(startsWithB(), "");
  InWriteBracket([] {
    AddElement<CName>("Bolt");
    ASSERT_TRUE(ChangeElement(CName(1), [](NameType& name) { name.name = "Bay"; }));
    Host::FailOpenTransaction(kDBRetry);
  });
  EXPECT_EQ(startsWithB(), "");
  EXPECT_THAT(IndexAgainstRecords(), ElementsAre());

  other.Send();
  ASSERT_EQ(other.Wait(), 0);
  Host::DeliverNotices();
  EXPECT_EQ(startsWithB(), "1");
  EXPECT_THAT(IndexAgainstRecords(), ElementsAre());

  // The reset has to come first: assigning the new company directly would open it before the old
  // one was closed. While the file is closed, the filter finds nothing.
  company.reset();
  EXPECT_EQ(startsWithB(), "");
  company = std::make_unique<OpenCompany>(kOpenShared, 1);
  EXPECT_EQ(startsWithB(), "1");

  // Enough to leave more dead names than live ones, which are then gathered again.
  for (int round = 0; round < 2000; ++round) {
    ASSERT_TRUE(ChangeElement(CName(2), [&](NameType& name) {
      name.name = std::string(30, 'a' + round % 26) + (round % 2 ? " Beam" : " Rafter");
    }));
  }
  // The last round is 1999, an odd one, and 1999 % 26 is 23, so element 2 ends as thirty letters x
  // followed by Beam. That second word matches, and element 1 is still Bramble Books.
  EXPECT_EQ(startsWithB(), "12");
  EXPECT_THAT(IndexAgainstRecords(), ElementsAre());
}

// Sort bags read names and balances from the index too, and a window keeps its bag while the list changes
// under it: each new view of the same bags must follow the records, here against a plain model of them.
TEST(ListIndex, SortBagsThatOutliveTheirViewsFollowEveryReplacementOfARecord) {
  struct Stored {
    std::string name;
    int dollars;
  };
  std::map<int32_t, Stored> model;
  CreateCompanyFile();
  ChildProcess other([](const Channel& parent) {
    parent.Receive();
    const OpenCompany company(kOpenShared, 2);
    ASSERT_TRUE(ChangeElement(CName(1), [](NameType& name) {
      name.name = "Zulu";
      name.balance = Money("-4");
    }));
    AddElement<CName>("Bravo", [](NameType& name) { name.balance = Money("6"); });
  });
  auto company = std::make_unique<OpenCompany>(kOpenShared, 1);

  const auto bagOn = [](int32_t field) {
    auto bag = std::make_unique<CSortBag>();
    bag->SetPDict(kNameDict);
    bag->AddDictEntrySort(bag->GetPDict(), bag->GetPDict()->GetDictEntry(kMainComponent, field),
                          kMainComponent, false);
    return bag;
  };
  const auto byName = bagOn(kFieldName), byBalance = bagOn(kFieldBalance);
  // The names and the balances differ from each other, so each order has one answer.
  const auto expectOrdersOfTheModel = [&](const char* when) {
    std::vector<int32_t> names, balances;
    for (const auto& [recNum, stored] : model) names.push_back(recNum), balances.push_back(recNum);
    std::ranges::sort(names, [&](int32_t a, int32_t b) {
      return GlueCompare(model[a].name.c_str(), model[b].name.c_str()) < 0;
    });
    std::ranges::sort(balances, [&](int32_t a, int32_t b) { return model[a].dollars < model[b].dollars; });
    EXPECT_EQ(Host::ListView(*byName).RecNums(), names) << when;
    EXPECT_EQ(Host::ListView(*byBalance).RecNums(), balances) << when;
  };
  const auto add = [&](const std::string& name, int dollars) {
    const int32_t recNum = AddElement<CName>(name, [&](NameType& record) {
                             record.balance = Money(std::to_string(dollars));
                           }).GetRecNum();
    model[recNum] = {name, dollars};
  };
  // Sets both fields, so a caller repeats the one that stays: with Echo and 2, element 4 changes
  // only its balance.
  const auto change = [&](int32_t recNum, const std::string& name, int dollars) {
    ASSERT_TRUE(ChangeElement(CName(recNum), [&](NameType& record) {
      record.name = name;
      record.balance = Money(std::to_string(dollars));
    }));
    model[recNum] = {name, dollars};
  };

  add("Delta", 5), add("Alpha", 3), add("Charlie", 9), add("Echo", 1);
  expectOrdersOfTheModel("after the first saves");
  change(2, "Foxtrot", 10);
  change(4, "Echo", 2);
  // The names now give 3, 1, 4, 2 and the balances 4, 1, 3, 2, so both orders have moved.
  expectOrdersOfTheModel("after a rename and new balances");
  ASSERT_TRUE(CName(3).DeleteFromDisk());
  model.erase(3);
  expectOrdersOfTheModel("after a delete");
  // The model is left alone here. If a bag kept any of this, Aardvark would lead both orders and
  // element 1 would come last by balance.
  InWriteBracket([] {
    AddElement<CName>("Aardvark", [](NameType& name) { name.balance = Money("-100"); });
    ASSERT_TRUE(ChangeElement(CName(1), [](NameType& name) { name.balance = Money("1000"); }));
    Host::FailOpenTransaction(kDBRetry);
  });
  expectOrdersOfTheModel("after a rollback");

  other.Send();
  ASSERT_EQ(other.Wait(), 0);
  Host::DeliverNotices();
  model[1] = {"Zulu", -4};
  // Bravo gets number 5, which Aardvark held only until the rollback. The names now give 5, 4, 2,
  // 1 and the balances 1, 4, 5, 2.
  model[5] = {"Bravo", 6};
  expectOrdersOfTheModel("after another user's save");

  company.reset();
  company = std::make_unique<OpenCompany>(kOpenShared, 1);
  expectOrdersOfTheModel("after the file was opened again");
}

TEST(ListIndex, APinnedNameStaysReadableWhileItsRecordIsReplacedAgainAndAgain) {
  const OpenCompany company;
  AddElement<CName>("Oldest name");
  ELBeginPinningElementData();
  const char* pinned = GetElDictionary(kNameDict)->GetIndex()[0].name;
  // The renames pile up replaced names in the index. Gathering the live ones again must neither
  // move nor free the pinned text.
  for (int round = 0; round < 2000; ++round) {
    ASSERT_TRUE(
        ChangeElement(CName(1), [&](NameType& name) { name.name = std::string(40, 'a' + round % 26); }));
  }
  EXPECT_STREQ(pinned, "Oldest name");
  ELEndPinningElementData();
  EXPECT_THAT(IndexAgainstRecords(), ElementsAre());
}

TEST(ElementDictionary, ReachesStoredAndEditedRecords) {
  const OpenCompany company;
  AddElement<CName>("Acme");
  CName job = AddElement<CName>("Acme:Roof", [](NameType& name) { name.balance = Money("12.50"); });
  CElDictionary& names = *GetElDictionary(kNameDict);
  const auto text = [](void* data) { return std::string(static_cast<const char*>(data)); };

  EXPECT_EQ(GetElDictionary(kItemDict)->GetEdList(), GetItemListPtr());
  EXPECT_EQ(text(names.GetDataPtr(2, kMainComponent, kFieldQualifiedName)), "Acme:Roof");
  EXPECT_EQ(names.GetDataPtr(3, kMainComponent, kFieldName), nullptr);
  EXPECT_EQ(names.GetDataPtr(2, kMainComponent, kFieldSalesPrice), nullptr);
  EXPECT_EQ(names.GetHeaderDataPtr(2, kMainComponent, kFieldName, nullptr), nullptr);

  job.Edit().balance = Money("1");
  job.SetCustFieldData(4, "Slate");
  // The custom field is taken from the object passed in, so the unsaved Slate shows. The balance
  // still comes from the stored record: 12.50, not the edited 1.
  EXPECT_EQ(text(names.GetDataPtrFromDisk(&job.Edit(), 2, kCustomFieldComponent, 4, true)), "Slate");
  EXPECT_EQ(
      *static_cast<BalType*>(names.GetDataPtrFromDisk(&job.Edit(), 2, kMainComponent, kFieldBalance, true)),
      Money("12.50"));

  EXPECT_FALSE(names.FieldIsUsed(kCustomFieldComponent, 4, kUsedInAnyView));
  GetNameListRef().customFields->inUse[2][0] = 4;
  EXPECT_TRUE(names.FieldIsUsed(kCustomFieldComponent, 4, kUsedInAnyView));
}

}  // namespace
