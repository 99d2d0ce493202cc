/*
 * Checks the order, search and byte images of segmented transaction keys by moving DBSegKey
 * cursors over company files of the indexed and the SQL kind. Tests fill the open company with
 * lines, then compare what a cursor delivers with the same lines sorted in memory by plain tuples
 * of their fields. A key object and its cursor work as a pair: LoadFromTarg puts the sought values
 * into the key, a search reads them there, and the entry landed on is then written back into the
 * key. A search that follows another therefore has to load the key again. The two fixtures derived
 * from SegKey hold tests for one kind of file.
 */
#include "vxtools/records/segmented_keys/db_seg_key.h"

#include <gmock/gmock.h>

#include <random>
#include <ranges>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxhost/lists.h"
#include "vxtools/files/progress.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/btreekit.h"
#include "vxtools/records/imports/entrybase_keys.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/amount_keys.h"
#include "vxtools/values/calendar.h"

namespace {

using namespace Support;
using testing::ElementsAre;

// The length is passed along because an image holds zero bytes: account 0x0102 is stored as 02 01
// 00 00, and a plain C string would end there.
std::string ImageOf(const SegKeyIF& key) { return {key.GetKeyImage(), KeyImageLength(key.GetKeyImage())}; }

struct Entry {
  int32_t number;
  std::string image;
};

// Reads each image out of the key, which the cursor refills at every step. When the walk is over
// the key still holds the last entry, and the layout test reads its segments from there.
std::vector<Entry> Entries(SegKeyIF& key) {
  DBSegKey cursor(&key, nullptr);
  std::vector<Entry> entries;
  for (auto at = cursor.First(); DeliveredRecord(at); at = cursor.Next())
    entries.push_back({cursor.GetRecNum(), ImageOf(key)});
  return entries;
}

// Takes an rvalue so that a test can pass a temporary key; inside, the named parameter is an
// lvalue and binds to the reference that Entries wants.
std::vector<int32_t> Numbers(SegKeyIF&& key) {
  std::vector<int32_t> numbers;
  for (const Entry& entry : Entries(key)) numbers.push_back(entry.number);
  return numbers;
}

// Few values for each field, so that lines tie a long way. Accounts 1 to 3 are of types 0 to 2.
std::vector<TargType> AddRandomLines(bool withQuantities) {
  // A fixed seed and a plain remainder give the same lines on each run and platform, where the
  // standard distributions may differ between libraries. Braced initializers are evaluated from
  // left to right, so the draws below also keep their order.
  std::mt19937 random(7);
  const auto below = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
  const auto any = [&]<class Value>(std::initializer_list<Value> values) {
    return values.begin()[below(values.size())];
  };
  const auto money = [&] {
    return any({Money("-2.56"), Money("-1"), Money(""), Money("0"), Money("1"), Money("2.56")});
  };
  const auto quantity = [&] {
    return any({Qty("-3"), Qty(""), Qty("0.5"), Qty("8%"), BalType::Error(kBalQuantity)});
  };

  TransactionManager::BeginTransaction();
  // The types decide what the unreconciled key covers: its model takes accounts 1 and 3, of types
  // 0 and 2, and leaves out account 2. Lines may also draw account 0, which stands for none of the
  // three.
  for (const int32_t type : {0, 1, 2})
    Host::AddElement<CAccnt>(std::to_string(type), [&](auto& account) { account.type = type; });
  std::vector<TargType> lines;
  for (int transaction = 0; transaction < 60; ++transaction) {
    const MasterType header =
        AddHeader({.batch = any({0u, 1u, 256u}), .flags = static_cast<uint32_t>(random())});
    for (int i = 0; i < 4; ++i) {
      // The values make a wrong comparison show. As text "10" comes before "9"; compared from the
      // low byte up, 256 (00 01) would come before 1 (01 00); read as signed, item 0x80000001
      // would come before 0. Random flag words have the main line bit masked out, so that chance
      // does not mark a line as main.
      lines.push_back(AddLine({.master = header.number,
                               .view = TViewType{any({3, 10, 20})},
                               .date = any({NullDate(), Day(2023, 12, 31), Day(2024, 1, 1)}),
                               .dueDate = any({NullDate(), Day(2024, 2, 1)}),
                               .docNumber = any({"", "10", "9", "\xE9"}),
                               .account = any({0u, 1u, 2u, 3u}),
                               .name = any({0u, 1u, 256u}),
                               .item = any({0u, 2u, 0x80000001u}),
                               .amount = withQuantities && below(2) ? quantity() : money(),
                               .cost = withQuantities && below(2) ? quantity() : money(),
                               .quantity = below(2) ? quantity() : money(),
                               .flags = below(2) ? static_cast<uint32_t>(random()) & ~kMainLineFlag : 0}));
    }
  }
  // A memorized line, which no key should visit. It is not added to the returned lines, so a key
  // that did visit it would deliver more entries than its model expects.
  AddLine({.account = 1}, true);
  TransactionManager::EndTransaction();
  return lines;
}

// A key as its users know it: which lines it covers, and by what they come.
struct Model {
  using Order = std::tuple<int64_t, int64_t, int64_t, std::string, uint32_t, BalType, uint32_t>;

  // A factory rather than a key, because a cursor changes the key it works on and the tests need
  // untouched ones for their second walks.
  std::shared_ptr<SegKeyIF> (*make)();
  bool (*covers)(const TargType&);
  // Tuples compare from left to right, so the fields stand in the order of the key's segments.
  // Places that a key has no use for hold a constant, which ties and decides nothing.
  Order (*order)(const TargType&);
};

template <class Key>
std::shared_ptr<SegKeyIF> Make() {
  return std::make_shared<Key>();
}

using Line = const TargType&;
bool All(Line) { return true; }

// Conditions are tested on the lines as AddLine returned them; the batch, for one, was given to
// the header alone. In the unreconciled model a line drops out when its two lowest flag bits are
// exactly 2: flags 0, 1 and 3 stay, and so does 4, while 2 and 6 go.
const Model kModels[] = {
    {Make<TargByDateKeyType>, All,
     [](Line l) { return Model::Order{l.date.Get(), l.account, l.name, "", 0, l.amount, l.flags}; }},
    {Make<TargByAccntKeyType>, All,
     [](Line l) {
       return Model::Order{l.account, l.date.Get(), l.view, l.docNumber.c_str(), l.master, l.amount, 0};
     }},
    {Make<TargByNameKeyType>, [](Line l) { return l.name != 0; },
     [](Line l) { return Model::Order{l.name, l.date.Get(), l.account, "", 0, l.amount, l.master}; }},
    {Make<TargByItemKeyType>, All,
     [](Line l) { return Model::Order{l.item, l.date.Get(), l.number, "", 0, {}, 0}; }},
    {Make<PostedTargKeyType>, [](Line l) { return l.account != 0 && (l.flags & 0x100) != 0; },
     [](Line l) { return Model::Order{l.account, l.view, l.number, "", 0, {}, 0}; }},
    {Make<UnreconciledTargKeyType>,
     [](Line l) { return (l.account == 1 || l.account == 3) && (l.flags & 3) != 2; },
     [](Line l) { return Model::Order{l.account, 0, 0, "", 0, l.amount, l.number}; }},
    {Make<TargByBatchKeyType>, [](Line l) { return l.batch != 0 && (l.flags & 8) != 0; },
     [](Line l) { return Model::Order{l.batch, l.view, 0, "", 0, {}, 0}; }},
};

// Runs its tests once for each kind of file. Where the two kinds differ on purpose, the
// expectations branch on IsSql.
class SegKey : public testing::TestWithParam<DBMgr::FileKind> {
 protected:
  bool IsSql() const { return GetParam() == DBMgr::kSqlFile; }

  // Lines 1 to 4: account 5 twice in view 3 and once in view 7, and account 6.
  static void AddPostedLines() {
    // The posted flag on the header is what brings its lines into PostedTargKeyType, the key of
    // the fixture. In key order they come as 1, 2, 3, 4.
    AddHeader({.number = 100, .flags = kPostedFlag});
    // The first tuple settles the element type, and the braced lists after it are converted to
    // that type.
    for (const auto& [number, account, view] : {std::tuple(1u, 5u, 3), {2, 5, 3}, {3, 5, 7}, {4, 6, 3}}) {
      AddLine({.number = number, .master = 100, .view = TViewType{view}, .account = account});
    }
  }

  // Loads the account and view from a scratch line whose other fields keep their defaults. The
  // record number is not part of this; it goes to the search as an argument.
  void Seek(uint32_t account, int view) {
    TargType line;
    line.account = account;
    line.view = TViewType{view};
    key.LoadFromTarg(&line);
  }

  // Members are built in this order and destroyed in reverse, so the recorder and the key exist
  // only while the company object does.
  OpenCompany company{{.kind = GetParam()}};
  EventRecorder log;
  PostedTargKeyType key;
};

TEST_P(SegKey, EveryKeyVisitsItsLinesInTheOrderOfTheModelBothWays) {
  const std::vector<TargType> lines = AddRandomLines(false);
  for (const Model& model : kModels) {
    const auto key = model.make();
    SCOPED_TRACE(key->GetKeyNumber());
    std::map<int32_t, Model::Order> expected;
    for (const TargType& line : lines) {
      if (model.covers(line)) expected[line.number] = model.order(line);
    }

    const std::vector<Entry> entries = Entries(*key);
    // Guards against a walk that delivers next to nothing, for which the comparisons below would
    // prove little.
    ASSERT_GT(entries.size(), 20u);
    ASSERT_EQ(entries.size(), expected.size());
    std::vector<Model::Order> visited;
    // Takes each line's tuple out of the map as its number comes up, so visited follows the order
    // of the walk.
    for (const Entry& entry : entries) visited.push_back(expected.extract(entry.number).mapped());
    // Neighbours may be equal here, since the model says nothing about the order of lines that
    // tie.
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));

    const auto fresh = model.make();
    DBSegKey cursor(fresh.get(), nullptr);
    IOReturnTag at = cursor.Last();
    // Compares with the forward walk itself and not with the model, so lines that tie must also
    // come back in exactly the reverse order. After the loop, at holds the result of one step
    // before the first entry.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry, at = cursor.Prev()) {
      ASSERT_EQ(std::pair(at, cursor.GetRecNum()), std::pair(kIODone, entry->number));
    }
    EXPECT_EQ(at, kIONotFound);
  }
}

// Every line is a transaction of its own, so that no two lines tie on any key. The values reach the ends of
// each kind of segment: the high bit of a number, dates across a year's end and the calendar's, amounts of
// either sign, and texts that differ only in case, in bytes above 127, or in SQL's special characters.
std::vector<TargType> AddWideLines() {
  std::mt19937 random(11);
  const auto any = [&]<class Value>(std::initializer_list<Value> values) {
    return values.begin()[random() % values.size()];
  };
  const auto number = [&] {
    return any({0u, 1u, 9u, 10u, 255u, 256u, 65535u, 65536u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu});
  };
  const auto date = [&] {
    // The pairs make the order of the parts matter: 31 December 1999 comes before 1 January 2000
    // although its day and month are larger, and 12 January 2024 before 1 December 2024 although
    // its day is.
    return any({NullDate(), LowDate(), Day(1999, 12, 31), Day(2000, 1, 1), Day(2000, 2, 29), Day(2009, 10, 2),
                Day(2010, 1, 9), Day(2024, 1, 12), Day(2024, 12, 1), DateSub(MaxDate(), 1), MaxDate()});
  };
  const auto amount = [&] {
    return Money(any({"-999999999999.99", "-1000", "-9", "-2.56", "-0.01", "", "0", "0.01", "1", "9", "10",
                      "2.56", "999999999999.99"}));
  };

  TransactionManager::BeginTransaction();
  std::vector<TargType> lines;
  for (int i = 0; i < 150; ++i) {
    const TargFields fields = {.view = TViewType{any({1, 3, 10, 20, 31})},
                               .date = date(),
                               .dueDate = date(),
                               .docNumber = any({"", "1", "10", "9", "A", "a", "B", "b", "ab", "a b", "%",
                                                 "_", "'", "\\", "\x80", "\xE9", "\xC9", "\xFF", "a\xE9"}),
                               .account = number(),
                               .name = number(),
                               .item = number(),
                               .amount = amount(),
                               .cost = amount(),
                               .quantity = amount()};
    lines.push_back(AddTransaction(fields));
  }
  TransactionManager::EndTransaction();
  return lines;
}

// Checks an exact sequence where the random-line test checks only sortedness. This works because
// the lines differ in every key's order tuple.
TEST_P(SegKey, WideValuesComeInTheOrderOfAPlainSortOfTheirFields) {
  using Date = std::tuple<int, int, int>;
  using Text = std::basic_string<unsigned char>;
  using Order = std::tuple<uint32_t, Date, uint32_t, Text, uint32_t, int64_t, Date, uint32_t>;
  // Sorts dates as year, month and day, so the expectation does not depend on how DateType32 packs
  // them.
  const auto date = [](DateType32 day) { return Date{day.GetYear(), day.GetMonth(), day.GetDay()}; };
  const auto text = [](const Util::TString& docNumber) {
    const std::string_view bytes = docNumber.View();
    return Text(bytes.begin(), bytes.end());
  };
  // An empty amount counts as 0 here, so it ties with a zero amount and a later field, such as the
  // master, settles the order.
  const auto units = [](const BalType& amount) {
    return amount.IsEmpty() ? 0 : amount.GetValue().GetUnits();
  };
  const struct {
    std::shared_ptr<SegKeyIF> (*make)();
    std::function<Order(Line)> order;
    bool (*covers)(Line) = All;
  } keys[] = {
      {Make<TargByDateKeyType>,
       [&](Line l) {
         return Order{0, date(l.date), l.account, {}, l.name, units(l.amount), date(l.dueDate), l.master};
       }},
      {Make<TargByAccntKeyType>,
       [&](Line l) {
         return Order{l.account, date(l.date), uint32_t(l.view), text(l.docNumber), l.master, 0, {}, 0};
       }},
      {Make<TargByNameKeyType>,
       [&](Line l) { return Order{l.name, date(l.date), l.account, {}, 0, units(l.amount), {}, l.master}; },
       [](Line l) { return l.name != 0; }},
      {Make<TargByItemKeyType>,
       [&](Line l) { return Order{l.item, date(l.date), l.number, {}, 0, 0, {}, 0}; }},
  };

  const std::vector<TargType> lines = AddWideLines();
  for (const auto& [make, order, covers] : keys) {
    std::vector<std::pair<Order, int32_t>> sorted;
    for (const TargType& line : lines) {
      if (covers(line)) sorted.emplace_back(order(line), line.number);
    }
    std::ranges::sort(sorted);
    // With two equal tuples the expected sequence would rest on the record numbers behind them, so
    // the test first makes sure that neighbours differ.
    ASSERT_EQ(std::ranges::adjacent_find(sorted, {}, [](const auto& entry) { return entry.first; }),
              sorted.end());
    std::vector<int32_t> expected;
    for (const auto& entry : sorted) expected.push_back(entry.second);

    const auto key = make();
    SCOPED_TRACE(key->GetKeyNumber());
    std::vector<int32_t> forwards;
    // Walks with a key of its own, which leaves the key below untouched for the backward cursor.
    for (const Entry& entry : Entries(*make())) forwards.push_back(entry.number);
    EXPECT_EQ(forwards, expected);
    DBSegKey cursor(key.get(), nullptr);
    std::vector<int32_t> backwards;
    for (auto at = cursor.Last(); DeliveredRecord(at); at = cursor.Prev())
      backwards.push_back(cursor.GetRecNum());
    EXPECT_TRUE(std::ranges::equal(backwards, std::views::reverse(expected)));

    // A search by each line's own image lands on that line.
    for (const TargType& line : lines) {
      if (!covers(line)) continue;
      key->LoadFromTarg(&line);
      // The same cursor is reused for the searches after its backward walk has run off the front,
      // so Find has to work without a current record.
      ASSERT_EQ(cursor.Find(line.number), kIODone) << line.number;
      ASSERT_EQ(cursor.GetRecNum(), line.number);
    }
  }

  // There, the query of a key that names its account or item finds the lines of that one alone.
  if (!IsSql()) return;
  // Sorts by record number because the expected lists are gathered in the order in which the lines
  // were added. Only membership is compared here, not key order.
  const auto found = [](SegKeyIF&& key) {
    std::vector<int32_t> numbers = Numbers(std::move(key));
    std::ranges::sort(numbers);
    return numbers;
  };
  // Two of the three values have the high bit set and would turn negative if the query passed them
  // on as signed 32-bit numbers.
  for (const uint32_t value : {65536u, 0x80000000u, 0xFFFFFFFEu}) {
    std::vector<int32_t> ofAccount, ofItem;
    for (const TargType& line : lines) {
      if (line.account == value) ofAccount.push_back(line.number);
      if (line.item == value) ofItem.push_back(line.number);
    }
    ASSERT_FALSE(ofAccount.empty() || ofItem.empty());
    EXPECT_EQ(found(TargByAccntKeyType(value)), ofAccount) << value;
    EXPECT_EQ(found(TargByItemKeyType(value)), ofItem) << value;
  }
}

TEST_P(SegKey, TheImageOfEachEntryIsTheOneThatItsKeyClassMakes) {
  std::map<int32_t, TargType> lines;
  // Quantities, percents and error amounts are let in here, so their images are compared as well
  // as those of money.
  for (const TargType& line : AddRandomLines(true)) lines[line.number] = line;
  for (const Model& model : kModels) {
    const auto key = model.make();
    for (const Entry& entry : Entries(*key)) {
      // Overwrites the key with the image it builds from the stored line itself. That must match,
      // byte for byte, what the cursor put into the key during the walk.
      key->LoadFromTarg(&lines.at(entry.number));
      ASSERT_EQ(entry.image, ImageOf(*key)) << "key " << key->GetKeyNumber();
    }
  }
}

TEST_P(SegKey, ImagesHaveTheirFixedLayoutsAndALongTextIsCut) {
  using namespace std::string_literals;
  AddHeader({.number = 0x0A0B, .flags = kPostedFlag});
  AddLine({.number = 1,
           .master = 0x0A0B,
           .view = kOpeningBalanceView,
           .date = Day(2024, 7, 5),
           .account = 0x0102,
           .item = 7,
           .flags = 0x80000002});
  AddLine({.number = 2, .master = 0x0A0B, .docNumber = std::string(300, 'x'), .account = 0x0103, .item = 8});
  // Numbers are stored low byte first: the date is day 5, month 7 and 2024 as E8 07, and the flag
  // word reads 0x8100010A, which has more bits than the 0x80000002 given to the line. The s suffix
  // keeps the zero bytes that a plain literal would lose on conversion.
  const std::string date = "\x05\x07\xE8\x07", noAmount = "\x30\0\0\0\0\0\0\0\0"s, flags = "\x0A\x01\0\x81"s;

  TargByAccntKeyType byAccount;
  const std::vector<Entry> entries = Entries(byAccount);
  // The first byte is the count of those after it: 0x1C is 28, made up of account 4, date 4, view
  // with the empty text 3, master 4, amount 9 and flags 4.
  EXPECT_EQ(entries.at(0).image, "\x1C\x02\x01\0\0"s + date + "\x0A\0\0\x0B\x0A\0\0"s + noAmount + flags);
  EXPECT_EQ(entries.at(1).image.size(), byAccount.GetKeySize());
  EXPECT_EQ(byAccount.GetSegments().docNumber, std::string(20, 'x'));
  EXPECT_EQ(byAccount.GetMaster(), 0x0A0Bu);

  TargByItemKeyType byItem;
  // Here 0x2F is 47: item, date, record number and account take 16 bytes, three amounts 27 and the
  // flags 4. The third empty amount starts with 0x31 where the others start with 0x30.
  EXPECT_EQ(Entries(byItem).at(0).image, "\x2F\x07\0\0\0"s + date + "\x01\0\0\0\x02\x01\0\0"s + noAmount +
                                             noAmount + "\x31\0\0\0\0\0\0\0\0"s + flags);
}

TEST_P(SegKey, FindAndFindLessOrEqual) {
  AddPostedLines();
  using Landing = std::pair<IOReturnTag, int32_t>;
  const Landing nowhere = {kIONotFound, -1};
  // In key order the entries are (5,3) record 1, (5,3) record 2, (5,7) record 3 and (6,3) record
  // 4. Seeking (5,7) with number 0 meets the right key at a later record, 3; seeking (5,8) passes
  // on to the later key of record 4, and backwards to record 3. For the second of two equal keys,
  // the SQL file lands on the first one, and finds nothing when searching backwards.
  const struct {
    uint32_t account;
    int view;
    int32_t number;
    Landing found, lessOrEqual;
  } cases[] = {
      {5, 3, 1, {kIODone, 1}, {kIODone, 1}},
      {5, 3, 2, IsSql() ? Landing{kIODoneLaterRecord, 1} : Landing{kIODone, 2},
       IsSql() ? nowhere : Landing{kIODone, 2}},
      {5, 7, 0, {kIODoneLaterRecord, 3}, {kIODone, 2}},
      {5, 8, 0, {kIODoneLaterKey, 4}, {kIODone, 3}},
      {1, 1, 0, {kIODoneLaterKey, 1}, nowhere},
      {9, 1, 0, nowhere, {kIODone, 4}},
  };
  DBSegKey cursor(&key, nullptr);
  const auto landing = [&](IOReturnTag result) { return Landing{result, cursor.GetRecNum()}; };
  for (const auto& sought : cases) {
    Seek(sought.account, sought.view);
    EXPECT_EQ(landing(cursor.Find(sought.number)), sought.found);
    // Loaded a second time because Find has replaced the sought values with those of the entry it
    // landed on.
    Seek(sought.account, sought.view);
    EXPECT_EQ(landing(cursor.FindLessOrEqual(sought.number)), sought.lessOrEqual);
  }
  // The last search, for account 9, ended on record 4, whose view is 3. The SQL cursor reports
  // that view and the indexed one reports 0.
  EXPECT_EQ(cursor.GetView(), IsSql() ? 3 : 0);
  EXPECT_EQ(landing(cursor.Prev()), Landing(kIODone, 3));
  EXPECT_EQ(landing(cursor.Next()), Landing(IsSql() ? kIODoneLaterKey : kIODone, 4));
  EXPECT_EQ(landing(cursor.Next()), nowhere);
  EXPECT_EQ(GetLastDbResult(), kDBNotFound);

  // Stepping off the end has left the cursor without a current record, so both directions fail and
  // each logs the same failed check.
  EXPECT_EQ(cursor.Next(), kIOFailed);
  EXPECT_EQ(cursor.Prev(), kIOFailed);
  EXPECT_EQ(log.Count("check for m_curRecNum != -1 failed"), 2);
}

TEST_P(SegKey, WhatOnlyOneKindOfFileDoes) {
  AddLine({.number = 1, .view = TViewType{20}, .account = 2, .name = 9, .item = 2});
  AddLine({.number = 2, .view = TViewType{21}, .account = 1, .name = 8, .item = 1});
  AddLine({.number = 3, .account = 3, .item = 3});
  using List = std::vector<int32_t>;
  EXPECT_EQ(Numbers(TargByAccntKeyType(2)), (IsSql() ? List{1} : List{2, 1, 3}));
  EXPECT_EQ(Numbers(TargByItemKeyType(3)), (IsSql() ? List{3} : List{2, 1, 3}));
  EXPECT_EQ(Numbers(PayrollTargKeyType()), (IsSql() ? List{} : List{2, 1}));
}

// Notes each record number before it asks the handler, so a record at which the handler returns
// false is still in the list.
struct Collector : DBSegKeyIterator {
  Collector(SegKeyIF* key, IVDBSession* session, std::function<bool(Collector&)> handler)
      : DBSegKeyIterator(key, session), handler(std::move(handler)) {}

  bool ProcessKey() override {
    numbers.push_back(GetRecNum());
    return handler(*this);
  }

  std::function<bool(Collector&)> handler;
  std::vector<int32_t> numbers;
};

TEST_P(SegKey, WalksNestEvenOnOneSession) {
  AddPostedLines();
  Collector outer(&key, nullptr, [](Collector& self) {
    PostedTargKeyType innerKey(6);
    Collector inner(&innerKey, self.GetSession(), [](Collector&) { return true; });
    EXPECT_EQ(inner.Iterate(), kIODone);
    EXPECT_THAT(inner.numbers, ElementsAre(4));
    // The static pointer names the iterator at work. The inner walk must put the outer one back
    // when it ends, and the outermost must leave null.
    EXPECT_EQ(DBSegKeyIterator::_p_curSegKeyIterator, &self);
    return self.GetRecNum() != 3;
  });
  EXPECT_EQ(outer.Iterate(), kIODone);
  // Returning false at record 3 ends the indexed walk there, whereas the SQL walk goes on to
  // record 4. Both report kIODone.
  EXPECT_EQ(outer.numbers, (IsSql() ? std::vector{1, 2, 3, 4} : std::vector{1, 2, 3}));
  EXPECT_EQ(DBSegKeyIterator::_p_curSegKeyIterator, nullptr);

  SetUserAborted(true);
  Collector aborted(&key, nullptr, [](Collector&) { return true; });
  EXPECT_EQ(aborted.Iterate(), kIOAborted);
  // A walk starts from the values in its key. Nothing is posted at account 7 or beyond, so it
  // fails for lack of a first record, even with the abort flag still set.
  Seek(7, 0);
  EXPECT_EQ(aborted.Iterate(), kIOFailed);
}

INSTANTIATE_TEST_SUITE_P(, SegKey, testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile));

// A suite of its own, since the parameters are bound to the suite's name. It shares the fixture,
// but the tests of SegKey are not run again under it.
class QueriedSegKey : public SegKey {};
INSTANTIATE_TEST_SUITE_P(, QueriedSegKey, testing::Values(DBMgr::kSqlFile));

TEST_P(QueriedSegKey, FindLandsWhereAScanFromTheFirstRowWould) {
  std::vector<TargType> sought = AddRandomLines(true);
  for (size_t i = 0; i + 2 < sought.size(); i += 2) {
    sought[i].amount = sought[i + 1].amount;
    sought[i].account += i % 3;
  }

  for (const Model& model : kModels) {
    const auto key = model.make();
    const std::vector<Entry> entries = Entries(*model.make());
    DBSegKey cursor(key.get(), nullptr);
    cursor.First();
    for (const TargType& line : sought) {
      key->LoadFromTarg(&line);
      const std::string image = ImageOf(*key);
      const auto compare = [&](const Entry& entry) {
        return CompareKeyImages(SegmentsOfKey(key->GetKeyNumber()), image, entry.image, {BalComparePtr});
      };
      // The reference answer, found by a plain scan: the first entry whose image is not below the
      // sought one.
      const auto stop =
          std::ranges::find_if(entries, [&](const Entry& entry) { return compare(entry) <= 0; });

      const IOReturnTag found = cursor.Find(line.number);
      ASSERT_EQ(cursor.GetRecNum(), stop == entries.end() ? -1 : stop->number)
          << "key " << key->GetKeyNumber();
      if (stop == entries.end()) continue;
      // A later key is reported exactly when the entry is greater than what was sought; an equal
      // key may come back as kIODone or as a later record.
      ASSERT_EQ(found == kIODoneLaterKey, compare(*stop) < 0);
      ASSERT_EQ(ImageOf(*key), stop->image);
      // One step further shows that the search also set the cursor's place, and not just its
      // record number.
      cursor.Next();
      ASSERT_EQ(cursor.GetRecNum(), stop + 1 == entries.end() ? -1 : stop[1].number);
    }
  }
}

TEST_P(QueriedSegKey, FlagWordsThatDifferStopASearchWhicheverIsLarger) {
  TargType line = AddTransaction({.account = 1, .flags = 0x10});
  TargByAccntKeyType byAccount;
  DBSegKey cursor(&byAccount, nullptr);
  // The sought flag word is once below and once above the stored one. Both times the search stops
  // at the line and reports a later key, although the remaining values are the line's own.
  for (const uint32_t flags : {0u, ~0u}) {
    line.flags = flags;
    byAccount.LoadFromTarg(&line);
    EXPECT_EQ(cursor.Find(line.number), kIODoneLaterKey);
  }
}

TEST_P(QueriedSegKey, AQueryThatCannotRunFindsNothing) {
  // With the table gone, each of the four ways to start ends as if there were no entry, and
  // nothing is logged.
  TamperWithCompanyFile("DROP TABLE lines");
  for (const Model& model : kModels) {
    const auto key = model.make();
    DBSegKey cursor(key.get(), nullptr);
    for (const IOReturnTag result :
         {cursor.First(), cursor.Last(), cursor.Find(0), cursor.FindLessOrEqual(0)}) {
      EXPECT_EQ(result, kIONotFound);
    }
  }
  EXPECT_THAT(log.Texts(), testing::IsEmpty());
}

class IndexedSegKey : public SegKey {};
INSTANTIATE_TEST_SUITE_P(, IndexedSegKey, testing::Values(DBMgr::kIndexedFile));

TEST_P(IndexedSegKey, ACursorFindsItsPlaceAgain) {
  AddPostedLines();
  const auto erase = [](uint32_t number) {
    return TargType(number, kFeatureGeneral, kReadMayFail, kNoView).Delete();
  };
  DBSegKey cursor(&key, nullptr);
  cursor.First();

  TargByDateKeyType otherKey;
  // A second cursor on the same session moves it to another key and record. The first cursor must
  // return to its own place before it can step on.
  DBSegKey(&otherKey, cursor.GetSession()).Last();
  EXPECT_TRUE(cursor.Next() == kIODone && cursor.GetRecNum() == 2);
  // Erases the very record on which the cursor stands; the next step must go on from where that
  // record was.
  ASSERT_TRUE(erase(2));
  EXPECT_TRUE(cursor.Next() == kIODone && cursor.GetRecNum() == 3);
  ASSERT_TRUE(erase(3));
  EXPECT_TRUE(cursor.Prev() == kIODone && cursor.GetRecNum() == 1);

  ASSERT_TRUE(erase(1) && erase(4));
  EXPECT_EQ(cursor.Prev(), kIOFailed);
  EXPECT_EQ(cursor.GetRecNum(), -1);
}

TEST_P(IndexedSegKey, APartialIndexFollowsWritesAndTakesWhatBelongsToIt) {
  AddPostedLines();
  MasterType header;
  ASSERT_TRUE(header.Read(100));
  // Clearing the posted flag on the header and writing it takes the four lines out of the partial
  // index.
  header.flags = 0;
  ASSERT_TRUE(header.Write());

  const BorrowedSession session;
  TargType line(2, kFeatureGeneral, kReadMayFail, kNoView);
  // Offering a line that does not belong to the index counts as success, though nothing is added.
  EXPECT_TRUE(key.MaybeAddToIndex(&line, session.Get(), 2));
  EXPECT_THAT(Numbers(PostedTargKeyType()), testing::IsEmpty());
  line.flags = kPostedFlag;
  // Adding the same record twice succeeds both times and leaves a single entry.
  EXPECT_TRUE(key.MaybeAddToIndex(&line, session.Get(), 2) && key.MaybeAddToIndex(&line, session.Get(), 2));
  EXPECT_THAT(Numbers(PostedTargKeyType()), ElementsAre(2));
}

TEST_P(IndexedSegKey, AmountsAreOrderedByTheRegisteredCallback) {
  CBTreeKitManager::SetAmountKeyCallBack(
      [](const BalType* a, const BalType* b) { return BalComparePtr(b, a); }, nullptr);
  for (const char* amount : {"2", "-1", "300"}) AddLine({.amount = Money(amount)});
  EXPECT_THAT(Numbers(TargByDateKeyType()), ElementsAre(3, 1, 2));
}

}  // namespace
