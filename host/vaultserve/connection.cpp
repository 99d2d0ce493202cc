#include "vaultserve/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "vaultserve/guarded_index.h"
#include "vxbasekit/ops.h"
#include "vxtools/records/imports/btreekit.h"

namespace Vaultserve {
namespace {

// Only generated SQL comes near this many different texts.
constexpr size_t kMostCachedTexts = 512;

// SQLite's limit on the length of a value is also its limit on a whole row, and the longest value shares its
// row with a key.
constexpr size_t kLongestRow = kLongestValue + (size_t{1} << 16);

constexpr int PrimaryCode(int code) { return code & 0xFF; }

// SQLite says "full" only of the pages that it writes. Where the system has no room for anything else, such
// as the index of the log, which is made at the first read, SQLite says "I/O error" and keeps the system's
// cause.
VXDBRetCode ResultOf(int code, int systemError) {
  switch (PrimaryCode(code)) {
    case SQLITE_OK:
    case SQLITE_DONE: return kDBOk;
    case SQLITE_BUSY: return kDBRetry;
    case SQLITE_CORRUPT:
    case SQLITE_TOOBIG: return kDBDamaged;
    case SQLITE_NOTADB: return kDBNotACompanyFile;
    case SQLITE_FULL: return kDBDiskFull;
    case SQLITE_IOERR: return systemError == ENOSPC || systemError == EDQUOT ? kDBDiskFull : kDBFailed;
    default: return kDBFailed;
  }
}

// The name of a file to be read as it stands, as SQLite takes it: a URI in which the characters that end a
// path are escaped.
std::string AsItStands(const std::string& path) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kDigits[] = "0123456789ABCDEF";
      uri += {'%', kDigits[static_cast<unsigned char>(c) >> 4], kDigits[c & 0xF]};
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// One wait for another connection's write, of which the lock-wait callback is told. Only a callback can
// end a wait that its user gives up on, so without one the wait is silent, whatever the connection asked.
class LockWait {
 public:
  explicit LockWait(Connection::Waiting waiting)
      : m_callback(waiting == Connection::Waiting::kSilently ? nullptr
                                                             : CBTreeKitManager::GetNetworkLockingCallback()),
        m_isSilent(m_callback == nullptr) {
    Tell(kLockWaitBegins, 0);
  }
  ~LockWait() { Tell(kLockWaitEnds, 0); }

  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;

  // Whether a silent wait has gone on so long that whoever keeps the lock is not writing.
  bool IsInVain() const {
    using namespace std::chrono_literals;
    return m_isSilent && std::chrono::steady_clock::now() - m_start >= 3s;
  }

  // Most writes are short, so the first retries come quickly.
  void Pause(int failureCode) {
    using namespace std::chrono_literals;
    ++m_attempts;
    Tell(kLockWaitGoesOn, failureCode);
    std::this_thread::sleep_for(std::min<std::chrono::microseconds>(100us * m_attempts, 20ms));
  }

 private:
  void Tell(NetworkMsgTag message, int code) const {
    if (m_callback) m_callback(message, static_cast<uint32_t>(code), m_attempts);
  }

  CBTreeKitManager::NetworkLockingCallback m_callback;
  bool m_isSilent;
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
  int m_attempts = 0;
};

}  // namespace

// The wait is ours and not SQLite's busy handler, since the callback may use this connection, or close it.
template <class Attempt>
int Connection::Patiently(Attempt attempt) {
  int code = attempt();
  if (!MustWait(code)) return code;

  LockWait wait(m_waiting);
  do {
    wait.Pause(code);
    code = IsOpen() ? attempt() : SQLITE_ABORT;
  } while (MustWait(code) && !wait.IsInVain());
  return code;
}

// Waiting with a snapshot in hand is pointless: the other writer's commit would leave it out of date.
bool Connection::MustWait(int code) const {
  return PrimaryCode(code) == SQLITE_BUSY && sqlite3_txn_state(m_handle, "main") == SQLITE_TXN_NONE;
}

VXDBRetCode Connection::Open(const std::string& path, Opening opening) {
  if (IsOpen()) return kDBAlreadyOpen;
  if (IsInherited()) Abandon();
  m_forkGeneration = ForkGenerationAtOpening();

  const int code =
      opening == Opening::kAsItStands
          ? sqlite3_open_v2(AsItStands(path).c_str(), &m_handle,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
          : sqlite3_open_v2(path.c_str(), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            opening == Opening::kForWorkGuardingIndex ? GuardedIndexes() : nullptr);
  if (code != SQLITE_OK) {
    const VXDBRetCode result = Answer(code);
    Close();
    return result;
  }
  // A company file may come from anywhere, so the connection takes those of SQLite's defences against a
  // hostile file that cost ordinary work nothing: no statement may write the schema or the pages behind
  // SQLite's back, the schema may call no function with effects, nothing can be attached, a page is read into
  // the cache and not mapped in place, and the cells of each page are checked as it is read. Triggers and
  // views stay, for the host makes its own; the limits on the size of statements are for SQL from outside,
  // and there is none.
  sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(m_handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_limit(m_handle, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, static_cast<int>(kLongestRow));
  const int defended =
      sqlite3_exec(m_handle, "PRAGMA mmap_size = 0; PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
  if (defended != SQLITE_OK) {
    const VXDBRetCode result = Answer(defended);
    Close();
    return result;
  }
  m_readsOnly = opening == Opening::kAsItStands;
  if (opening == Opening::kForWorkGuardingIndex) {
    m_indexLoss = IndexLossOf(m_handle);
    HookCommits();
  }
  return kDBOk;
}

bool Connection::FindsIndexLost() {
  if (m_indexIsLost || !m_indexLoss || !m_indexLoss->load(std::memory_order_acquire)) return m_indexIsLost;
  m_indexIsLost = true;
  VX_LOG_ERROR(Util::kLevelUnexpected,
               "%s can no longer be used: somebody has cut short the index of its log (%s-shm) under it",
               sqlite3_db_filename(m_handle, "main"), sqlite3_db_filename(m_handle, "main"));
  return true;
}

bool Connection::HasFileMoved() const {
  int moved = 0;
  return !IsOpen() || sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
         moved != 0;
}

void Connection::CheckBeforeCommits(std::function<VXDBRetCode()> check) {
  m_commitCheck = std::move(check);
  if (IsOpen()) HookCommits();
}

void Connection::HookCommits() {
  // SQLite turns the commit into a rollback when the hook answers anything but 0. Nothing is committed on
  // an index that is no longer the one that the others use.
  const auto hook = [](void* connection) {
    auto& self = *static_cast<Connection*>(connection);
    self.m_commitRefusal = self.FindsIndexLost() ? kDBDamaged
                           : self.m_commitCheck  ? self.m_commitCheck()
                                                 : kDBOk;
    return int{self.m_commitRefusal != kDBOk};
  };
  sqlite3_commit_hook(m_handle, m_commitCheck || m_indexLoss ? +hook : nullptr, this);
}

VXDBRetCode Connection::Answer(int code) const {
  // Refused by the authorizer: a kept schema that has changed.
  if (PrimaryCode(code) == SQLITE_AUTH && m_schema != Schema::kAnyone)
    return m_schema == Schema::kRefused ? kDBDamaged : kDBRetry;
  if (PrimaryCode(code) == SQLITE_CONSTRAINT && m_handle &&
      sqlite3_extended_errcode(m_handle) == SQLITE_CONSTRAINT_COMMITHOOK && m_commitRefusal != kDBOk) {
    return m_commitRefusal;
  }
  if (PrimaryCode(code) == SQLITE_READONLY && m_readsOnly) return kDBReadOnly;
  return ResultOf(code, PrimaryCode(code) == SQLITE_IOERR && m_handle ? sqlite3_system_errno(m_handle) : 0);
}

VXDBRetCode Connection::KeepSchema(std::function<VXDBRetCode()> check) {
  if (!IsOpen()) return kDBNotOpen;
  sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // Outside our own preparing, SQLite asks the authorizer only as it prepares a statement again by itself,
  // which it does only once the schema has changed since the statement was prepared.
  const auto authorize = [](void* connection, int, const char*, const char*, const char*, const char*) {
    auto& self = *static_cast<Connection*>(connection);
    if (self.m_isPreparing || self.m_schema == Schema::kChecking) return SQLITE_OK;
    if (self.m_schema == Schema::kSound) self.m_schema = Schema::kUnchecked;
    return SQLITE_DENY;
  };
  m_schemaCheck = std::move(check);
  m_schema = Schema::kUnchecked;
  DropIdleStatements();
  sqlite3_set_authorizer(m_handle, authorize, this);
  return ApproveSchema();
}

VXDBRetCode Connection::ApproveSchema() {
  if (m_schema == Schema::kRefused) return kDBDamaged;
  if (m_schema != Schema::kUnchecked) return kDBOk;

  m_schema = Schema::kChecking;
  // What was prepared on the schema as it was is prepared again on this one, once it is sound.
  DropIdleStatements();
  // The check reads one snapshot, and from then on SQLite knows the schema as it read it: a statement
  // prepared on it finds a later change, and is refused for it.
  const bool looksAlone = !m_inTransaction;
  VXDBRetCode result = looksAlone ? Begin(Access::kRead) : kDBOk;
  if (result == kDBOk) result = m_schemaCheck();
  if (looksAlone && m_inTransaction) Commit();
  m_schema = result == kDBOk ? Schema::kSound : result == kDBDamaged ? Schema::kRefused : Schema::kUnchecked;
  return result;
}

int Connection::Prepare(std::string_view sql, sqlite3_stmt** statement) {
  m_isPreparing = true;
  const int code = sqlite3_prepare_v3(m_handle, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  m_isPreparing = false;
  return code;
}

void Connection::LeaveLogAtClose() {
  if (IsOpen()) sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Connection::LeaveFilesBesideAtClose() {
  int keep = 1;
  if (IsOpen()) sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

VXDBRetCode Connection::MoveLogIn() {
  if (!IsOpen()) return kDBNotOpen;
  if (m_inTransaction) return kDBFailed;
  if (FindsIndexLost()) return kDBDamaged;
  return Answer(Patiently([&] {
    return sqlite3_wal_checkpoint_v2(m_handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }));
}

void Connection::Close() {
  if (IsInherited()) return Abandon();
  while (!m_runningQueries.empty()) m_runningQueries.back()->Stop(kDBNotOpen);
  DropIdleStatements();
  // A checkpoint on a view of the index that is ours alone could write stale pages into the file.
  if (IsOpen() && FindsIndexLost()) LeaveLogAtClose();
  sqlite3_close_v2(std::exchange(m_handle, nullptr));
  m_indexLoss = nullptr;
  m_indexIsLost = false;
  m_commitCheck = nullptr;
  m_commitRefusal = kDBOk;
  m_inTransaction = false;
  m_transactionFailure = kDBOk;
  m_readsOnly = false;
  m_schemaCheck = nullptr;
  m_schema = Schema::kAnyone;
}

// SQLite's memory of the locks that it holds is the parent's, and so are the pages of the log's index that
// it maps: finalizing, rolling back or closing here could change what the parent has. The handle is kept for
// as long as the process lives, as SQLite's list of the files that it has open still names its files.
void Connection::Abandon() {
  static auto& leftToParent = *new std::vector<sqlite3*>;
  leftToParent.push_back(m_handle);
  for (Query* query : m_runningQueries) {
    query->m_statement = nullptr;
    query->m_result = kDBNotOpen;
  }
  m_runningQueries.clear();
  m_statements.clear();
  m_recentTexts.fill({});
  m_handle = nullptr;
  m_commitCheck = nullptr;
  m_commitRefusal = kDBOk;
  m_inTransaction = false;
  m_transactionFailure = kDBOk;
}

VXDBRetCode Connection::RunScript(const std::string& sql) {
  if (!IsOpen()) return kDBNotOpen;
  if (m_transactionFailure != kDBOk) return m_transactionFailure;

  if (FindsIndexLost()) return kDBDamaged;
  if (const VXDBRetCode sound = ApproveSchema(); sound != kDBOk) return sound;

  ++m_writeCount;
  VXDBRetCode result = Answer(Patiently([&] {
    m_isPreparing = true;
    const int code = sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr);
    m_isPreparing = false;
    return code;
  }));
  if (FindsIndexLost()) result = kDBDamaged;
  FailTransaction(result);
  return result;
}

int64_t Connection::ChangedRows() const { return IsOpen() ? sqlite3_changes64(m_handle) : 0; }

VXDBRetCode Connection::Begin(Access access) {
  if (m_inTransaction) return kDBFailed;
  // SQLite would let it begin, and fail its first write: too late for the work to be refused whole.
  if (access == Access::kWrite && m_readsOnly) return kDBReadOnly;

  VXDBRetCode result = Run(access == Access::kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
  if (result != kDBOk) return result;
  m_inTransaction = true;

  // SQLite takes its snapshot at the first read.
  if (access == Access::kRead) result = Run("SELECT 1 FROM sqlite_schema LIMIT 1");
  if (result != kDBOk) Rollback();
  return result;
}

VXDBRetCode Connection::Commit() {
  if (!m_inTransaction) return IsOpen() ? kDBFailed : kDBNotOpen;

  StopQueriesOfTransaction();
  const VXDBRetCode result = m_transactionFailure != kDBOk ? m_transactionFailure : Run("COMMIT");
  if (result != kDBOk) Rollback();
  m_inTransaction = false;
  return result;
}

VXDBRetCode Connection::Rollback() {
  if (!m_inTransaction) return IsOpen() ? kDBOk : kDBNotOpen;

  StopQueriesOfTransaction();
  m_inTransaction = false;
  m_transactionFailure = kDBOk;
  ++m_writeCount;
  // After some failures SQLite has rolled back by itself.
  if (sqlite3_get_autocommit(m_handle)) return kDBOk;
  // Rolling back reads nothing of the schema, and must end the transaction whatever the schema has become.
  const Schema kept = m_schema;
  if (kept != Schema::kAnyone) m_schema = Schema::kChecking;
  m_isRollingBack = true;
  const VXDBRetCode result = Run("ROLLBACK");
  m_isRollingBack = false;
  m_schema = kept;
  return result;
}

void Connection::FailTransaction(VXDBRetCode result) {
  if (m_inTransaction && m_transactionFailure == kDBOk) m_transactionFailure = result;
}

bool Connection::IsWriting() const {
  return m_inTransaction && sqlite3_txn_state(m_handle, "main") == SQLITE_TXN_WRITE;
}

VXDBRetCode Connection::Atomically(const std::function<VXDBRetCode()>& work) {
  const bool isOutermost = !m_inTransaction;
  if (const VXDBRetCode begun = isOutermost ? Begin(Access::kWrite) : kDBOk; begun != kDBOk) return begun;

  const auto conclude = [&](VXDBRetCode result) {
    FailTransaction(result);
    return isOutermost ? Commit() : result;
  };
  try {
    return conclude(work());
  } catch (...) {
    conclude(kDBFailed);
    throw;
  }
}

// Spreads addresses that share their low bits, as aligned constants do, over the recent texts.
size_t Connection::RecentSlot(const char* address) {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  static_assert(std::has_single_bit(kRecentTexts));
  constexpr int kSlotBits = std::countr_zero(kRecentTexts);
  return (reinterpret_cast<uintptr_t>(address) * kGoldenRatio) >> (64 - kSlotBits);
}

Connection::Statements& Connection::StatementsFor(std::string_view sql) {
  RecentText& recent = m_recentTexts[RecentSlot(sql.data())];
  if (recent.entry && recent.address == sql.data() && recent.entry->first == sql) return recent.entry->second;

  auto cached = m_statements.find(sql);
  if (cached == m_statements.end()) {
    if (m_statements.size() >= kMostCachedTexts) DropIdleStatements();
    cached = m_statements.try_emplace(std::string(sql)).first;
  }
  recent = {sql.data(), &*cached};
  return cached->second;
}

void Connection::DropIdleStatements() {
  for (auto& [sql, statements] : m_statements) {
    std::ranges::for_each(statements.idle, sqlite3_finalize);
    statements.idle.clear();
  }
  std::erase_if(m_statements, [](const auto& entry) { return entry.second.lent == 0; });
  m_recentTexts.fill({});
}

void Connection::StopQueriesOfTransaction() {
  for (size_t i = m_runningQueries.size(); i-- > 0;) {
    if (m_runningQueries[i]->m_begunInTransaction) m_runningQueries[i]->Stop(kDBFailed);
  }
}

void Query::Start(std::string_view sql) {
  if (!m_connection.IsOpen()) {
    m_result = kDBNotOpen;
    return;
  }

  // Rolling back is the one thing still to be done on an index that has been lost.
  const bool isLost = !m_connection.m_isRollingBack && m_connection.FindsIndexLost();
  if (const VXDBRetCode sound = isLost                            ? kDBDamaged
                                : m_connection.IsSchemaApproved() ? kDBOk
                                                                  : m_connection.ApproveSchema();
      sound != kDBOk) {
    m_result = sound;
    m_connection.FailTransaction(sound);
    return;
  }

  m_statements = &m_connection.StatementsFor(sql);
  if (m_statements->idle.empty()) {
    const int code = m_connection.Patiently([&] { return m_connection.Prepare(sql, &m_statement); });
    if (!m_statement) {
      m_writes = true;  // For all we know.
      return Fail(code == SQLITE_OK ? SQLITE_MISUSE : code);
    }
    m_statements = &m_connection.StatementsFor(sql);  // The cache may have been cleared during a wait.
  } else {
    m_statement = m_statements->idle.back();
    m_statements->idle.pop_back();
  }

  ++m_statements->lent;
  m_connection.m_runningQueries.push_back(this);
  m_writes = !sqlite3_stmt_readonly(m_statement);
  m_begunInTransaction = m_connection.m_inTransaction;
}

bool Query::Renew() {
  sqlite3_stmt* renewed = nullptr;
  if (m_connection.Prepare(sqlite3_sql(m_statement), &renewed) != SQLITE_OK || !renewed) return false;
  // SQLite keeps this for those who prepare their statements again themselves, as a kept schema must.
  sqlite3_transfer_bindings(m_statement, renewed);
  sqlite3_finalize(std::exchange(m_statement, renewed));
  return true;
}

void Query::Stop(VXDBRetCode result) {
  if (!m_statement) return;
  if (m_connection.IsInherited()) return m_connection.Abandon();

  m_result = result;
  m_isInRun = false;
  sqlite3_reset(m_statement);
  // The statement goes back to the cache, which must not keep the caller's bytes.
  if (m_boundInPlace != 0) sqlite3_bind_null(m_statement, std::exchange(m_boundInPlace, 0));
  m_statements->idle.push_back(std::exchange(m_statement, nullptr));
  --m_statements->lent;
  std::erase(m_connection.m_runningQueries, this);
}

void Query::Fail(int code) {
  // Too long a value to read is damage; too long a value to write is the caller's.
  const bool isTooLongToWrite = m_writes && PrimaryCode(code) == SQLITE_TOOBIG;
  const VXDBRetCode result = isTooLongToWrite ? kDBBadArgument : m_connection.Answer(code);
  Stop(result);
  m_result = m_connection.IsOpen() ? result : kDBNotOpen;

  const bool wasRolledBack = m_connection.IsOpen() && sqlite3_get_autocommit(m_connection.m_handle);
  if (m_writes || wasRolledBack) m_connection.FailTransaction(m_result);
}

void Query::CheckBinding(int code) {
  if (code != SQLITE_OK) Fail(code);
}

void Query::BindInteger(int64_t value) {
  if (m_statement) CheckBinding(sqlite3_bind_int64(m_statement, ++m_bound, value));
}

void Query::Bind(double value) {
  if (m_statement) CheckBinding(sqlite3_bind_double(m_statement, ++m_bound, value));
}

// A null pointer would bind NULL, and an empty view may have one.
void Query::Bind(std::string_view text) {
  if (!m_statement) return;
  CheckBinding(sqlite3_bind_text64(m_statement, ++m_bound, text.empty() ? "" : text.data(), text.size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Query::Bind(Bytes bytes) {
  if (!m_statement) return;
  CheckBinding(bytes.empty() ? sqlite3_bind_zeroblob(m_statement, ++m_bound, 0)
                             : sqlite3_bind_blob64(m_statement, ++m_bound, bytes.data(), bytes.size(),
                                                   SQLITE_TRANSIENT));
}

void Query::BindInPlace(Bytes bytes) {
  if (!m_statement) return;
  if (bytes.empty()) return Bind(bytes);
  CheckBinding(sqlite3_bind_blob64(m_statement, ++m_bound, bytes.data(), bytes.size(), SQLITE_STATIC));
  if (m_statement) m_boundInPlace = m_bound;
}

void Query::Bind(std::nullopt_t) {
  if (m_statement) CheckBinding(sqlite3_bind_null(m_statement, ++m_bound));
}

bool Query::Next() {
  if (m_statement && m_writes) {
    ++m_connection.m_writeCount;
    if (m_connection.m_transactionFailure != kDBOk) Stop(m_connection.m_transactionFailure);
  }
  if (!m_statement) return false;

  const auto step = [this] {
    const int stepped = m_statement ? sqlite3_step(m_statement) : SQLITE_ABORT;
    if (PrimaryCode(stepped) == SQLITE_BUSY) sqlite3_reset(m_statement);
    return stepped;
  };
  int code = m_connection.Patiently(step);
  // The schema was changed under a kept one: the step is made again on the new schema once that is sound.
  // Rows come only after the first step, so none has been seen.
  if (PrimaryCode(code) == SQLITE_AUTH && m_connection.m_schema == Connection::Schema::kUnchecked &&
      m_connection.ApproveSchema() == kDBOk && m_statement && Renew()) {
    code = m_connection.Patiently(step);
  }
  // The step may have read, or written, an index that is now ours alone.
  if (!m_connection.m_isRollingBack && m_connection.FindsIndexLost()) {
    m_isInRun = false;
    Stop(kDBDamaged);
    m_connection.FailTransaction(kDBDamaged);
    return false;
  }
  if (code == SQLITE_ROW) return m_isInRun = true;

  m_isInRun = false;
  if (code == SQLITE_DONE && m_isKept) {
    Rewind();
  } else if (code == SQLITE_DONE) {
    Stop(kDBOk);
  } else {
    Fail(code);
  }
  return false;
}

// As Stop leaves the statement, but kept.
void Query::Rewind() {
  sqlite3_reset(m_statement);
  if (m_boundInPlace != 0) sqlite3_bind_null(m_statement, std::exchange(m_boundInPlace, 0));
}

VXDBRetCode Query::Finish() {
  while (Next()) {
  }
  return m_result;
}

bool Query::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
bool Query::IsInteger(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER; }
bool Query::IsText(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_TEXT; }

int64_t Query::Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
std::optional<int64_t> Query::IntegerIfAny(int column) const {
  sqlite3_value* value = sqlite3_column_value(m_statement, column);
  if (sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_value_int64(value);
}

double Query::Real(int column) const { return sqlite3_column_double(m_statement, column); }

std::string_view Query::Text(int column) const {
  const Bytes bytes = Blob(column);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// One look-up of the column serves both the bytes and their length.
Bytes Query::Blob(int column) const {
  sqlite3_value* value = sqlite3_column_value(m_statement, column);
  const void* data = sqlite3_value_blob(value);
  return BytesAt(data, data ? sqlite3_value_bytes(value) : 0);
}

}  // namespace Vaultserve
