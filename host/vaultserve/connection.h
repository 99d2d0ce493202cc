// One connection to an SQLite database, and the queries that run on it.
//
// Any part of the host may run its own SQL on the company file: Vaultserve::Sql() is the connection,
// and whatever runs on it is part of the global transaction when one is open. Tables are added in schema.cpp.
//
//   Query lines(sql, "SELECT number, memo FROM lines WHERE account = ?", account);
//   while (lines.Next()) Print(lines.Integer(0), lines.Text(1));
//   return lines.Result();
//
// Statements are prepared once and cached by their text, so values are always bound and never spliced in.
// A write that fails inside a transaction fails the transaction: later writes are refused, and Commit rolls
// back. Work that finds the file locked waits for it, unless a snapshot is held: then it answers kDBRetry.
// Without the lock-wait callback, whose user can give up, it waits only a few seconds before it answers so:
// anybody who may read the file can hold its locks forever, and so can a user whose process is stopped. That
// holds also for a connection that waits with the callback while none is installed.
#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vaultserve/forks.h"
#include "vxtools/core/imports/vaultserve.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Vaultserve {

class Query;

using Bytes = std::span<const std::byte>;

inline Bytes BytesAt(const void* data, size_t size) { return {static_cast<const std::byte*>(data), size}; }

// No value that the host writes is longer: the largest is an element of a stream. A longer one that is read
// is damage, and is refused as such before any of it is read into memory.
inline constexpr size_t kLongestValue = size_t{1} << 24;

class Connection {
 public:
  enum class Waiting { kSilently, kWithLockWaitCallback };
  enum class Access { kRead, kWrite };
  // How the file is opened: for work of either kind, or as it stands, for reading only. A file opened as it
  // stands is read without locks and without anything made beside it, so nobody may write it meanwhile; a
  // write transaction or a statement that would write it is refused with kDBReadOnly.
  // A database that only this host makes and uses may be opened for work with its log's index guarded
  // (guarded_index.h): once somebody cuts that index short, the statement that finds out fails, its
  // transaction is rolled back and never committed, every later statement answers kDBDamaged, and closing
  // leaves the log as it is.
  enum class Opening { kForWork, kForWorkGuardingIndex, kAsItStands };

  explicit Connection(Waiting waiting = Waiting::kSilently) : m_waiting(waiting) {}
  ~Connection() { Close(); }

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The file must exist, though it may be empty.
  VXDBRetCode Open(const std::string& path, Opening opening = Opening::kForWork);

  // Rolls back and stops every query. From then on everything answers kDBNotOpen.
  //
  // A connection that a forked child inherited counts as closed there from the fork on (forks.h): its queries
  // answer kDBNotOpen, and closing it lets go of SQLite's handle without a rollback, a checkpoint or a lock
  // taken away, all of which would be the parent's.
  void Close();

  // Makes Close leave the log as it is. Otherwise the last connection to a file to close moves the commits of
  // the log into it: not what a file that is refused as it stands should undergo.
  void LeaveLogAtClose();

  // Makes Close leave the log and its index where they are, for the caller to remove. SQLite would delete
  // them by their names, which may have been given to another file's by then.
  void LeaveFilesBesideAtClose();

  // Moves every commit of the log into the file, through the connection's own descriptors, so also into a
  // file that has been moved or replaced since it was opened, and empties the log. kDBOk once the log holds
  // nothing; kDBRetry while another connection is still reading or writing. Only outside a transaction.
  VXDBRetCode MoveLogIn();

  bool IsOpen() const { return m_handle != nullptr && !IsInherited(); }

  // Whether the file has been renamed, moved or deleted since it was opened.
  bool HasFileMoved() const;

  // Asked before each commit that writes, also of a single statement: a failure rolls the transaction back,
  // and is the answer of the commit or the statement. Empty asks nothing. Only for an open connection, until
  // it is closed.
  void CheckBeforeCommits(std::function<VXDBRetCode()> check);

  // For a database that anybody who uses it may write behind this connection's back, and whose schema this
  // host makes once and never changes: from now on no trigger and no view of the file runs here, and no
  // statement runs on a schema that `check` has not found sound. `check` is asked now, and again once
  // somebody has changed the schema, before the next statement; the statement that finds it changed is
  // prepared again on the new schema once that is sound. After `check` has answered kDBDamaged, every
  // statement answers so until the connection is closed; another failure is the answer of the statement that
  // asked, and `check` is asked again before the next. Answers what `check` answered. Only for an open
  // connection, until it is closed.
  VXDBRetCode KeepSchema(std::function<VXDBRetCode()> check);

  // For registering functions and collations. Null while closed.
  sqlite3* Handle() const { return IsOpen() ? m_handle : nullptr; }

  // Runs statements that take no values, without caching them. After a wait they are all run again.
  VXDBRetCode RunScript(const std::string& sql);

  // Runs one statement to its end.
  template <class... Values>
  VXDBRetCode Run(std::string_view sql, const Values&... values);

  // The same, answering the first column of its first row; nothing after a failure, for no row and for NULL.
  template <class... Values>
  std::optional<int64_t> Integer(std::string_view sql, const Values&... values);

  // How many rows the last write changed.
  int64_t ChangedRows() const;

  // Differs from its earlier value whenever this connection may have written since.
  uint64_t WriteCount() const { return m_writeCount; }

  // Transactions do not nest. Their end stops the queries that were begun inside them.
  VXDBRetCode Begin(Access access);
  VXDBRetCode Commit();
  VXDBRetCode Rollback();

  // Makes the open transaction's Commit roll back and answer `result`, unless it has failed already.
  void FailTransaction(VXDBRetCode result);

  bool InTransaction() const { return m_inTransaction; }

  // Whether the open transaction holds the right to write.
  bool IsWriting() const;

  // Does all of `work` or none, in the open transaction (which fails with it) or else in one of its own.
  VXDBRetCode Atomically(const std::function<VXDBRetCode()>& work);

 private:
  friend class Query;

  enum class Schema { kAnyone, kUnchecked, kChecking, kSound, kRefused };

  // The prepared forms of one text: a query that runs inside another of the same text needs its own.
  struct Statements {
    std::vector<sqlite3_stmt*> idle;
    int lent = 0;
  };
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  using StatementCache = std::unordered_map<std::string, Statements, TextHash, std::equal_to<>>;

  // Most texts are constants that come back at the same address, so a text that was looked up lately is
  // found there before it is hashed. An entry is only a hint: the text is compared all the same.
  struct RecentText {
    const char* address = nullptr;
    StatementCache::value_type* entry = nullptr;
  };
  static constexpr size_t kRecentTexts = 32;

  bool IsInherited() const { return m_handle != nullptr && m_forkGeneration != ForkGeneration(); }
  // Forgets the handle and the statements without a word to SQLite.
  void Abandon();

  // What SQLite's `code` means here, told by the system's cause where that matters.
  VXDBRetCode Answer(int code) const;

  template <class Attempt>
  int Patiently(Attempt attempt);
  bool MustWait(int code) const;

  // Asks the commit check, and whether the index is lost, before each commit, where there is either.
  void HookCommits();
  // Whether the index of the log has been found cut short: from then on the connection's view of it is its
  // own.
  bool FindsIndexLost();

  // kDBOk once `m_schemaCheck`, where there is one, has found the schema sound since it last changed.
  VXDBRetCode ApproveSchema();
  bool IsSchemaApproved() const {
    return m_schema == Schema::kAnyone || m_schema == Schema::kSound || m_schema == Schema::kChecking;
  }
  // Prepares `sql`: no statement of a kept schema is prepared behind our back.
  int Prepare(std::string_view sql, sqlite3_stmt** statement);

  static size_t RecentSlot(const char* address);
  Statements& StatementsFor(std::string_view sql);
  void DropIdleStatements();
  void StopQueriesOfTransaction();

  const Waiting m_waiting;
  sqlite3* m_handle = nullptr;
  uint64_t m_forkGeneration = 0;  // That of the process which opened it.
  StatementCache m_statements;
  std::array<RecentText, kRecentTexts> m_recentTexts{};
  std::vector<Query*> m_runningQueries;
  uint64_t m_writeCount = 0;
  std::function<VXDBRetCode()> m_commitCheck;
  VXDBRetCode m_commitRefusal = kDBOk;  // What the check answered when it last refused.
  bool m_inTransaction = false;
  VXDBRetCode m_transactionFailure = kDBOk;
  bool m_readsOnly = false;  // Opened as it stands.
  std::function<VXDBRetCode()> m_schemaCheck;
  Schema m_schema = Schema::kAnyone;
  bool m_isPreparing = false;
  const std::atomic<bool>* m_indexLoss = nullptr;  // Only with a guarded index.
  bool m_indexIsLost = false;
  bool m_isRollingBack = false;
};

// One run of a statement. Outside a transaction a query that has rows left holds a snapshot: keep it short.
class Query {
 public:
  // Binds `values` to the first parameters.
  template <class... Values>
  Query(Connection& connection, std::string_view sql, const Values&... values) : m_connection(connection) {
    Start(sql);
    (Bind(values), ...);
  }
  ~Query() { Stop(kDBOk); }

  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Each binds a copy of the value to the next parameter.
  void Bind(std::integral auto value) { BindInteger(value); }
  void Bind(double value);
  void Bind(std::string_view text);
  void Bind(Bytes bytes);
  void Bind(std::nullopt_t);

  // Binds the bytes themselves, which must stay as they are until the query stops. Saves a copy of a large
  // value that one step writes.
  void BindInPlace(Bytes bytes);

  // Moves to the next row. False at the end and after a failure, which Result tells apart.
  bool Next();

  // Runs to the end and answers Result.
  VXDBRetCode Finish();

  // A kept query is one that is run again and again for a row or two: its statement and the values bound
  // to it stay between runs, and at the end of its rows it goes back to its start instead of stopping. It
  // loses its statement only where any query would stop: a failure, the end of the transaction that it was
  // begun in, the closing of the connection.
  void Keep() { m_isKept = true; }

  // Starts a kept query again at its start. The values bound to parameters before `parameter` stay; the
  // next Bind is to `parameter`. False, doing nothing, once it has lost its statement.
  bool Rerun(int parameter) {
    if (!m_statement) return false;
    EndRun();
    m_bound = parameter - 1;
    return true;
  }

  // Ends a run of a kept query before its rows have run out, so that it holds no snapshot.
  void EndRun() {
    if (m_statement && std::exchange(m_isInRun, false)) Rewind();
  }

  VXDBRetCode Result() const { return m_result; }

  // The answer for a row that Next did not find: the failure, or else kDBNotFound.
  VXDBRetCode WhyNoRow() const { return m_result == kDBOk ? kDBNotFound : m_result; }

  // False once the rows have run out, and after a failure or the end of the query's transaction.
  bool IsRunning() const { return m_statement != nullptr; }

  // The columns of the current row, from 0. Texts and bytes are valid until the next move.
  bool IsNull(int column) const;
  bool IsInteger(int column) const;
  bool IsText(int column) const;
  int64_t Integer(int column) const;
  // The value of an integer column, and nothing for any other type: one look-up where IsInteger and Integer
  // take two.
  std::optional<int64_t> IntegerIfAny(int column) const;
  double Real(int column) const;
  std::string_view Text(int column) const;
  Bytes Blob(int column) const;

 private:
  friend class Connection;

  void Start(std::string_view sql);
  // Prepares the statement again on a schema that has changed since it was prepared, with the same values.
  bool Renew();
  void Stop(VXDBRetCode result);
  void Rewind();
  void Fail(int code);
  void BindInteger(int64_t value);
  void CheckBinding(int code);

  Connection& m_connection;
  Connection::Statements* m_statements = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  int m_bound = 0;
  int m_boundInPlace = 0;  // The parameter that BindInPlace took, or 0.
  bool m_writes = false;
  bool m_begunInTransaction = false;
  bool m_isKept = false;
  bool m_isInRun = false;  // Whether the statement has stepped since it was last reset.
  VXDBRetCode m_result = kDBOk;
};

template <class... Values>
VXDBRetCode Connection::Run(std::string_view sql, const Values&... values) {
  return Query(*this, sql, values...).Finish();
}

template <class... Values>
std::optional<int64_t> Connection::Integer(std::string_view sql, const Values&... values) {
  Query query(*this, sql, values...);
  if (!query.Next() || query.IsNull(0)) return std::nullopt;
  const int64_t value = query.Integer(0);
  return query.Finish() == kDBOk ? std::optional(value) : std::nullopt;
}

}  // namespace Vaultserve
