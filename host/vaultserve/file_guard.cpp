#include "vaultserve/file_guard.h"

#include <utility>

#include "vaultserve/connection.h"
#include "vxplatform/errors.h"

namespace Vaultserve {
namespace {

// The bytes of a database file on which every SQLite connection holds a shared lock.
constexpr LockFile::Range kConnectionBytes = {0x40000002, 510};

}  // namespace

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
