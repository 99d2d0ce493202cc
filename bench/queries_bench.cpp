/*
 * Times two queries on a ledger of 100,000 lines: the register of one account sorted by date, and
 * the search for a line by its full key. Each is run through the library and as a prepared SQLite
 * statement on the same file. The first case to run makes the ledger through SoughtLines, and
 * later ones reuse it together with its sample of lines.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxhost/company_file.h"
#include "vxtools/records/imports/entrybase.h"
#include "vxtools/records/imports/entrybase_keys.h"
#include "vxtools/records/queries/dqe_wrapper.h"
#include "vxtools/records/segmented_keys/db_seg_key.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/calendar.h"

namespace {

constexpr char kPath[] = "queries.vxw";
constexpr int kLines = 100'000, kLinesPerTransaction = 4, kFinds = 1000;
constexpr uint32_t kAccounts = 50;

// Makes the company file, and answers some of its lines in no order.
std::vector<TargType> MakeLedger() {
  Host::CreateCompanyFile(kPath, {.kind = DBMgr::kSqlFile});
  Host::OpenCompanyFile(kPath, kOpenExclusive);
  TransactionManager::BeginTransaction();

  std::mt19937 random(1);
  std::vector<TargType> sample;
  MasterType header;
  TargType line;
  for (int i = 0; i < kLines; ++i) {
    // Every fourth line begins a new transaction. Its header is written first, because the lines
    // take its number as their master, and the view, date and document number stay the same for
    // all four lines.
    if (i % kLinesPerTransaction == 0) {
      header.number = 0;
      header.Write();
      line.master = header.number;
      line.view = static_cast<TViewType>(1 + random() % 9);
      // 0 to 1,499 days after the start, so up to 2024-02-08.
      line.date = DateAdd(DateType32::FromFields(2020, 1, 1), static_cast<int32_t>(random() % 1500));
      line.docNumber = std::to_string(1000 + i);
    }
    line.flags = 0;
    line.account = 1 + random() % kAccounts;
    line.amount = BalCreate(random() % 2 ? kBalMinus : kBalPlus, 0, random() % 1'000'000);
    line.Write(0);
    // Takes every 100th line, 1,000 in all. The copy is made after Write because Find compares
    // with the line's number, which this loop does not set itself.
    if (i % (kLines / kFinds) == 0) sample.push_back(line);
  }
  TransactionManager::EndTransaction();
  Host::CloseCompanyFile();
  return sample;
}

// The static is initialized on the first call only, so the file is made once per run. That first
// call must come before the file is opened, since MakeLedger opens and closes it itself.
const std::vector<TargType>& SoughtLines() {
  static const std::vector<TargType> lines = MakeLedger();
  return lines;
}

struct OpenLedger {
  OpenLedger() {
    SoughtLines();
    Host::OpenCompanyFile(kPath, kOpenExclusive);
  }
  ~OpenLedger() { Host::CloseCompanyFile(); }
};

// A prepared statement on the same file, with a cache of the same size, inside one read transaction.
class PlainStatement {
 public:
  // SQLITE_OPEN_READWRITE without the create flag opens only an existing file, hence the call to
  // SoughtLines first. A negative cache size counts KiB, here 8 MiB. BEGIN spares each later
  // statement a transaction of its own.
  explicit PlainStatement(const char* sql) {
    SoughtLines();
    sqlite3_open_v2(kPath, &m_file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(m_file, "PRAGMA cache_size = -8192; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(m_file, sql, -1, &m_statement, nullptr);
  }
  ~PlainStatement() {
    // The statement has to go first: sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(m_statement);
    sqlite3_close(m_file);
  }

  operator sqlite3_stmt*() const { return m_statement; }

 private:
  sqlite3* m_file = nullptr;
  sqlite3_stmt* m_statement = nullptr;
};

void Register(benchmark::State& state) {
  const OpenLedger ledger;
  uint32_t account = 0;
  for (auto _ : state) {
    DQEWrapper query;
    for (const DQE::FieldId field :
         {DQE::kLineNumber, DQE::kLineDate, DQE::kLineDocNumber, DQE::kLineAmount}) {
      query.SetSelect(field);
    }
    // Goes round the accounts: the first pass asks for account 1, the 50th for account 50, the
    // 51st for account 1 again.
    query.SetStatement(DQE::kLineAccount, DQE::kEqual, 1 + account++ % kAccounts);
    query.SetSorting(DQE::kLineDate, DQE::kAscending);
    if (query.DoQuery().Failed() || !query.ResultExists()) state.SkipWithError("no lines");

    for (auto* row = query.First(); row; row = query.Next()) {
      // Columns are numbered in the order of the SetSelect calls above.
      benchmark::DoNotOptimize(query.GetInt(row, 0));
      benchmark::DoNotOptimize(query.GetDateType(row, 1));
      benchmark::DoNotOptimize(query.GetString(row, 2));
      benchmark::DoNotOptimize(query.GetBalType(row, 3, -1));
    }
  }
}

void RegisterReference(benchmark::State& state) {
  // The SQL text spells these flags as plain numbers, so the build must stop if their values
  // change.
  static_assert((BalType::kQuantity | BalType::kError | BalType::kEmpty) == 21 && BalType::kError == 4);
  // The amount is judged by its flags as ours is: money as it stands, an amount in error or left empty as
  // the largest integer, and a quantity as nothing.
  const PlainStatement lines(
      "SELECT number, date, doc_number, CASE amount_flags & 21 WHEN 0 THEN amount WHEN 4 THEN "
      "9223372036854775807 WHEN 20 THEN 9223372036854775807 END "
      "FROM lines WHERE account = ? AND NOT memorized ORDER BY date, number");
  uint32_t account = 0;
  for (auto _ : state) {
    sqlite3_bind_int64(lines, 1, 1 + account++ % kAccounts);
    while (sqlite3_step(lines) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_int(lines, 0));
      benchmark::DoNotOptimize(sqlite3_column_int(lines, 1));
      benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(lines, 2))));
      // The CASE has no ELSE, so the remaining flag combinations give NULL, which is read here as
      // 0.
      benchmark::DoNotOptimize(sqlite3_column_int64(lines, 3));
    }
    // A statement must be reset before it can be bound again for the next account.
    sqlite3_reset(lines);
  }
}

void Find(benchmark::State& state) {
  const OpenLedger ledger;
  TargByAccntKeyType key;
  // The cursor is given the address of `key`, so what is put into `key` later is what the next
  // Find looks for.
  DBSegKey cursor(&key, nullptr);
  cursor.First();
  // Accounts end at 50, so this key lies behind every line.
  key = TargByAccntKeyType(kAccounts + 1);
  cursor.Find(0);  // Reads every row.

  for (auto _ : state) {
    for (const TargType& line : SoughtLines()) {
      key.LoadFromTarg(&line);
      if (!DeliveredRecord(cursor.Find(static_cast<int32_t>(line.number)))) state.SkipWithError("no line");
    }
  }
}

void FindReference(benchmark::State& state) {
  // The row values compare from left to right like a compound key, so the first row in order is
  // the sought line or, failing that, the next one after it.
  const PlainStatement find(
      "SELECT number, view FROM lines WHERE (account, date, view, doc_number, master, amount) >= (?, ?, ?, "
      "?, ?, ?) "
      "ORDER BY account, date, view, doc_number, master, amount LIMIT 1");
  for (auto _ : state) {
    for (const TargType& line : SoughtLines()) {
      sqlite3_bind_int64(find, 1, line.account);
      sqlite3_bind_int64(find, 2, line.date.Get());
      sqlite3_bind_int64(find, 3, line.view);
      // SQLITE_STATIC makes no copy of the text; the sample lives until the program ends, so the
      // pointer stays valid.
      sqlite3_bind_text(find, 4, line.docNumber.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int64(find, 5, line.master);
      sqlite3_bind_int64(find, 6, line.amount.GetValue().GetUnits());
      if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("no line");
      benchmark::DoNotOptimize(sqlite3_column_int(find, 0));
      sqlite3_reset(find);
    }
  }
}

BENCHMARK(Register)->Name("query_register/vxtools");
BENCHMARK(RegisterReference)->Name("query_register/reference");
BENCHMARK(Find)->Name("segkey_find/vxtools");
BENCHMARK(FindReference)->Name("segkey_find/reference");

}  // namespace
