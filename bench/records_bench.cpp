// Reading and saving in a file of 100,000 ledger lines, the same file for both sides. Reads share one
// transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "vxbasekit/bal_type.h"
#include "vxhost/company_file.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr char kPath[] = "Records.vxw";
constexpr int16_t kFile = 100;
constexpr int32_t kLines = 100'000;
// A record's key is its number divided by ten: record 57 has key 5. Readers use this to find a
// record and to check it.
constexpr int32_t kLinesPerKey = 10;

struct Line {
  int32_t account;
  int16_t view;
  uint32_t date;
  BalType amount;
  char memo[40];
  int32_t modTime;
};

// Describes the layout of Line to the record buffer, field by field. Its order is also the order
// in which Unpack reads the stored bytes, so a change to Line has to be made here, in Unpack and
// in kStoredSize.
const DataDictInfo& LineDictionary() {
  static VXDataDict fields[] = {
      {VXDL_FIELD_LONG, 0, offsetof(Line, account)},
      {VXDL_FIELD_SHORT, 0, offsetof(Line, view)},
      {VXDL_FIELD_ULONG, 0, offsetof(Line, date)},
      {VXDL_FIELD_AMOUNT, 0, offsetof(Line, amount)},
      {VXDL_FIELD_STRING, sizeof(Line::memo), offsetof(Line, memo)},
      {VXDL_FIELD_MOD_TIME, 0, offsetof(Line, modTime)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(Line));
  return dictionary;
}

struct OpenCompany {
  OpenCompany() {
    if (Host::OpenCompanyFile(kPath, kOpenShared) != kDBOk) throw std::runtime_error("no company file");
  }
  ~OpenCompany() { Host::CloseCompanyFile(); }
};

// Each case calls this before it opens the file itself. An existing file ends it at once;
// otherwise the file is filled in one transaction and closed again when `company` goes out of
// scope.
void MakeCompanyOnce() {
  if (Host::CreateCompanyFile(kPath) == kDBFileExists) return;

  const OpenCompany company;
  TransactionManager::BeginTransaction();
  Line line = {};
  // The buffer is tied to `line`, so each change to `line` in the loop is what the next Write
  // stores.
  DataDictRecordBuffer buffer(&line, LineDictionary());
  for (int32_t number = 0; number < kLines; ++number) {
    // The remainder by 97 is what the reading cases check: record 205 must come back with account
    // 11.
    line.account = number % 97;
    line.amount = BalCreate(kBalPlus, 0, number);
    std::snprintf(line.memo, sizeof line.memo, "Line %d", number);
    DBRecord(kFile, number / kLinesPerKey, number).Write(buffer);
  }
  TransactionManager::EndTransaction();
}

std::vector<int32_t> RandomNumbers() {
  std::mt19937 random(1);
  // 20,000 draws out of 100,000 numbers, so some repeat. The fixed seed gives both sides the same
  // list.
  std::vector<int32_t> numbers(20'000);
  for (int32_t& number : numbers) number = static_cast<int32_t>(random() % kLines);
  return numbers;
}

// One prepared statement on a connection of its own, with the host's cache size.
class Reference {
 public:
  explicit Reference(const char* sql) {
    sqlite3_open_v2(kPath, &m_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(m_connection, "PRAGMA cache_size = -8192; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr);
    // The first parameter of every statement used here is the file. Resetting a statement keeps
    // its bindings, so once is enough.
    sqlite3_bind_int(statement, 1, kFile);
  }
  ~Reference() {
    sqlite3_finalize(statement);
    sqlite3_close(m_connection);
  }

  // Copies the packed fields one after the other, moving `stored` on by the size of each: account
  // from byte 0, view from 4, date from 6, amount from 10, memo from 19, modTime from 59. Line
  // itself has padding after `view`, so one copy of the whole would misplace the later fields. A
  // blob that is too short leaves `line` as it was.
  void Unpack(int column, Line& line) const {
    const auto* stored = static_cast<const char*>(sqlite3_column_blob(statement, column));
    if (sqlite3_column_bytes(statement, column) < kStoredSize) return;
    [&](auto&... fields) {
      ((std::memcpy(static_cast<void*>(&fields), stored, sizeof fields), stored += sizeof fields), ...);
    }(line.account, line.view, line.date, line.amount, line.memo, line.modTime);
  }

  // 63 bytes: the sizes of the fields in stored order, without padding.
  static constexpr int kStoredSize = 4 + 2 + 4 + 9 + 40 + 4;

  sqlite3_stmt* statement = nullptr;

 private:
  sqlite3* m_connection = nullptr;
};

void RecordRead(benchmark::State& state) {
  MakeCompanyOnce();
  const std::vector<int32_t> numbers = RandomNumbers();
  const OpenCompany company;
  // Declared after `company`, so the bracket ends before the file is closed.
  const ReadBracket bracket;
  Line line = {};
  for (auto _ : state) {
    for (const int32_t number : numbers) {
      DataDictRecordBuffer buffer(&line, LineDictionary());
      DBRecord(kFile, number / kLinesPerKey, number).Read(buffer);
      if (line.account != number % 97) return state.SkipWithError("wrong record");
    }
  }
}

void RecordReadReference(benchmark::State& state) {
  MakeCompanyOnce();
  const std::vector<int32_t> numbers = RandomNumbers();
  const Reference read("SELECT data FROM records WHERE file = ? AND key = ? AND number = ?");
  Line line = {};
  for (auto _ : state) {
    for (const int32_t number : numbers) {
      sqlite3_bind_int(read.statement, 2, number / kLinesPerKey);
      sqlite3_bind_int(read.statement, 3, number);
      if (sqlite3_step(read.statement) == SQLITE_ROW) read.Unpack(0, line);
      // Done before the check, so the statement is ready for the next binding. `line` holds its
      // own copy by now, since the column's memory is gone after a reset.
      sqlite3_reset(read.statement);
      benchmark::DoNotOptimize(line);
      if (line.account != number % 97) return state.SkipWithError("wrong record");
    }
  }
}

void CursorScan(benchmark::State& state) {
  MakeCompanyOnce();
  const OpenCompany company;
  const ReadBracket bracket;
  Line line = {};
  for (auto _ : state) {
    DataDictRecordBuffer buffer(&line, LineDictionary());
    DBIndex lines(kFile);
    int32_t count = 0;
    // Any result but kIODone ends the scan, be it the end of the file or an error. The count below
    // tells them apart.
    for (IOReturnTag at = lines.First(buffer); at == kIODone; at = lines.Next(buffer)) {
      // Adds one for each record whose key fits its number, so a wrong key is noticed as well as a
      // missing record.
      count += lines.GetRecNum() / kLinesPerKey == lines.GetLongKey();
    }
    if (count != kLines) return state.SkipWithError("wrong count");
  }
}

void CursorScanReference(benchmark::State& state) {
  MakeCompanyOnce();
  const Reference scan("SELECT key, number, data FROM records WHERE file = ? ORDER BY key, number");
  Line line = {};
  for (auto _ : state) {
    int32_t count = 0;
    while (sqlite3_step(scan.statement) == SQLITE_ROW) {
      scan.Unpack(2, line);
      benchmark::DoNotOptimize(line);
      count += sqlite3_column_int(scan.statement, 1) / kLinesPerKey == sqlite3_column_int(scan.statement, 0);
    }
    // Puts the scan back to its first row for the next pass, with the file still bound.
    sqlite3_reset(scan.statement);
    if (count != kLines) return state.SkipWithError("wrong count");
  }
}

// A save is a header and its lines, each under a new record number, and is on disk before the next begins.
// An invoice has ten lines; a large save, such as an imported journal, a thousand.
constexpr int16_t kSavedFile = 101;
constexpr int32_t kInvoiceRecords = 1 + 10;
constexpr int32_t kJournalRecords = 1 + 1000;

// The work of one save, run by TransactionManager. It writes to a file number of its own, so the
// records that the reading cases count stay as they were.
class SaveRecords : public TransactionManager::AtomicUnit {
 public:
  explicit SaveRecords(int32_t count) : AtomicUnit(0, 0), m_count(count) {}

  bool Perform() override {
    std::vector<int32_t> numbers;
    GetManyAvailableRecNums(m_count, numbers);
    Line line = {};
    DataDictRecordBuffer buffer(&line, LineDictionary());
    for (const int32_t number : numbers) {
      line.account = number % 97;
      // The first number serves as the key of all records of the save, which ties the lines to
      // their header. The loop does not run for an empty list, so front() always has an element.
      if (!DBRecord(kSavedFile, numbers.front(), number).Write(buffer)) return false;
    }
    // Getting no numbers counts as a failed save.
    return !numbers.empty();
  }

 private:
  int32_t m_count;
};

template <int32_t kRecords>
void Save(benchmark::State& state) {
  MakeCompanyOnce();
  Host::OpenCompanyFile(kPath, kOpenShared);
  for (auto _ : state) {
    // Each pass is a whole transaction with its own unit and manager, so the commit is part of the
    // time.
    if (TransactionManager(new SaveRecords(kRecords)).Execute() != kTransactionOk)
      state.SkipWithError("not saved");
  }
  Host::CloseCompanyFile();
}

template <int32_t kRecords>
void SaveReference(benchmark::State& state) {
  MakeCompanyOnce();
  sqlite3* connection = nullptr;
  sqlite3_open_v2(kPath, &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // FULL makes each commit wait until the data is synced to disk. No BEGIN here, unlike in
  // Reference, because each save opens its own transaction.
  sqlite3_exec(connection, "PRAGMA synchronous = FULL; PRAGMA cache_size = -8192", nullptr, nullptr, nullptr);
  const auto prepare = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return statement;
  };
  // Steps a statement once and returns the first column of its row, or 0 without a row. The value
  // is read before the reset, which discards the row, and the reset in turn reports an error of
  // the step.
  const auto run = [&](sqlite3_stmt* statement) {
    const int32_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    if (sqlite3_reset(statement) != SQLITE_OK) state.SkipWithError("not saved");
    return value;
  };
  // IMMEDIATE takes the write lock at the start instead of at the first change.
  sqlite3_stmt* begin = prepare("BEGIN IMMEDIATE");
  sqlite3_stmt* allocate =
      prepare("UPDATE record_numbers SET last = last + ? WHERE space = 0 RETURNING last");
  sqlite3_stmt* insert = prepare("INSERT INTO records VALUES(?, ?, ?, ?)");
  sqlite3_stmt* commit = prepare("COMMIT");
  sqlite3_bind_int(allocate, 1, kRecords);
  sqlite3_bind_int(insert, 1, kSavedFile);

  Line line = {};
  for (auto _ : state) {
    run(begin);
    // RETURNING gives the last number after the update. If `last` was 500 and 11 records are
    // wanted, it returns 511, and the save uses 501 to 511.
    const int32_t first = run(allocate) - kRecords + 1;
    sqlite3_bind_int(insert, 2, first);
    for (int32_t number = first; number < first + kRecords; ++number) {
      line.account = number % 97;
      sqlite3_bind_int(insert, 3, number);
      // SQLite reads `line` in place, without a copy, so it must not change between this binding
      // and the step in `run`.
      sqlite3_bind_blob(insert, 4, &line, Reference::kStoredSize, SQLITE_STATIC);
      run(insert);
    }
    run(commit);
  }
  // All four statements must be finalized before the connection can be closed.
  for (sqlite3_stmt* statement : {begin, allocate, insert, commit}) sqlite3_finalize(statement);
  sqlite3_close(connection);
}

// Wall time, because a save spends much of its time waiting for the disk, which CPU time leaves
// out.
BENCHMARK_TEMPLATE(Save, kInvoiceRecords)->Name("save/vxtools")->UseRealTime();
BENCHMARK_TEMPLATE(SaveReference, kInvoiceRecords)->Name("save/reference")->UseRealTime();
BENCHMARK_TEMPLATE(Save, kJournalRecords)->Name("save_large/vxtools")->UseRealTime();
BENCHMARK_TEMPLATE(SaveReference, kJournalRecords)->Name("save_large/reference")->UseRealTime();
BENCHMARK(RecordRead)->Name("record_read/vxtools");
BENCHMARK(RecordReadReference)->Name("record_read/reference");
BENCHMARK(CursorScan)->Name("cursor_scan/vxtools");
BENCHMARK(CursorScanReference)->Name("cursor_scan/reference");

}  // namespace
