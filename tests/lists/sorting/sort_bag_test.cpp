/*
 * Builds sort bags over the names and accounts of a test company file and checks the order that
 * their keys give. A bag is given its dictionary, then one key for each field. Whole orders are
 * read from a list view on the bag, while single comparisons go through items that carry a key
 * built by the same bag. Record numbers in the expectations follow the order in which elements
 * were added, so adding one in the middle shifts those after it. The last test takes no company
 * file and sorts plain integers through a transaction sort bag.
 */
#include "vxtools/lists/sorting/sort_bag.h"

#include <gmock/gmock.h>

#include <random>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/lists.h"
#include "support/recorders.h"
#include "vxhost/list_view.h"
#include "vxtools/containers/quicksort.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/lists/sorting/name_keys.h"
#include "vxtools/lists/sorting/transaction_sort_bag.h"
#include "vxtools/lists/sorting/value_keys.h"

namespace {

using namespace VxEnumerations;
using namespace Support;
using Host::AddElement;
using testing::ElementsAre;

// A bag on the list of names. A negative field sorts descending.
struct NameBag : CSortBag {
  using CSortBag::CreateSort;

  // The dictionary must be set before the loop, which reads it back to find each entry. The sign
  // of a field gives only the direction: -kFieldName looks up the entry for kFieldName and sorts
  // it descending.
  NameBag(std::initializer_list<int32_t> fields, bool freeSort = false) {
    SetPDict(kNameDict);
    SetFreeSort(freeSort);
    for (const int32_t field : fields)
      AddDictEntrySort(GetPDict(), GetPDict()->GetDictEntry(kMainComponent, std::abs(field)), kMainComponent,
                       field < 0);
  }
};

struct Item : ElfListItemType {
  // The offset of the key is stored before BuildKey runs, because the bag gets only the item and
  // has to find the room for the key from there. The offset counts from the start of the item, so
  // it stays right for any address.
  Item(CSortBag& bag, int32_t number, ElfListInternalType* in, ElfListKeyDataType keyData = {})
      : ElfListItemType{number, 0, CName(number).GetSublevel(), in} {
    keyOffset = static_cast<int16_t>(key - reinterpret_cast<char*>(this));
    bag.BuildKey(this, &keyData);
  }

  char key[100] = {};
};

class SortBag : public testing::Test {
 protected:
  static void Add(std::initializer_list<const char*> names) {
    for (const char* name : names) ASSERT_TRUE(AddElement<CName>(name).IsValid());
  }

  // Takes an rvalue so that a test can write its bag in place. The bag outlives the view, which is
  // gone once the record numbers have been read.
  static std::vector<std::string> Sorted(NameBag&& bag) {
    return QualifiedNames(GetNameListPtr(), Host::ListView(bag).RecNums());
  }

  // Each test gets a new fixture and so its own company file, which is why the first element that
  // a test adds can be taken for record 1.
  OpenCompany company;
};

// Compares the bag with a plain model. The path of an element is the path of its parent plus one
// step of its own, and since a vector sorts before any longer one that starts with it, sorting the
// paths puts a parent right before its descendants.
TEST_F(SortBag, HierarchicalSortsMatchSortedAncestorPaths) {
  // What decides among siblings: the larger balance, then the name, then which was added first.
  using Step = std::tuple<int, std::string, int32_t>;
  // The one empty path at index 0 stands for having no parent, so until the sort the path of
  // record n is at index n.
  std::vector<std::vector<Step>> paths(1);
  // The seed is fixed, so each run builds the same tree.
  std::mt19937 random(7);
  InWriteBracket([&] {
    for (int32_t recNum = 1; recNum <= 600; ++recNum) {
      // The remainder lies between 0 and recNum - 1, so a parent is either none or an element that
      // already exists, and no loop can arise.
      const int32_t parent = random() % 4 == 0 ? 0 : random() % recNum;
      const int balance = random() % 3;
      const std::string name(1, 'a' + random() % 3);
      AddElement<CName>(name, [&](NameType& record) {
        record.parent = parent;
        record.balance = BalCreate(kBalPlus, balance, 0);
      });
      paths.push_back(paths[parent]);
      // The balance is negated so that the larger one sorts first: 2 becomes -2 and comes before
      // -1. The record number makes each step unique, so no two paths are equal.
      paths.back().emplace_back(-balance, name, recNum);
    }
  });
  // From here on an index no longer tells the record; the last step of the path does.
  std::ranges::sort(paths);

  for (const int32_t nameField : {kFieldName, kFieldFullName}) {
    for (const int every : {1, 3}) {
      // With every = 3 only records 3, 6, 9 and so on show. A shown child may then have a hidden
      // parent, whose balance and name must still decide where the child goes.
      const auto shows = [&](int32_t recNum) { return recNum % every == 0; };
      std::vector<int32_t> expected;
      for (const auto& path : paths) {
        if (!path.empty() && shows(std::get<2>(path.back()))) expected.push_back(std::get<2>(path.back()));
      }
      NameBag bag({-kFieldBalance, nameField});
      EXPECT_EQ(Host::ListView(bag, shows).RecNums(), expected);
    }
  }
}

TEST_F(SortBag, FreeSortsAndBagsWithoutKeys) {
  // These become records 1 to 4 in this order, so the list itself runs M, M:Z, M:A, B.
  Add({"M", "B", "M:Z", "M:A"});
  EXPECT_THAT(Sorted({}), ElementsAre("M", "M:Z", "M:A", "B"));
  EXPECT_THAT(Sorted({-kFieldName}), ElementsAre("M", "M:Z", "M:A", "B"));
  // A free sort ignores the levels: by name alone the order is A, B, M, Z, which parts M:A from
  // its parent.
  EXPECT_THAT(Sorted(NameBag({kFieldName}, true)), ElementsAre("M:A", "B", "M", "M:Z"));
  // Descending full names put children before their parent, since M:Z and M:A are both greater
  // than M.
  EXPECT_THAT(Sorted(NameBag({-kFieldFullName}, true)), ElementsAre("M:Z", "M:A", "M", "B"));
  // All four have the same type, and elements that tie keep the order of the list.
  EXPECT_THAT(Sorted(NameBag({kFieldType}, true)), ElementsAre("M", "M:Z", "M:A", "B"));
}

TEST_F(SortBag, EachDataTypeGetsItsKey) {
  // Yields the dynamic class of the key, or void where the bag makes none for the entry. The entry
  // is a copy, so setting its list type leaves the table of cases alone.
  const auto keyFor = [](DictEntryTag entry) -> const std::type_info& {
    entry.listType = kNameList;
    const CSortPtr key(NameBag({}).CreateSort(&entry, kMainComponent, false));
    CSort* const made = key.get();
    return made ? typeid(*made) : typeid(void);
  };
  // Each case is a data type, a size and the expected class. For type 7 the size decides: 1, 2 and
  // 4 bytes give three different keys, and 8 bytes give none.
  const std::tuple<int, int16_t, const std::type_info&> cases[] = {
      {1, 1, typeid(CCharSort)},   {2, 2, typeid(CShortSort)},         {3, 4, typeid(CLongSort)},
      {4, 9, typeid(CStringSort)}, {5, 9, typeid(CBalTypeSort)},       {6, 4, typeid(CDateTypeSort)},
      {7, 1, typeid(CCharSort)},   {7, 2, typeid(CShortSort)},         {7, 4, typeid(CLongSort)},
      {7, 8, typeid(void)},        {8, 4, typeid(CEdListSort)},        {9, 5, typeid(CTimeTypeSort)},
      {10, 4, typeid(CFloatSort)}, {11, 4, typeid(CCurrencyCodeSort)}, {12, 4, typeid(void)}};
  for (const auto& [type, size, expected] : cases)
    EXPECT_TRUE(keyFor({1, DictDataType(type), size}) == expected) << type;
  // The same kind of entry sorts by record number instead of by name when its source says so.
  EXPECT_TRUE(keyFor({1, kDictListElement, 4, kSourceRecNum}) == typeid(CEdListRecNumSort));
}

TEST_F(SortBag, KeysHoldOnlyTheFieldsInUse) {
  AddElement<CName>("Ash", [](NameType& name) {
    name.type = kEmployeeName;
    name.hoursPerWeek = TimeType(0x01020304);
  });
  NameBag bag({kFieldType});
  EXPECT_FALSE(bag.UsesDiskFields());
  // This custom field is not in use, so its key adds no bytes although it stands between the two
  // others.
  bag.Add(new CStringSort(kCustomFieldComponent, 0, false));
  bag.Add(new CTimeTypeSort(kMainComponent, kFieldHoursPerWeek, false));
  EXPECT_TRUE(bag.UsesDiskFields());
  ASSERT_EQ(bag.GetKeySize(), 9);

  const Item item(bag, 1, nullptr);
  // Four bytes hold the type, 2, and the time follows directly: 0x01020304 with its low byte
  // first, then a zero byte, nine in all.
  EXPECT_THAT(std::string(item.key, 9), ElementsAre(2, 0, 0, 0, 4, 3, 2, 1, 0));
  EXPECT_EQ(item.keyRecNum, 1);
}

TEST_F(SortBag, ACalculatedFieldIsReadAgainUnlessKeysAreCached) {
  Add({"A", "B"});
  NameBag bag({kFieldBalance});
  EXPECT_TRUE(bag.HasCalculatedFields());
  ElfListInternalType view = {.keysAreCached = true};
  // Both keys are built while the balances are equal, so the change that follows is not in them.
  Item a(bag, 1, &view), b(bag, 2, &view);
  Host::ChangeElement(CName(2), [](NameType& name) { name.balance = Money("-1"); });

  // With cached keys the stored bytes are compared, and they still tie. Without them the balance
  // is read again, and 0 against -1 gives 1.
  EXPECT_EQ(bag.CompareSorts(&a, &b), 0);
  view.keysAreCached = false;
  EXPECT_EQ(bag.CompareSorts(&a, &b), 1);
}

TEST_F(SortBag, AnEditedElementFindsItsNewRow) {
  Add({"B", "B:D", "B:K", "M", "T"});
  for (const bool freeSort : {false, true}) {
    NameBag bag({kFieldFullName}, freeSort);
    Host::ListView view(bag);
    // The element is edited but not saved, so the view still holds the old rows. The expected row
    // counts only the other elements: B:D renamed to B:Z comes after B and B:K, which is row 2.
    // Record 0 stands for a new element.
    const auto rowOf = [&](int32_t recNum, const char* name) {
      CName edited(recNum);
      edited.Edit().name = name;
      return view.RowFor(edited);
    };
    EXPECT_EQ(rowOf(2, "Z"), 2u);
    EXPECT_EQ(rowOf(3, "A"), 1u);
    EXPECT_EQ(rowOf(5, "C"), 3u);
    EXPECT_EQ(rowOf(0, "P"), 4u);
  }

  // In a free sort, a new or moved element goes by the path of its new parent.
  NameBag free({kFieldFullName}, true);
  Host::ListView flat(free);
  CName added;
  added.Edit().parent = 4;
  added.Edit().name = "A";
  EXPECT_EQ(flat.RowFor(added), 4u);
  CName movedUnder(3);
  movedUnder.Edit().parent = 4;
  // B:K becomes M:K, and B, B:D and M come before it, which makes row 3.
  EXPECT_EQ(flat.RowFor(movedUnder), 3u);

  NameBag bag({kFieldName});
  Host::ListView view(bag);
  CName moved(5);
  moved.Edit().parent = 1;
  moved.Edit().name = "E";
  // T becomes B:E, and in a hierarchical sort it goes right after B and B:D.
  EXPECT_EQ(view.RowFor(moved), 2u);
}

TEST_F(SortBag, ChildrenFollowTheirRenamedParentInAFreeSort) {
  Add({"B", "B:D"});
  NameBag bag({kFieldFullName}, true);
  Item child(bag, 2, nullptr);
  CName parent(1);
  parent.Edit().name = "Z";
  // The key is built from the edited record, which has not been saved. The child must follow the
  // new name too: with the stored one, B:D would come before Z.
  Item renamed(bag, 1, nullptr, {.record = &parent.Edit()});
  EXPECT_LT(bag.Compare(&renamed, &child), 0);
}

TEST_F(SortBag, TheHeaderOfTheLastKeyBuiltIsNotTakenForAnothers) {
  Add({"Z", "Z:A", "B"});
  NameBag bag({kFieldName});
  ElfListInternalType view;
  Item z(bag, 1, &view), job(bag, 2, &view),
      b(bag, 3, &view, {.header = EdListGetElementHeader(GetNameListPtr(), 3)});
  view.itemsByRecNum = {nullptr, &z, &job, &b};
  EXPECT_EQ(bag.GetRecNum(), 3);
  EXPECT_EQ(bag.Compare(&job, &z), 1);
  EXPECT_EQ(bag.Compare(&job, &b), 1);
}

TEST_F(SortBag, AMissingParentItemIsLogged) {
  Add({"A", "A:X", "B", "B:Y"});
  const EventRecorder log;
  NameBag bag({kFieldName});
  ElfListInternalType view;
  // The view gets no items by record number, so the parents of A:X and B:Y cannot be found. The
  // child without its parent sorts before B, two such children tie, and each of the three
  // comparisons involves A:X, hence three messages.
  Item x(bag, 2, &view), b(bag, 3, &view), y(bag, 4, &view);
  EXPECT_EQ(bag.Compare(&b, &x), 1);
  EXPECT_EQ(bag.Compare(&x, &b), -1);
  EXPECT_EQ(bag.Compare(&x, &y), 0);
  EXPECT_EQ(
      log.Count("Cannot find one of the record's parents in the elf-list.  Parent (missing) is 1; original "
                "kid being compared was 2."),
      3);
}

TEST_F(SortBag, TheIndexFollowsChangesAndIsNotRebuiltForEachComparison) {
  Add({"B", "M"});
  NameBag bag({kFieldFullName}, true);
  Item b(bag, 1, nullptr), m(bag, 2, nullptr);
  bag.PrepareToSortOrSearch();
  EXPECT_LT(bag.Compare(&b, &m), 0);
  InWriteBracket([&] {
    Host::ChangeElement(CName(1), [](NameType& name) { name.name = "Z"; });
    // This comparison has to bring the index up to date after the renaming. It must run before
    // allocations start to fail, so that the next one shows that an index already current needs no
    // memory, even inside the write bracket.
    EXPECT_GT(bag.Compare(&b, &m), 0);
    const FailingAllocations rebuilding;
    EXPECT_GT(bag.Compare(&b, &m), 0);
    EXPECT_EQ(rebuilding.refused, 0);
  });
}

TEST_F(SortBag, EqualBagsHaveTheSameKeysInTheSameOrder) {
  EXPECT_TRUE(NameBag({kFieldName, kFieldType}) == NameBag({kFieldName, kFieldType}));
  EXPECT_FALSE(NameBag({kFieldName, kFieldType}) == NameBag({kFieldType, kFieldName}));
  EXPECT_FALSE(NameBag({kFieldName}) == NameBag({kFieldName, kFieldType}));
  EXPECT_FALSE(NameBag({kFieldName}) == NameBag({kFieldName}, true));
  NameBag items({kFieldName});
  // The dictionary is changed after the key was added, so it is all that differs from the bag
  // below.
  items.SetPDict(kItemDict);
  EXPECT_FALSE(items == NameBag({kFieldName}));
}

TEST_F(SortBag, AnElementThatNamesItsOwnDescendantAsParentSortsAtTheTop) {
  Add({"M", "M:B", "M:B:C", "D"});
  // Makes M a child of its own grandchild, a loop of 1, 3, 2 and back to 1. The revision is raised
  // above all others so that the refresh takes the changed row for new.
  TamperWithCompanyFile(
      fmt::format("INSERT INTO list_fields VALUES({0}, 1, {1}, 3); "
                  "UPDATE list_elements SET revision = (SELECT MAX(revision) + 1 FROM list_elements) "
                  "WHERE list = {0} AND number = 1",
                  int{kNameList}, int{kFieldParent}));
  ASSERT_TRUE(EdListRefreshList(GetNameListPtr(), EdListRefreshType{}));
  ASSERT_EQ(CName(1).GetParent(), 3);

  const auto sorted = [](NameBag&& bag) { return Host::ListView(bag).RecNums(); };
  // M is treated as if it had no parent, so D comes before it and B and C follow it. The free sort
  // looks at no levels and gives B, C, D, M.
  EXPECT_THAT(sorted(NameBag({kFieldName})), ElementsAre(4, 1, 2, 3));
  EXPECT_THAT(sorted(NameBag({-kFieldName})), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(sorted(NameBag({kFieldName}, true)), ElementsAre(2, 3, 4, 1));
}

TEST_F(SortBag, AnEditedAccountFindsItsRowByTheNumberThatItShows) {
  PrefGetPrefHandle()->SetUseANumbers(true);
  InWriteBracket([] {
    for (const auto& [name, number] : {std::pair{"Alpha", "3000"},
                                       {"Beta", "1000"},
                                       {"Gamma", "2000"},
                                       {"Gamma:Fuel", "2100"},
                                       {"Gamma:Oil", "2200"}})
      AddElement<CAccnt>(name, [&](AccntType& account) { account.number = number; });
  });
  for (const bool freeSort : {false, true}) {
    struct AccountBag : CSortBag {
      explicit AccountBag(bool freeSort) {
        SetPDict(kAccountDict);
        SetFreeSort(freeSort);
        AddDictEntrySort(GetPDict(), GetPDict()->GetDictEntry(kMainComponent, kFieldFullName), kMainComponent,
                         false);
      }
    } bag(freeSort);
    Host::ListView view(bag);
    ASSERT_THAT(view.RecNums(), ElementsAre(2, 3, 4, 5, 1));
    // The number leads and the name does not matter: Beta renamed to Zulu keeps row 0 with 1000,
    // but with 2500 it lands after Gamma, Fuel and Oil, in row 3.
    const auto rowOf = [&](int32_t recNum, const char* name, const char* number) {
      CAccnt edited(recNum);
      edited.Edit().name = name;
      static_cast<AccntType&>(edited.Edit()).number = number;
      return view.RowFor(edited);
    };
    SCOPED_TRACE(freeSort);
    EXPECT_EQ(rowOf(2, "Zulu", "1000"), 0u);
    EXPECT_EQ(rowOf(2, "Beta", "2500"), 3u);
    EXPECT_EQ(rowOf(4, "Zulu", "2100"), 2u);
    EXPECT_EQ(rowOf(4, "Fuel", "2300"), 3u);
    EXPECT_EQ(rowOf(3, "Zulu", "2000"), 1u);

    // Where only the lowest level shows, the path of the parent takes no part.
    PrefGetPrefHandle()->SetShowLowestSub(true);
    EXPECT_EQ(rowOf(4, "Fuel", "2500"), 3u);
    // Restored because the second pass of the loop expects the numbers to sort by path again.
    PrefGetPrefHandle()->SetShowLowestSub(false);
  }
}

TEST(TransactionSortBag, ServesTheSorts) {
  struct ByFirstKey : CTxSortBag {
    // The entries are bare keys rather than items, so they can be passed to the first key as they
    // are.
    int Compare(const void* a, const void* b) override { return m_keys.front()->Compare(a, b); }
  } bag;
  bag.Add(new CLongSort(kMainComponent, 1, true));
  int32_t entries[] = {2, 9, 4};
  hqsort(entries, 3, sizeof(int32_t), nullptr, &bag);
  EXPECT_THAT(entries, ElementsAre(9, 4, 2));
}

}  // namespace
