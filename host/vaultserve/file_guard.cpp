#include "vaultserve/file_guard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "vaultserve/connection.h"
#include "vxplatform/errors.h"

namespace Vaultserve {
namespace {

// The bytes of a database file on which every SQLite connection holds a shared lock.
constexpr LockFile::Range kConnectionBytes = {0x40000002, 510};

constexpr char kLogSuffix[] = "-wal";
constexpr char kIndexSuffix[] = "-shm";

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool IsEmpty(const std::string& path) {
  struct stat file;
  return stat(path.c_str(), &file) == 0 && file.st_size == 0;
}

}  // namespace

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
  if (!file.OpenExisting(path) || !file.TryLock(kConnectionBytes, LockFile::Sharing::kExclusive)) return;
  if (madeLog && IsEmpty(path + kLogSuffix)) unlink((path + kLogSuffix).c_str());
  if (madeIndex) unlink((path + kIndexSuffix).c_str());
}

VXDBRetCode FileGuard::Raise(const std::string& path) {
  if (!m_file.OpenToShare(path) || !m_file.TryLock(kConnectionBytes, LockFile::Sharing::kShared)) {
    return kDBFailed;
  }

  // Admits the other users' guards, and no reader. A write-protected file gets no commits, and needs none.
  m_shareMode = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0);
  const bool isRefused = m_shareMode == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
  return isRefused ? kDBFileInUse : kDBOk;
}

void FileGuard::LowerAndClose(Connection& sql) {
  // Our lock would keep the connection from finding that it is the last, and closing a descriptor any sooner
  // would take its own away.
  if (m_file.IsOpen()) m_file.Unlock(kConnectionBytes);
  sql.Close();
  m_file.Close();
  if (m_shareMode != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(m_shareMode, INVALID_HANDLE_VALUE));
}

}  // namespace Vaultserve
