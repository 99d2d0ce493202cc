/*
 * Opens, creates and closes a company file in SQLite and ends its transactions, both for the
 * application's own database and for separate managers that callers own. Open reads the layout and
 * applies the settings on the new connection, then starts the notices; Create makes the file and
 * goes on through Open. Finish puts the object back in its closed state, after use or after an
 * opening that failed on the file itself. Several functions at the end pass the host's calls to
 * the object that Current returns.
 */
#include "vaultserve/database.h"

#include <fmt/format.h>

#include <filesystem>

#include "vaultserve/companions.h"
#include "vaultserve/schema.h"
#include "vaultserve/session.h"
#include "vxbasekit/status.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/process.h"

namespace Vaultserve {
namespace {

constexpr uint32_t kUsualCacheKilobytes = 8192;

// A server's name is this and its computer's.
constexpr std::string_view kServerNamePrefix = "Vaultserve@";

// Absolute, so that SQLite cannot take it for a URI, and without links, so that all users meet at the same
// users' database. Empty when there is no such name.
std::string CanonicalPath(const char* path) {
  if (!path || !*path || Platform::IsDriveOrShareName(path)) return {};
  std::error_code error;
  // The last parts of the path may be missing here, which Create needs for a file not yet made. On
  // an error these overloads return an empty path instead of throwing, so callers see the same
  // empty string as for null.
  return std::filesystem::weakly_canonical(std::filesystem::absolute(Platform::NativePath(path), error),
                                           error);
}

// A file that could not be opened, for want of room for the names of the files beside it, is never made.
VXDBRetCode CreateCompanyFileAt(const std::string& canonicalPath, const Host::CompanyFileLayout& layout,
                                uint32_t pageSize) {
  if (!canonicalPath.empty() && !HasRoomForCompanionNames(canonicalPath)) return kDBBadArgument;
  return CreateSchema(canonicalPath, layout, pageSize);
}

std::string SettingsScript(uint32_t cacheKilobytes) {
  // SQLite takes a negative cache_size as kibibytes and a positive one as pages, hence the minus
  // sign: 0 gives -8192, which is 8 MiB, and 2000 gives -2000.
  return fmt::format("PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL; PRAGMA cache_size = -{}",
                     cacheKilobytes != 0 ? cacheKilobytes : kUsualCacheKilobytes);
}

}  // namespace

// Static objects may hold its sessions for as long as they like.
Database& Database::Current() {
  static Database& current = *new Database;
  static const struct CloseAtExit {
    // A transaction still open at exit is not committed, as keepOpenWork is false.
    ~CloseAtExit() { current.Finish(false, false); }
  } closeAtExit;
  return current;
}

Database::Database() = default;

Database::~Database() { Finish(false, false); }

int32_t Database::Open(OpenMode mode, int32_t userId, const char* path, uint32_t cacheKilobytes,
                       bool attach) {
  // Refused before anything changes, so a second Open leaves the file in use, its layout and its
  // numbers as they were.
  if (m_sql.IsOpen()) return kDBAlreadyOpen;
  if (mode != kOpenExclusive && mode != kOpenShared) return kDBBadArgument;
  m_numbers.Forget();

  const std::string canonicalPath = CanonicalPath(path);
  if (canonicalPath.empty()) return kDBNoSuchFile;
  const auto read = [&] {
    VXDBRetCode result = TeachKeyOrder(m_sql);
    if (result == kDBOk) result = ReadLayout(m_sql, m_layout);
    if (result == kDBOk) result = m_sql.RunScript(SettingsScript(cacheKilobytes));
    return result;
  };
  // Those who come after us wait while `read` runs.
  LearnOwnSchema();
  VXDBRetCode result = m_file.Open(canonicalPath, mode, attach ? std::optional(userId) : std::nullopt, read);
  if (result == kDBOk) m_path = canonicalPath;
  TabulateKeyKinds();
  if (result == kDBOk) result = m_notices.Start();

  if (result == kDBOk) {
    ++m_openings;
  } else {
    // Also undoes an opening that failed only at Start, when m_path and the layout are already
    // filled in. The count of openings rises on success alone.
    Finish(false, false);
  }
  return result;
}

int32_t Database::Create(OpenMode mode, const char* path, uint32_t fileKind, uint32_t userId,
                         uint32_t pageSize, uint32_t cacheKilobytes) {
  if (m_sql.IsOpen()) return kDBAlreadyOpen;

  const VXDBRetCode result =
      CreateCompanyFileAt(CanonicalPath(path), {.kind = static_cast<DBMgr::FileKind>(fileKind)}, pageSize);
  // Open resolves the path again for itself. With attach true, the user id is always handed to the
  // opening.
  return result == kDBOk ? Open(mode, static_cast<int32_t>(userId), path, cacheKilobytes, true) : result;
}

VXDBRetCode Database::Finish(bool keepOpenWork, bool inAHurry) {
  // This must come before the commit, which would post what is held.
  if (inAHurry) m_notices.DropHeld();
  // A commit that fails does not stop the closing; its result is returned at the end.
  const VXDBRetCode result = keepOpenWork && m_sql.InTransaction() ? Commit() : kDBOk;

  // Sessions outlive the file, and m_sessions has the idle and the lent ones alike, so none keeps
  // a place in a file that is gone.
  for (const auto& session : m_sessions) session->LosePlace();
  m_notices.DropHeld();
  m_file.Close(inAHurry);
  m_writeLock.Forget();
  m_semaphores.Forget();
  m_path.clear();
  m_layout = {.kind = DBMgr::kNoFile};
  TabulateKeyKinds();
  Announce(CNotifyStorage::kClosed);
  return result;
}

VXDBRetCode Database::Commit() {
  m_notices.PostHeld();
  const VXDBRetCode result = m_sql.Commit();
  if (result == kDBOk) {
    m_notices.PostHeld();
    m_numbers.Committed();
  } else {
    m_notices.DropHeld();
    // A retry is told apart for the record numbers only: the held notices are dropped and
    // kRolledBack is announced as for any other failure.
    if (result == kDBRetry) {
      m_numbers.RolledBackToBeDoneAgain();
    } else {
      m_numbers.RolledBack();
    }
  }
  Announce(result == kDBOk ? CNotifyStorage::kCommitted : CNotifyStorage::kRolledBack);
  return result;
}

VXDBRetCode Database::Rollback() {
  m_notices.DropHeld();
  const VXDBRetCode result = m_sql.Rollback();
  m_numbers.RolledBack();
  Announce(CNotifyStorage::kRolledBack);
  return result;
}

void Database::Announce(CNotifyStorage::Event event) const {
  // Managers from NewDatabaseManager stay silent, since listeners keep parts of the application's
  // own database.
  if (this == &Current()) CNotifyStorage(event).NotifyAll();
}

DBKeyKind Database::GetKeyKind(int16_t file) {
  if (file >= 0) return static_cast<size_t>(file) < m_keyKinds.size() ? m_keyKinds[file] : kLongKey;
  const auto listed = m_layout.keyKinds.find(file);
  return listed == m_layout.keyKinds.end() ? kLongKey : listed->second;
}

// Must run after each change of m_layout, because GetKeyKind reads files from 0 up in this table
// alone. Gaps count as kLongKey: with files 2 and 5 listed, the table has six entries, and 0, 1, 3
// and 4 are long.
void Database::TabulateKeyKinds() {
  m_keyKinds.clear();
  for (const auto& [file, kind] : m_layout.keyKinds) {
    if (file < 0) continue;
    if (static_cast<size_t>(file) >= m_keyKinds.size()) m_keyKinds.resize(file + size_t{1}, kLongKey);
    m_keyKinds[file] = kind;
  }
}

// Null asks for a session of one's own, an idle one if there is any; otherwise the given session
// is lent once more. Each call begins a loan, to be ended by ReleaseSession.
IVDBSession* Database::GetSession(IVDBSession* shared) {
  auto* session = static_cast<Session*>(shared);
  if (!session && m_idleSessions.empty()) {
    session = m_sessions.emplace_back(std::make_unique<Session>(*this)).get();
  } else if (!session) {
    session = m_idleSessions.back();
    m_idleSessions.pop_back();
  }
  session->BeginLoan();
  return session;
}

void Database::ReleaseSession(IVDBSession* session) {
  if (!session) return;
  // A session goes back to the manager that made it; in our idle list it would be lent out again
  // for the wrong database.
  if (IDBManager* lender = session->GetManager(); lender != this) return lender->ReleaseSession(session);

  auto* own = static_cast<Session*>(session);
  if (own->EndLoan()) m_idleSessions.push_back(own);
}

Util::TString Database::GetServerName() {
  return m_sql.IsOpen() ? Util::TString(kServerNamePrefix) + Platform::ComputerName() : Util::TString();
}

Util::Status Database::LockForWriting(uint32_t* userId) {
  if (userId && m_writeLock.Lock(*userId)) return Util::Status(kDBOk);
  return Util::Status(m_writeLock.IsKeptFromWritingByNobody() ? kDBFileInUse : kDBFailed);
}

Util::Status Database::UnlockForWriting(uint32_t userId) {
  return Util::Status(m_writeLock.Unlock(userId) ? kDBOk : kDBFailed);
}

}  // namespace Vaultserve

using Vaultserve::Database;

IDBManager* VXCompanyFile::GetCurrentEmulationMgr() { return &Database::Current(); }

DBMgr::IFileManager* DBMgr::DBManager::GetActiveFileMgr() { return &Database::Current(); }

Util::TString DBMgr::DBManager::GetHostnameFromServerName(const Util::TString& serverName) {
  using Vaultserve::kServerNamePrefix;
  const std::string_view name = serverName;
  // "Vaultserve@desk" gives "desk"; a name without the prefix gives an empty one.
  return name.starts_with(kServerNamePrefix) ? name.substr(kServerNamePrefix.size()) : std::string_view();
}

VXDBRetCode Host::CreateCompanyFile(const char* path, const CompanyFileLayout& layout) {
  return Vaultserve::CreateCompanyFileAt(Vaultserve::CanonicalPath(path), layout, 0);
}

void Host::FailOpenTransaction(VXDBRetCode result) { Database::Current().Sql().FailTransaction(result); }

// The caller owns this one, and destroying it closes its file without committing open work.
std::unique_ptr<IDBManager> Host::NewDatabaseManager() { return std::make_unique<Database>(); }

void Host::PostNotice(Notice notice) { Database::Current().Line().Post(std::move(notice)); }

std::vector<Host::Notice> Host::TakeNotices() { return Database::Current().Line().Take(); }
