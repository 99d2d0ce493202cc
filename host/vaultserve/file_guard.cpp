#include "vaultserve/file_guard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <utility>

#include "vaultserve/attachment.h"
#include "vaultserve/connection.h"
#include "vxplatform/errors.h"
#include "vxplatform/mutex.h"

namespace Vaultserve {
namespace {

// The files that SQLite makes beside a database in WAL mode: the log and its index.
constexpr char kLogSuffix[] = "-wal";
constexpr char kIndexSuffix[] = "-shm";
// And the journal of a database that is not in WAL mode, which may be made before it is switched.
constexpr char kJournalSuffix[] = "-journal";

// The bytes of a database file on which every SQLite connection holds a shared lock.
constexpr LockFile::Range kConnectionBytes = {0x40000002, 510};

// Admits the other users' guards, and no reader. A write-protected file gets no commits, and needs none.
HANDLE OpenWithShareMode(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0);
}

bool IsRefused(HANDLE shareMode) {
  return shareMode == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

// The share modes on companions, one handle a file for the whole process. SQLite's locks on a companion
// belong to the process, and closing any descriptor of it takes them from every connection that remains, so
// a handle is closed only once the last of this process's guards has let go of it.
class CompanionHandles {
 public:
  // Lowered by managers that close at exit, so it is never destroyed.
  static CompanionHandles& OfProcess() {
    static CompanionHandles& handles = *new CompanionHandles;
    return handles;
  }

  enum class Hold { kHeld, kAbsent, kRefused };

  Hold Take(const std::string& path) {
    const Platform::MutexLock lock(m_mutex);
    if (const auto held = m_held.find(path); held != m_held.end()) {
      ++held->second.guards;
      return Hold::kHeld;
    }
    // A refusal closes the descriptor that it opened, and with it our connection's locks. The connection is
    // closed next, and reads nothing before.
    const HANDLE shareMode = OpenWithShareMode(path);
    if (shareMode == INVALID_HANDLE_VALUE) return IsRefused(shareMode) ? Hold::kRefused : Hold::kAbsent;
    m_held.emplace(path, Held{shareMode, 1});
    return Hold::kHeld;
  }

  void Release(const std::string& path) {
    const Platform::MutexLock lock(m_mutex);
    const auto held = m_held.find(path);
    if (held == m_held.end() || --held->second.guards > 0) return;
    CloseHandle(held->second.shareMode);
    m_held.erase(held);
  }

 private:
  struct Held {
    HANDLE shareMode;
    int guards;
  };

  Platform::Mutex m_mutex;
  std::map<std::string, Held> m_held VX_GUARDED_BY(m_mutex);
};

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool IsEmpty(const std::string& path) {
  struct stat file;
  return stat(path.c_str(), &file) == 0 && file.st_size == 0;
}

}  // namespace

std::vector<std::string> CompanionsOf(const std::string& companyPath) {
  std::vector<std::string> companions = {companyPath + kLogSuffix, companyPath + kIndexSuffix};
  for (std::string& users : UsersFiles(companyPath)) companions.push_back(std::move(users));
  return companions;
}

bool AreSqliteFilesBesideRegular(const std::string& path) {
  return std::ranges::all_of(std::array{kLogSuffix, kIndexSuffix, kJournalSuffix}, [&](const char* suffix) {
    struct stat file;
    return lstat((path + suffix).c_str(), &file) == 0 ? S_ISREG(file.st_mode) : errno == ENOENT;
  });
}

bool HasRoomForCompanionNames(const std::string& companyPath) {
  const std::filesystem::path path(companyPath);
  const long longestName = pathconf(path.parent_path().c_str(), _PC_NAME_MAX);
  std::vector<std::string> names = CompanionsOf(companyPath);
  names.push_back(UsersFiles(companyPath)[0] + kJournalSuffix);
  return std::ranges::all_of(names, [&](const std::string& companion) {
    return companion.size() < PATH_MAX &&
           (longestName < 0 ||
            std::filesystem::path(companion).filename().native().size() <= static_cast<size_t>(longestName));
  });
}

SqliteFilesBeside SqliteFilesBeside::Of(const std::string& path) {
  return {.log = Exists(path + kLogSuffix), .index = Exists(path + kIndexSuffix)};
}

// A connection locks the bytes before it looks at the log or its index, and holds them until it closes, so
// whoever has them alone has the file alone and may delete what SQLite deletes at its last close. A file that
// was not there says that no connection had the database open, so that closing a descriptor of it here takes
// away no lock of another connection in this process.
void DeleteWhatAFailedOpeningMade(const std::string& path, SqliteFilesBeside before) {
  const SqliteFilesBeside now = SqliteFilesBeside::Of(path);
  const bool madeLog = now.log && !before.log;
  const bool madeIndex = now.index && !before.index;
  if (!madeLog && !madeIndex) return;

  LockFile file;
  if (!file.OpenToLock(path) || !file.TryLock(kConnectionBytes, LockFile::Sharing::kExclusive)) return;
  if (madeLog && IsEmpty(path + kLogSuffix)) unlink((path + kLogSuffix).c_str());
  if (madeIndex) unlink((path + kIndexSuffix).c_str());
}

VXDBRetCode FileGuard::Raise(const std::string& path) {
  if (!m_file.OpenToShare(path) || !m_file.TryLock(kConnectionBytes, LockFile::Sharing::kShared)) {
    return kDBFailed;
  }
  m_shareMode = OpenWithShareMode(path);
  if (IsRefused(m_shareMode)) return kDBFileInUse;

  for (std::string& companion : CompanionsOf(path)) {
    switch (CompanionHandles::OfProcess().Take(companion)) {
      case CompanionHandles::Hold::kHeld: m_companions.push_back(std::move(companion)); break;
      case CompanionHandles::Hold::kAbsent: break;
      case CompanionHandles::Hold::kRefused: return kDBFileInUse;
    }
  }
  return kDBOk;
}

void FileGuard::LowerAndClose(Connection& sql) {
  // Our lock would keep the connection from finding that it is the last, and closing a descriptor any sooner
  // would take its own away.
  if (m_file.IsOpen()) m_file.Unlock(kConnectionBytes);
  sql.Close();
  m_file.Close();
  if (m_shareMode != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(m_shareMode, INVALID_HANDLE_VALUE));
}

void FileGuard::LowerCompanions() {
  for (const std::string& companion : m_companions) CompanionHandles::OfProcess().Release(companion);
  m_companions.clear();
}

}  // namespace Vaultserve
