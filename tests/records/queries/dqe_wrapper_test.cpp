/*
 * Runs DQEWrapper queries against a real company file and checks the rows, status codes and log
 * entries that come back. A query is put together by selecting fields and adding statements,
 * scopes and sortings; DoQuery then runs it, and the rows are read through First, Next, Prev and
 * Last by column position. Mistakes made while building surface at DoQuery. Other tests cover the
 * transactions that surround a query, named queries, the queue of performance records, and the
 * check of record numbers.
 */
#include "vxtools/records/queries/dqe_wrapper.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include "support/amounts.h"
#include "support/company_file.h"
#include "support/recorders.h"
#include "support/transactions.h"
#include "vxhost/lists.h"
#include "vxhost/named_queries.h"
#include "vxtools/lists/imports/accounts.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/records/queries/rec_num_check.h"
#include "vxtools/telemetry/performance_records.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

using namespace DQE;
using namespace Support;
using testing::ElementsAre;
using testing::IsEmpty;
using Util::Status;

// Works on an SQL file, since an indexed one refuses queries of transactions, as EachKindOfFile
// shows.
class Queries : public testing::Test {
 protected:
  // The accounts of the lines that a query finds, which tests use to tell the lines apart.
  static std::vector<int32_t> Found(const std::function<void(DQEWrapper&)>& setUp) {
    DQEWrapper query;
    // Selected before setUp runs, so the account is column 0 whatever setUp adds.
    query.SetSelect(kLineAccount);
    setUp(query);
    // Added last, so a sorting chosen by setUp comes first and the account only breaks its ties.
    query.SetSorting(kLineAccount, kAscending);
    EXPECT_TRUE(query.DoQuery().Succeeded());
    std::vector<int32_t> accounts;
    for (auto* row = query.First(); row; row = query.Next()) accounts.push_back(query.GetInt(row, 0));
    return accounts;
  }

  template <class Value>
  static std::vector<int32_t> Where(FieldId field, SelectOp op, Value value) {
    return Found([&](DQEWrapper& query) { query.SetStatement(field, op, value); });
  }

  OpenCompany company{{.kind = DBMgr::kSqlFile}};
  EventRecorder log;
};

TEST_F(Queries, ValuesCompareAndSortByTheTypeOfTheirColumn) {
  AddTransaction({.date = Day(2024, 10, 1), .account = 9, .amount = Money("100")});
  AddTransaction({.date = Day(2024, 9, 30), .account = 10, .amount = Money("-0.25")});
  AddTransaction({.account = 11, .amount = Money("20")});
  AddTransaction({.account = 12});
  AddTransaction({.account = 13, .amount = BalType::Error()});

  EXPECT_THAT(Where(kLineAccount, kAtMost, DQEWrapper::NumberAsText{10}), ElementsAre(9, 10));
  EXPECT_THAT(Where(kLineAccount, kAtLeast, 12u), ElementsAre(12, 13));
  EXPECT_THAT(Where(kLineDate, kAtLeast, Day(2024, 10, 1)), ElementsAre(9));
  EXPECT_THAT(Where(kLineDate, kNotEqual, NullDate()), ElementsAre(9, 10));
  EXPECT_THAT(Where(kLineAmount, kAtMost, Money("20")), ElementsAre(10, 11));
  EXPECT_THAT(Where(kLineAmount, kEqual, Money("-0.25")), ElementsAre(10));
  EXPECT_THAT(Where(kLineAmount, kEqual, 20u), ElementsAre(11));
  EXPECT_THAT(Where(kLineAmount, kEqual, Money("")), ElementsAre(12));
  EXPECT_THAT(Where(kLineAmount, kEqual, BalType::Error()), ElementsAre(13));
  EXPECT_THAT(Where(kLineIsMain, kEqual, false), IsEmpty());
  EXPECT_THAT(Found([](DQEWrapper& query) { query.SetSorting(kLineAmount, kDescending); }),
              ElementsAre(9, 11, 12, 13, 10));
  // Asking only whether something exists cuts the five matching rows down to the first.
  EXPECT_THAT(Found([](DQEWrapper& query) { query.SetExists(true); }), ElementsAre(9));
}

TEST_F(Queries, AmountsAsFarAsTheirLimitsFindOnlyTheirEquals) {
  // The first and third amounts differ by one cent at the top of the range, so a comparison that
  // rounded would find two lines instead of one.
  const std::pair<const char*, const char*> amounts[] = {
      {"4294967295.99", "16777215.99999"}, {"-4294967295.99", "-16777215.99999"},
      {"4294967295.98", "0.00001"},        {"-0.01", "-0.00001"},
      {"1234567890.12", "1234567.12345"},
  };
  for (uint32_t account = 0; const auto& [money, quantity] : amounts) {
    AddTransaction({.account = account++, .amount = Money(money), .quantity = Qty(quantity)});
  }
  for (int32_t account = 0; const auto& [money, quantity] : amounts) {
    EXPECT_THAT(Where(kLineAmount, kEqual, Money(money)), ElementsAre(account)) << money;
    EXPECT_THAT(Where(kLineQuantity, kEqual, Qty(quantity)), ElementsAre(account)) << quantity;
    ++account;
  }
}

TEST_F(Queries, QuotesWildcardsAndSqlAreOnlyData) {
  const char* const texts[] = {"' OR ''='", "%",        "_",        "\"; DROP TABLE lines; --",
                               "?1",        "caf\xE9",  "%s%n",     "\\",
                               "\\%_",      "a\x80'\\", "\x9F%\xFF"};
  for (uint32_t account = 0; const char* text : texts)
    AddTransaction({.docNumber = text, .account = account++});
  for (int32_t account = 0; const char* text : texts) {
    // Each text must find just its own line: a wildcard that took effect would find several, and a
    // quote that ended the literal would break the query.
    EXPECT_THAT(Where(kLineDocNumber, kEqual, text), ElementsAre(account++));
    // The same texts used as names of named queries must fail too.
    EXPECT_TRUE(DQEWrapper(text).DoQuery().Failed());
  }
}

TEST_F(Queries, LooseStatementsAllHoldAndJoinsGroupOnlyWhileNesting) {
  for (uint32_t account = 1; account <= 4; ++account)
    AddTransaction({.account = account, .item = account % 2});
  const auto oneOrTwoAndEven = [](bool nesting) {
    return Found([&](DQEWrapper& query) {
      query.SetNesting(nesting);
      const auto one = query.SetStatement(kLineAccount, kEqual, 1u),
                 two = query.SetStatement(kLineAccount, kEqual, 2u);
      // Joining with kNoStatement gives back the other handle, which lets the loop below start
      // from nothing.
      EXPECT_EQ(query.SetStatement(one, kAnd, kNoStatement), one);
      // Items are account % 2, so accounts 2 and 4 are even. With nesting this reads (1 or 2) and
      // even, which leaves 2. Without it, AND binds tighter than OR: 1, or (2 and even), which
      // gives 1 and 2.
      query.SetStatement(query.SetStatement(one, kOr, two), kAnd, query.SetStatement(kLineItem, kEqual, 0u));
    });
  };
  EXPECT_THAT(oneOrTwoAndEven(true), ElementsAre(2));
  EXPECT_THAT(oneOrTwoAndEven(false), ElementsAre(1, 2));

  struct OddItem final : AbstractField {
    FieldId GetFieldId() const override { return kLineItem; }
    SelectOp GetOperator() const override { return kNotEqual; }
    Util::TString GetValue() const override { return "0"; }
  };
  EXPECT_THAT(Found([](DQEWrapper& query) {
                StatementHandle any = kNoStatement;
                // Builds a chain of 798 alternatives, to show that a long one still runs.
                for (uint32_t account = 2; account < 800; ++account) {
                  any = query.SetStatement(any, kOr, query.SetStatement(kLineAccount, kEqual, account));
                }
                // Stands apart from the chain, yet both must hold: of accounts 2, 3 and 4, only 3
                // has an item other than 0.
                query.SetStatement(OddItem());
              }),
              ElementsAre(3));
}

TEST_F(Queries, ScopesAddUpAndOnlyOneShowsMemorizedTransactions) {
  // The account repeats the view, so the results below can be read as lists of views.
  for (const int32_t view : {1, 3, 11, 20, 23})
    AddTransaction({.view = TViewType{view}, .account = uint32_t(view)});
  // A memorized line of view 3, which must stay hidden until kWithMemorized is among the scopes.
  AddLine({.view = TViewType{3}, .account = 99}, true);
  const auto inScope = [](auto... scopes) {
    return Found([&](DQEWrapper& query) { (query.SetTrans(scopes), ...); });
  };

  EXPECT_THAT(inScope(kNextByDate, kInTransactionOrder), ElementsAre(1, 3, 11, 20, 23));
  // View scopes add up, so 3 and 20 are both found, and a scope that names an order takes nothing
  // away.
  EXPECT_THAT(inScope(TViewType{3}, kPreviousByAccount, TViewBitset{20}), ElementsAre(3, 20));
  EXPECT_THAT(inScope(41u), ElementsAre(1, 11));
  EXPECT_THAT(inScope(kWithMemorized, TViewType{3}), ElementsAre(3, 99));
  EXPECT_THAT(Found([](DQEWrapper& query) { query.SetTransForPayroll(); }), ElementsAre(20, 23));
}

TEST_F(Queries, ARowMixesALineWithItsHeaderAccountAndName) {
  const CAccnt card = Host::AddElement<CAccnt>("Card", [](AccntType& account) { account.type = 6; });
  const CName vendor = Host::AddElement<CName>("Acme", [](NameType& name) { name.type = 1; });
  const TargType line = AddTransaction({.view = TViewType{31},
                                        .date = Day(2024, 7, 5),
                                        .account = uint32_t(card.GetRecNum()),
                                        .name = uint32_t(vendor.GetRecNum()),
                                        .amount = Qty("-1.23456"),
                                        .cost = Money("7.50")},
                                       "A-17");
  AddTransaction({.name = 500});

  DQEWrapper query;
  // Besides the condition, this selects two columns of its own, the kind of name and the vendor,
  // which is why the enum starts with them.
  ASSERT_NE(query.SetNameStatement(kEqual, vendor, true, false), kNoStatement);
  // Positions in the order of selection: two from the name statement, then the nine fields of the
  // loop.
  enum { kKind, kVendor, kView, kDate, kOwnNumber, kNumber, kMain, kType, kMoney, kQuantity, kCost };
  for (const FieldId field : {kLineView, kLineDate, kLineDocNumber, kHeaderDocNumber, kHeaderMainLine,
                              kAccountType, kLineAmount, kLineAmountAsQuantity, kLineCost}) {
    query.SetSelect(field);
  }
  ASSERT_TRUE(query.DoQuery().Succeeded());
  const auto* row = query.First();
  ASSERT_TRUE(row && !query.Next());

  // The value in the first column picks which of the following columns holds the number. Given
  // account type 6 instead, as on the next line, none applies and the result is 0.
  EXPECT_EQ(query.GetNameListIDType(row, kKind, kType, kVendor, kType, kType), vendor.GetRecNum());
  EXPECT_EQ(query.GetNameListIDType(row, kType, kType, kType, kType, kType), 0);
  EXPECT_EQ(query.GetDateType(row, kDate), Day(2024, 7, 5));
  // The number "A-17" was given to the header, so the line's own column is null and also reads as
  // an empty time.
  EXPECT_FALSE(query.GetIsValid(row, kOwnNumber));
  EXPECT_TRUE(query.GetTimeType(row, kOwnNumber).IsEmpty());
  EXPECT_EQ(query.GetString(row, kNumber), "A-17");
  EXPECT_EQ(query.GetUnsignedLong(row, kMain), line.number);
  EXPECT_EQ(query.GetSmallInt(row, kType), 6);
  EXPECT_EQ(query.GetFloat(row, kCost), 7.5f);
  // The quantity column wins over the one before it when it has a value. A position of -1 means
  // that there is no such column.
  EXPECT_EQ(Describe(query.GetBalType(row, kCost, kQuantity)), "-1.23456");
  EXPECT_EQ(Describe(query.GetBalType(row, kCost, -1)), "7.50");
  EXPECT_EQ(Describe(query.GetBalType(row, kMoney, -1)), "0.00000 empty");
  EXPECT_EQ(Describe(query.GetUnitPrice(row, kMoney, -1, kQuantity, kCost, -1, -1)), "-1.23456%");
  EXPECT_EQ(Describe(query.GetRate(row, kMoney, kCost, kQuantity)), "7.50000");

  // Both start at 9 so that the test can tell that the call has written them.
  uint8_t isLiability = 9, variant = 9;
  // View 31 on an account of type 6 comes back as view 21, with the liability mark and variant 2.
  EXPECT_EQ(query.GetAdjustedTViewType(row, kView, isLiability, variant), 21);
  EXPECT_EQ(isLiability, 1);
  EXPECT_EQ(variant, 2);
}

TEST_F(Queries, RowsMoveBothWaysAndNeverShowALaterWrite) {
  ASSERT_EQ(TransactionManager::BeginTransaction(), 0);
  TargType first = AddTransaction({.account = 1});
  AddTransaction({.account = 2});
  {
    DQEWrapper query;
    query.SetSelect(kLineAccount);
    query.SetSorting(kLineAccount, kAscending);
    EXPECT_FALSE(query.ResultExists());
    ASSERT_TRUE(query.DoQuery().Succeeded());
    // Written after DoQuery, so the rows must stay as they were: neither the new account 3 nor the
    // deletion of account 1 may show until the query is run again.
    AddTransaction({.account = 3});
    first.Delete();

    EXPECT_EQ(query.GetInt(query.Last(), 0), 2);
    // All three calls have to return null, so none is skipped by the ||. Stepping past the end
    // twice still leaves the cursor just behind the last row, and one Prev returns to account 2.
    EXPECT_FALSE(query.Next() || query.Next() || query.Current());
    EXPECT_EQ(query.GetInt(query.Prev(), 0), 2);
    EXPECT_EQ(query.GetInt(query.Prev(), 0), 1);
    EXPECT_FALSE(query.Prev());

    ASSERT_TRUE(query.DoQuery().Succeeded());
    EXPECT_EQ(query.GetInt(query.Last(), 0), 3);
  }
  EXPECT_EQ(TransactionManager::EndTransaction(), 0);
}

TEST_F(Queries, AQueryInATransactionSeesItsWritesAndNoneOnceTheyAreRolledBack) {
  AddTransaction({.account = 1});
  const auto accounts = [](DBMgr::DMTransaction* transaction) {
    DQEWrapper query(transaction);
    query.SetSelect(kLineAccount);
    query.SetSorting(kLineAccount, kAscending);
    EXPECT_TRUE(query.DoQuery().Succeeded());
    std::vector<int32_t> found;
    for (auto* row = query.First(); row; row = query.Next()) found.push_back(query.GetInt(row, 0));
    return found;
  };

  ASSERT_EQ(TransactionManager::BeginTransaction(), 0);
  AddTransaction({.account = 2});
  // A query sees the uncommitted line whether it is given the open transaction or finds it by
  // itself.
  EXPECT_THAT(accounts(DBMgr::DMTransactionHelper::getGlobalTransaction()), ElementsAre(1, 2));
  EXPECT_THAT(accounts(nullptr), ElementsAre(1, 2));
  TransactionManager::AbortTransaction();
  EXPECT_FALSE(TransactionManager::IsTransactionOpen());
  EXPECT_THAT(accounts(nullptr), ElementsAre(1));
}

TEST_F(Queries, AMistakeFailsTheQueryAndNeverWidensIt) {
  AddTransaction({.account = 1});
  // Bad fields, directions, values, operators, handles and scopes, one for each query. A mistake
  // that was merely dropped would leave a condition out and let the query return more than was
  // asked for.
  const std::function<void(DQEWrapper&)> mistakes[] = {
      [](DQEWrapper& query) { query.SetSelect(0x2FFFF); },
      [](DQEWrapper& query) { query.SetSelect(kActivityDate); },
      [](DQEWrapper& query) { query.SetSelect(kLineDate, AggregationType{1}); },
      [](DQEWrapper& query) { query.SetSorting(kLineDate, SortDir{0}); },
      [](DQEWrapper& query) { query.SetStatement(kLineAccount, kEqual, "1 OR 1"); },
      [](DQEWrapper& query) { query.SetStatement(kLineDate, kEqual, "yesterday!"); },
      [](DQEWrapper& query) { query.SetStatement(kLineAccount, kOr, 1u); },
      [](DQEWrapper& query) { query.SetStatement(StatementHandle{7}, kAnd, StatementHandle{8}); },
      [](DQEWrapper& query) { query.SetTrans(1234u); },
      [](DQEWrapper& query) { query.SetTrans(SpecialTransactionTypes{INT32_MAX}); },
  };
  for (const auto& mistake : mistakes) {
    DQEWrapper query;
    query.SetSelect(kLineAccount);
    mistake(query);
    EXPECT_EQ(query.DoQuery().GetCode(), Status::kInvalidArg);
    EXPECT_FALSE(query.First());
  }
  // One entry for each mistake shows that the failure is reported once, at DoQuery.
  EXPECT_EQ(log.Count("DQEWrapper::DoQuery: BuildQuery failed, error id: -3, sub id: 0, '"),
            std::ssize(mistakes));
}

TEST_F(Queries, AFailureOfTheDatabaseIsLoggedWithItsReason) {
  // The query itself is well formed; it fails when run, because its table is gone.
  TamperWithCompanyFile("DROP TABLE links");
  DQEWrapper query;
  query.SetSelect(kLinkNumber);
  EXPECT_TRUE(query.DoQuery().Failed());
  EXPECT_TRUE(log.Has("DQEWrapper::DoQuery: ExecuteQuery failed, error id: -1, sub id: -1, '"));
}

TEST_F(Queries, WithoutAQueryNothingIsBuiltAndNoBracketIsEnded) {
  // Closed before the wrapper is made, so the wrapper has no query to build on and its calls
  // report kNotInitialized or do nothing.
  Host::CloseCompanyFile();
  {
    DQEWrapper query;
    EXPECT_EQ(query.SetSelect(kLineDate).GetCode(), Status::kNotInitialized);
    EXPECT_EQ(query.SetTrans(kNoView).GetCode(), Status::kNotInitialized);
    EXPECT_EQ(query.SetStatement(StatementHandle{1}, kAnd, kNoStatement), kNoStatement);
    EXPECT_EQ(query.DoQuery().GetCode(), Status::kNotInitialized);
    query.SetActualParameter("FindThis", "x");
  }
  EXPECT_TRUE(log.Has("DQEWrapper::DoQuery: Neither DQE nor Canned Query?"));
  EXPECT_TRUE(log.HasFailedCheck("pCannedDqe"));
  // The wrapper opened no read transaction here, so its destructor must not try to end one.
  EXPECT_FALSE(log.Has("No open read transactions"));
}

TEST_F(Queries, OnlyAWrapperThatIsGivenATransactionOpensNoBracket) {
  {
    const DQEWrapper own;
    std::optional<DQEWrapper> inner(std::in_place, "StoreMessage");
    // Ending the inner wrapper must leave the bracket of the outer one open.
    inner.reset();
    EXPECT_TRUE(TransactionManager::IsReadTransactionOpen());
  }
  const GlobalTransaction transaction(GlobalTransaction::kRead);
  const DQEWrapper inside(DBMgr::DMTransactionHelper::getGlobalTransaction());
  EXPECT_FALSE(TransactionManager::IsReadTransactionOpen());
}

TEST_F(Queries, ANamedQuerysUnusualSuccessIsNoted) {
  struct Odd final : IDBDynamicCannedQuery {
    Status SetActualParameter(const Util::TString& name, const Util::TString& value) override {
      // Keeps the name and value in the status message, so the 'ab' in the log proves that the
      // parameter arrived.
      status.SetMessage(name + value);
      return {};
    }
    Status ExecuteQuery() override { return status; }
    bool GetResultSet(std::unique_ptr<IDBResultSet>*) override { return false; }
    // Code 5 is not the usual success but does not count as a failure either, so DoQuery passes it
    // on and logs it.
    Status status{5};
  };
  Host::DefineNamedQuery("Odd", [](DBMgr::DMTransaction*) { return std::make_unique<Odd>(); });

  DQEWrapper query("Odd");
  query.SetActualParameter("a", "b");
  EXPECT_EQ(query.DoQuery().GetCode(), 5);
  EXPECT_THAT(log.Texts(),
              ElementsAre("DQEWrapper::DoQuery: ExecuteQuery succeeded with a possibly unexpected "
                          "status code: 5, sub id: 0, 'ab'"));
}

TEST_F(Queries, PerformanceRecordsReachTheFile) {
  auto& queue = *PerformanceMeasure::RecordPerformanceEvents::GetRecordPerformanceEventsInstance();
  queue.SetUserName("O'Neil");
  queue.RecordTiming("Save", 1.5, 0.25);
  queue.LogMessage("'); DROP TABLE lines; --");
  queue.WriteAllQueuedEvents();
  EXPECT_THAT(log.Texts(), IsEmpty());
  EXPECT_TRUE(DQEWrapper("StoreMessage").DoQuery().Failed());
  // Closed first, so that the rows are read back from the file through a separate connection.
  Host::CloseCompanyFile();

  std::vector<std::string> cells;
  sqlite3* file = nullptr;
  sqlite3_open(CompanyFilePath().c_str(), &file);
  // Returns 0 because sqlite3_exec stops at any other value. Null cells become "none", as a null
  // pointer cannot be made into a string.
  const auto keep = [](void* kept, int count, char** values, char**) {
    for (int i = 0; i < count; ++i)
      static_cast<decltype(&cells)>(kept)->push_back(values[i] ? values[i] : "none");
    return 0;
  };
  sqlite3_exec(file,
               "SELECT event_name, user_name, elapsed_duration, system_duration FROM performance_records",
               keep, &cells, nullptr);
  sqlite3_close(file);
  EXPECT_THAT(cells, ElementsAre("Save", "O'Neil", "1.5", "0.25", "'); DROP TABLE lines; --", "O'Neil",
                                 "none", "none"));
}

// A row written inside the user's transaction would vanish with its rollback, and one that the file refused
// would fail the user's work.
TEST_F(Queries, PerformanceRecordsWaitUntilNoTransactionIsOpen) {
  auto& queue = *PerformanceMeasure::RecordPerformanceEvents::GetRecordPerformanceEventsInstance();
  // The trigger refuses one particular event, so the test can see what a failing insert does to
  // the rows around it.
  TamperWithCompanyFile(
      "CREATE TRIGGER refuse BEFORE INSERT ON performance_records WHEN NEW.event_name = 'refused' "
      "BEGIN SELECT RAISE(ABORT, 'no'); END");
  std::vector<std::string> expected;
  // The first round leaves its scope without a commit and is rolled back; the second commits.
  // Events queued in either round must survive.
  for (const bool commits : {false, true}) {
    GlobalTransaction transaction(GlobalTransaction::kWrite);
    AddTransaction({.account = commits ? 9u : 8u});
    queue.LogMessage("refused");
    for (int i = 0; i < 50; ++i) {
      expected.push_back(fmt::format("{} {}", commits, i));
      queue.LogMessage(expected.back());
    }
    // While the transaction is open nothing is written, and the queue keeps its events.
    EXPECT_FALSE(queue.WriteOneQueuedEvent());
    queue.WriteAllQueuedEvents();
    if (commits) {
      EXPECT_EQ(transaction.Commit(), kDBOk);
    }
  }
  // Account 8 went with the rollback and 9 was committed, so the waiting records did not disturb
  // the work of either round.
  EXPECT_THAT(Where(kLineAccount, kAtLeast, 0u), ElementsAre(9));
  EXPECT_FALSE(log.HasFailedCheck("pDQE->ExecuteQuery().Succeeded()"));

  // With no transaction open the queue is written. The refused events fail their check, and the
  // 100 others still arrive in the order in which they were queued.
  queue.WriteAllQueuedEvents();
  EXPECT_TRUE(log.HasFailedCheck("pDQE->ExecuteQuery().Succeeded()"));
  Host::CloseCompanyFile();
  std::vector<std::string> stored;
  sqlite3* file = nullptr;
  sqlite3_open(CompanyFilePath().c_str(), &file);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(file, "SELECT event_name FROM performance_records ORDER BY rowid", -1, &rows, nullptr);
  while (sqlite3_step(rows) == SQLITE_ROW)
    stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
  sqlite3_finalize(rows);
  sqlite3_close(file);
  EXPECT_EQ(stored, expected);
}

// An indexed file keeps its transactions in record files, which no query reads: there a query of them fails
// and says why, where it would otherwise find nothing. Lists and their notes are tables in either kind of
// file.
class EachKindOfFile : public testing::TestWithParam<DBMgr::FileKind> {};

TEST_P(EachKindOfFile, AQueryOfTransactionsRunsOnlyWhereTheFileIsServedFromSql) {
  const bool isServedFromSql = GetParam() == DBMgr::kSqlFile;
  const OpenCompany company({.kind = GetParam()});
  const TargType line = AddTransaction({.account = 7});
  ASSERT_TRUE(WriteTransactionLink(static_cast<int32_t>(line.master), 1, {}));
  Host::AddElement<CName>("Acme");
  // Reads the line back by its number first, which proves that it is stored; a failing query on an
  // indexed file thus does not mean missing data.
  TargType stored;
  ASSERT_TRUE(stored.Read(line.number));
  ASSERT_EQ(stored.account, 7);

  const EventRecorder log;
  // The second set mixes a transaction field with one of a list, which must fail on an indexed
  // file as well.
  const std::vector<FieldId> kTransactionData[] = {
      {kLineAccount}, {kLineAccount, kAccountType}, {kHeaderDocNumber}, {kLinkNumber}, {kActivityNumber}};
  for (const std::vector<FieldId>& fields : kTransactionData) {
    DQEWrapper query;
    for (const FieldId field : fields) query.SetSelect(field);
    const Status status = query.DoQuery();
    EXPECT_EQ(status.GetCode(), isServedFromSql ? Status::kSucceeded : kNotServedFromSql)
        << std::hex << fields[0];
    // No activity was added, so that query runs on the SQL file but has no rows.
    EXPECT_EQ(query.ResultExists(), isServedFromSql && fields[0] != kActivityNumber) << std::hex << fields[0];
  }
  EXPECT_EQ(log.Count("DQEWrapper::DoQuery: BuildQuery failed, error id: -5, sub id: 0, 'The company file "
                      "is not served from SQL: its transactions are in record files'"),
            isServedFromSql ? 0 : std::ssize(kTransactionData));
  EXPECT_EQ(log.Count("is not served from SQL"),
            std::ssize(log.Texts()));  // It is also reported as a status.

  // Notes and lists are queried on both kinds of file and must return rows on either.
  DQEWrapper notes;
  notes.SetTrans(kNotesType);
  notes.SetSelect(kNoteOwner);
  EXPECT_TRUE(notes.DoQuery().Succeeded());
  EXPECT_TRUE(notes.ResultExists());
  DQEWrapper names;
  names.SetSelect(kListTables[0].recordNumber);
  EXPECT_TRUE(names.DoQuery().Succeeded());
  EXPECT_TRUE(names.ResultExists());
}

INSTANTIATE_TEST_SUITE_P(, EachKindOfFile, testing::Values(DBMgr::kIndexedFile, DBMgr::kSqlFile),
                         [](const auto& info) { return info.param == DBMgr::kSqlFile ? "Sql" : "Indexed"; });

TEST_F(Queries, TheRecordNumberCheckNamesEachKindThatIsOver) {
  AddTransaction({});
  EXPECT_TRUE(RecNumsAreOK());

  // Numbers 70 and 90 lie above the last number given out, 2, so the check has to name both kinds
  // with their largest number.
  AddLine({.number = 70});
  WriteTransactionLink(1, 2, {});
  TamperWithCompanyFile("INSERT INTO bank_transactions VALUES(5), (90)");
  EXPECT_FALSE(RecNumsAreOK());
  EXPECT_THAT(log.Texts(), ElementsAre("Last recnum = 2  Max target id = 70",
                                       "Last recNum = 2  Max online banking txn id = 90"));
  Host::CloseCompanyFile();
  // Without an open file there is nothing to compare, and the check passes.
  EXPECT_TRUE(RecNumsAreOK());
}

}  // namespace
