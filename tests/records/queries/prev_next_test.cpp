/*
 * Walks from one transaction to its neighbours, forwards and backwards, and compares the numbers
 * handed out with the expected order. The fixture stores a header and a line for each transaction
 * and keeps a copy of the line, from which ByAccount and ByDate load the key where the walk
 * starts. Both give their adapter to HandedOut, which steps it to its end. So a test first adds
 * its transactions and then states the order as a list of numbers.
 */
#include "vxtools/records/segmented_keys/prev_next.h"

#include <gmock/gmock.h>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/calendar.h"

namespace {

using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;
using Numbers = std::vector<uint32_t>;

constexpr bool kForwards = false, kBackwards = true;
// Ends a walk that goes round in circles; it must stay above the number of transactions that a
// test adds.
constexpr size_t kEndless = 100;

class PrevNext : public testing::Test {
 protected:
  // Transaction n is the n-th that was added. The date counts days from New Year.
  void Add(int day, TargFields line, const char* docNumber = "") {
    // Only fields left at zero get a default, so a test names just what matters to it.
    if (line.date.IsZero()) line.date = DateAdd(Day(2024, 1, 1), day);
    if (line.view == kNoView) line.view = TViewType{3};
    if (line.account == 0) line.account = 1;
    // Line numbers start at 1000 and transaction numbers at 1, so a walk that handed out the
    // line's number instead of its master would not pass.
    line.number = 1000 + lines.size();
    line.master =
        AddHeader({.number = static_cast<uint32_t>(lines.size() + 1), .docNumber = docNumber}).number;
    lines.push_back(AddLine(line));
  }

  static Numbers HandedOut(PrevNextAdapter& adapter, const std::function<uint32_t()>& current) {
    // The result is ignored because Find may report kIONotFound while NextTarg still has
    // transactions to hand out.
    adapter.Find();
    Numbers numbers;
    while (numbers.size() < kEndless && adapter.NextTarg() == kIODone) numbers.push_back(current());
    // Asks once more after the end, which must stay the end. A walk cut off at kEndless fails here
    // if it still has something to give.
    EXPECT_EQ(adapter.NextTarg(), kIONotFound);
    return numbers;
  }

  Numbers ByAccount(uint32_t from, bool backward) {
    TargByAccntKeyType key;
    key.LoadFromTarg(&lines[from - 1]);
    // The adapter moves the caller's key along, so the current transaction is read from the key
    // after each step.
    PrevNextByAccountAdapter adapter(&key, views, backward);
    return HandedOut(adapter, [&] { return key.GetMaster(); });
  }

  Numbers ByDate(uint32_t from, bool backward, const char* docNumber = nullptr) {
    TargByDateKeyType key;
    key.LoadFromTarg(&lines[from - 1]);
    // A document number, even an empty one, switches the walk to the order by document number; a
    // null pointer leaves it by account, name and amount.
    PrevNextByDateAdapter adapter(&key, views, from, backward, docNumber != nullptr, docNumber);
    return HandedOut(adapter, [&] { return adapter.GetMaster(); });
  }

  OpenCompany company{{.kind = DBMgr::kSqlFile}};
  std::vector<TargType> lines;
  // The views that a walk may hand out. A test can replace them before it calls ByAccount or
  // ByDate.
  TViewBitset views = {3, 4};
};

// The 17 transactions are added in order of date, so from number 5 the later ones must be 6 to 17
// and the earlier ones 4 down to 1. Days 0 and 400 occur more than once, where the number decides.
// The lowest and highest dates make the walk start and end at the limits of the calendar.
TEST_F(PrevNext, FromAnyTransactionEveryOtherComesOnceAcrossWindowsAndGaps) {
  Add(0, {.date = LowDate()});
  for (const int day : {0, 0, 1, 30, 31, 32, 61, 62, 63, 400, 400, 430, 431, 9000}) Add(day, {});
  Add(0, {.date = DateSub(MaxDate(), 1)});
  Add(0, {.date = MaxDate()});

  for (uint32_t from = 1; from <= lines.size(); ++from) {
    Numbers later, earlier;
    for (uint32_t n = from + 1; n <= lines.size(); ++n) later.push_back(n);
    for (uint32_t n = from - 1; n > 0; --n) earlier.push_back(n);
    EXPECT_EQ(ByAccount(from, kForwards), later);
    EXPECT_EQ(ByDate(from, kForwards), later);
    EXPECT_EQ(ByAccount(from, kBackwards), earlier);
    EXPECT_EQ(ByDate(from, kBackwards), earlier);
  }
  EXPECT_FALSE(TransactionManager::IsReadTransactionOpen());
}

TEST_F(PrevNext, ATransactionWithoutADateComesBeforeEveryOther) {
  Add(0, {});
  Add(5, {});
  // Add replaces a zero date, so the date is removed afterwards, both in the stored line and in
  // the copy that the key is loaded from.
  lines[0].date = NullDate();
  ASSERT_TRUE(lines[0].Write(lines[0].number));
  EXPECT_THAT(ByAccount(1, kForwards), ElementsAre(2));
  EXPECT_THAT(ByDate(1, kForwards), ElementsAre(2));
  EXPECT_THAT(ByAccount(2, kBackwards), ElementsAre(1));
  EXPECT_THAT(ByDate(2, kBackwards), ElementsAre(1));
}

// The key of a line has no amount where the line has a quantity, nor the document number that only its
// header has; the candidates have both.
TEST_F(PrevNext, EachTransactionStandsWhereItsRowDoesWhateverItsKeyLacks) {
  Add(0, {.name = 7, .amount = Qty("2")});
  Add(0, {.name = 7, .amount = Qty("2")});
  Add(0, {.name = 7, .amount = Money("1")});
  Add(1, {.view = TViewType{4}}, "1");
  Add(1, {.view = TViewType{4}}, "9");
  Add(1, {.view = TViewType{4}, .docNumber = "5"});

  const auto neighbours = [](const Numbers& order, uint32_t from) {
    const auto at = std::ranges::find(order, from);
    // The reverse iterator made from a position starts at the element before it. In {3, 1, 2, 4,
    // 5, 6}, from 2, the later ones are {4, 5, 6} and the earlier ones {1, 3}.
    return std::pair(Numbers(at + 1, order.end()), Numbers(std::make_reverse_iterator(at), order.rend()));
  };
  // By date, the amount 1 puts transaction 3 before the two with a quantity of 2. By account, the
  // document numbers 1, 5 and 9 put 6 between 4 and 5.
  const Numbers byDate = {3, 1, 2, 4, 5, 6}, byAccount = {1, 2, 3, 4, 6, 5};
  for (uint32_t from = 1; from <= lines.size(); ++from) {
    EXPECT_EQ(std::pair(ByDate(from, kForwards), ByDate(from, kBackwards)), neighbours(byDate, from)) << from;
    EXPECT_EQ(std::pair(ByAccount(from, kForwards), ByAccount(from, kBackwards)), neighbours(byAccount, from))
        << from;
  }
}

// Document numbers go by value, 2, 9, 10, and the line's own number 10 counts before its header's
// 1. View 4 comes after view 3. Transaction 5 has another account and 6 a view outside the scope.
TEST_F(PrevNext, ByAccountGoesByViewAndDocumentNumberAmongMainLines) {
  Add(0, {.view = TViewType{4}});
  Add(0, {.docNumber = "10"}, "1");
  Add(0, {}, "9");
  Add(0, {.docNumber = "2"});
  Add(0, {.account = 2});
  Add(0, {.view = TViewType{5}});
  // A second line of transaction 5, this time in account 1. If it counted, 5 would turn up in the
  // walks below.
  AddLine({.number = 2000, .master = 5, .view = TViewType{3}, .date = Day(2024, 1, 1), .account = 1});

  EXPECT_THAT(ByAccount(4, kForwards), ElementsAre(3, 2, 1));
  EXPECT_THAT(ByAccount(1, kBackwards), ElementsAre(2, 3, 4));
}

TEST_F(PrevNext, ByDateGoesByAccountNameAndAmountOrByDocumentNumber) {
  const std::string longNumber(40, '7');
  Add(0, {.account = 2}, "1");
  Add(0, {.name = 8, .amount = Money("-5")}, "b");
  Add(0, {.name = 7, .amount = Qty("10")}, "A");
  Add(0, {.name = 7, .amount = Money("9.99")}, longNumber.c_str());

  // Account 1 comes before 2 and name 7 before 8; within name 7 the amounts compare as numbers,
  // 9.99 before 10.
  EXPECT_THAT(ByDate(4, kForwards), ElementsAre(3, 2, 1));
  EXPECT_THAT(ByDate(1, kBackwards), ElementsAre(2, 3, 4));
  // By document number the order is 1, the forty sevens, A, b, so only 3 and 2 follow.
  EXPECT_THAT(ByDate(4, kForwards, longNumber.c_str()), ElementsAre(3, 2));
  EXPECT_THAT(ByDate(3, kBackwards, "a"), ElementsAre(4, 1));

  // The target itself need not be among the candidates.
  lines[2].Delete();
  EXPECT_THAT(ByDate(3, kForwards, "a"), ElementsAre(2));
}

TEST_F(PrevNext, ByDateNeverGoesRoundAmongTheViewsOfOneDay) {
  Add(0, {.view = TViewType{4}, .account = 1});
  Add(0, {.view = TViewType{3}, .account = 5});
  Add(0, {.view = TViewType{4}, .account = 5});
  Add(1, {});

  // The account decides before the view: 1 has view 4 but the lower account, so it precedes 2 with
  // view 3. Comparing the view first would put 2 ahead of 1.
  EXPECT_THAT(ByDate(1, kForwards), ElementsAre(2, 3, 4));
  EXPECT_THAT(ByDate(2, kForwards), ElementsAre(3, 4));
  EXPECT_THAT(ByDate(2, kBackwards), ElementsAre(1));
}

TEST_F(PrevNext, FindLooksOnlyAtItsFirstQueryWhichSomeViewsLeaveOpenEnded) {
  for (const int view : {28, 31}) Add(0, {.view = TViewType{view}});
  Add(99, {.view = TViewType{31}});
  TargByDateKeyType key(Day(2024, 1, 1));
  TargType beyondTheDay = lines[0];
  // Account 9 places the key after both transactions of the first day, so only the one 99 days
  // later can follow.
  beyondTheDay.account = 9;
  key.LoadFromTarg(&beyondTheDay);

  const auto find = [&](const TViewBitset& scope) {
    return PrevNextByDateAdapter(&key, scope, 77, kForwards).Find();
  };
  // With view 3 in the scope the first query stops short of day 99; the three scopes below reach
  // it.
  EXPECT_EQ(find({31, 3}), kIONotFound);
  EXPECT_EQ(find({31}), kIODone);
  EXPECT_EQ(find({31, 28}), kIODone);
  EXPECT_EQ(find({31, 32}), kIODone);

  PrevNextByDateAdapter adapter(&key, {31, 3}, 77, kForwards);
  // Before Find has run there is nothing to hand out.
  EXPECT_EQ(adapter.NextTarg(), kIONotFound);
  EXPECT_THAT(HandedOut(adapter, [&] { return adapter.GetMaster(); }), ElementsAre(3));
  EXPECT_EQ(adapter.GetView(), 31);
}

TEST_F(PrevNext, WithoutATargetTheWalkBeginsOnTheKeysDateAndCanLeavePayrollOut) {
  Add(0, {.view = TViewType{23}});
  for (const int view : {20, 21, 22, 23, 28, 30, 31, 32}) Add(1, {.view = TViewType{view}});
  // This key is built from an account and a date alone. Transactions on that date are included,
  // while the one a day earlier, also of view 23, is not.
  TargByAccntKeyType key(1, Day(2024, 1, 2));
  PrevNextByAccountAdapter adapter(&key, kPayrollViews, kForwards);
  adapter.ExcludePayrollTxnsFromView();
  EXPECT_THAT(HandedOut(adapter, [&] { return key.GetSegments().view; }), ElementsAre(23, 28, 31, 32));

  // The engine has no scope for this view, so all rows arrive.
  views = {kOpeningBalanceView};
  EXPECT_THAT(ByDate(1, kForwards), IsEmpty());
}

// An indexed file answers no query of its lines. Both orders take a failed query for one that finds nothing,
// and each query says why in the log.
TEST(PrevNextOfAnIndexedFile, FindsNoNeighbourWhereNoQueryRuns) {
  const OpenCompany company;
  TargType lines[2];
  for (int day = 0; TargType & line : lines) {
    line = AddTransaction({.view = TViewType{3}, .date = Day(2024, 1, 1 + day++), .account = 1});
  }
  const EventRecorder log;

  TargByAccntKeyType byAccount;
  byAccount.LoadFromTarg(&lines[0]);
  PrevNextByAccountAdapter later(&byAccount, {3}, kForwards);
  EXPECT_EQ(later.Find(), kIONotFound);
  EXPECT_EQ(later.NextTarg(), kIONotFound);

  TargByDateKeyType byDate;
  byDate.LoadFromTarg(&lines[1]);
  PrevNextByDateAdapter earlier(&byDate, {3}, lines[1].master, kBackwards);
  // Each walk has a real neighbour in the file, so kIONotFound comes from the failed query. Two
  // walks with two queries each give the four log entries.
  EXPECT_EQ(earlier.Find(), kIONotFound);
  EXPECT_EQ(earlier.NextTarg(), kIONotFound);

  // The window of days, and then all the days that remain.
  EXPECT_EQ(log.Count("BuildQuery failed, error id: -5"), 4);
}

}  // namespace
