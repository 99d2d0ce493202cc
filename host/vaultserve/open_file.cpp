#include "vaultserve/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <utility>

#include "vaultserve/companions.h"
#include "vaultserve/file_header.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"

namespace Vaultserve {
namespace {

using enum RangeLocks::Sharing;

// The bytes of a database file on which every SQLite connection holds a shared lock.
constexpr RangeLocks::Range kConnectionBytes = {0x40000002, 510};

// Admits the other users' guards, and no reader. A write-protected file gets no commits, and needs none.
HANDLE OpenWithShareMode(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, OPEN_EXISTING, 0);
}

bool IsRefused(HANDLE shareMode) {
  return shareMode == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// An empty log holds no commit.
bool HoldsCommits(const std::string& log) {
  struct stat file;
  return stat(log.c_str(), &file) == 0 && file.st_size > 0;
}

bool IsAt(const struct stat& held, const std::string& path) {
  struct stat named;
  return stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

VXDBRetCode OpenFile::Open(const std::string& path, OpenMode mode, std::optional<int32_t> userId,
                           const std::function<VXDBRetCode()>& read) {
  if (m_file.IsOpen()) return kDBAlreadyOpen;
  if (const VXDBRetCode known = OpenOnce(path); known != kDBOk) {
    m_file.Close();
    return known;
  }

  // One who holds the gate for longer than any user would is no user of ours.
  VXDBRetCode result = !m_mayWrite || TakeGate(m_file) ? kDBOk : kDBFileInUse;
  if (result == kDBOk) result = m_presence.Enter(m_file, path, mode, m_mayWrite);
  // One who may not write reads the file as it stands, which commits that are still in a log would change.
  if (result == kDBOk && !m_mayWrite && HoldsCommits(LogOf(path))) result = kDBFileInUse;
  // Whoever lets SQLite open a file holds a handle of it first, so that no call of the platform layer in this
  // process can close a descriptor that takes SQLite's locks away. Of the files beside it, those that are
  // not there yet SQLite makes, and they are held as soon as it has: nobody else in this process has them.
  if (result == kDBOk && m_mayWrite) {
    m_shareMode = OpenWithShareMode(path);
    if (IsRefused(m_shareMode)) result = kDBFileInUse;
  }
  if (result == kDBOk && m_mayWrite) result = HoldCompanions();

  if (result == kDBOk) {
    m_hadLog = Exists(LogOf(path));
    m_hadIndex = Exists(IndexOf(path));
    result = m_sql.Open(path, m_mayWrite ? Connection::Opening::kForWork : Connection::Opening::kAsItStands);
    // SQLite opens the file by its name, which might have been given to another file meanwhile.
    const std::optional<struct stat> ours = m_file.Status();
    if (result == kDBOk && (m_sql.HasFileMoved() || !ours || !IsAt(*ours, path))) result = kDBFileInUse;
    if (result == kDBOk) {
      result = read();
      m_isRefused = result != kDBOk;
    }
  }
  if (result == kDBOk) result = m_presence.Join(userId, m_permissions);
  if (result == kDBOk) result = RaiseGuard();

  if (result != kDBOk) {
    Close(false);
    return result;
  }
  m_sql.CheckBeforeCommits([this] { return CheckInPlace(); });
  LetGoOfGate(m_file);
  return kDBOk;
}

VXDBRetCode OpenFile::OpenOnce(const std::string& path) {
  m_path = path;
  m_mayWrite = m_file.OpenToLock(path);
  if (!m_mayWrite && !m_file.OpenToShare(path)) return errno == ENOENT ? kDBNoSuchFile : kDBFailed;
  const std::optional<struct stat> file = m_file.Status();
  if (!file) return kDBFailed;
  if (!S_ISREG(file->st_mode)) return kDBNoSuchFile;
  // A name whose file went as we opened it may have another already: the file is being replaced, as by a
  // restore, which is no time to come in.
  if (file->st_nlink == 0) return Exists(path) ? kDBFileInUse : kDBNoSuchFile;
  if (file->st_nlink > 1) {
    VX_LOG_ERROR(Util::kLevelWarning,
                 "%s is not opened: it has %u names in the file system, and the users who came by each "
                 "would keep a log of their own",
                 path.c_str(), static_cast<unsigned>(file->st_nlink));
    return kDBFileInUse;
  }
  m_permissions = file->st_mode & DEFFILEMODE;
  // Each user makes some of the files beside it, so one who could not would leave the others at odds.
  if (!HasRoomForCompanionNames(path)) return kDBBadArgument;

  std::array<std::byte, kCompanyHeaderSize> header{};
  const std::optional<size_t> size = m_file.Read(0, header.data(), header.size());
  const VXDBRetCode known = size ? CheckCompanyHeader(std::span(header).first(*size), path) : kDBFailed;
  // Nothing is wrong with the file itself, but it cannot be saved to until that is cleared away.
  return known == kDBOk && !AreSqliteFilesBesideRegular(path) ? kDBFailed : known;
}

VXDBRetCode OpenFile::RaiseGuard() {
  if (!m_file.TryLock(kConnectionBytes, kShared)) return kDBFailed;
  // One who may not write makes nothing beside the file, and reads nothing there.
  if (!m_mayWrite) return kDBOk;

  if (const VXDBRetCode held = HoldCompanions(); held != kDBOk) return held;
  for (const std::string& path : {LogOf(m_path), IndexOf(m_path)}) {
    struct stat file;
    if (stat(path.c_str(), &file) == 0) m_places.push_back({path, file.st_dev, file.st_ino});
  }
  return kDBOk;
}

VXDBRetCode OpenFile::HoldCompanions() {
  for (size_t i = 0; i < kCompanions.size(); ++i) {
    if (m_companionModes[i] != INVALID_HANDLE_VALUE) continue;
    const std::string path = PathOf(kCompanions[i], m_path);
    m_companionModes[i] = OpenWithShareMode(path);
    if (m_companionModes[i] != INVALID_HANDLE_VALUE) continue;
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND) continue;
    if (why == ERROR_SHARING_VIOLATION) return kDBFileInUse;
    // Unguarded, it could be emptied or replaced under the users by anybody.
    VX_LOG_ERROR(Util::kLevelUnexpected, "%s is not opened: %s beside it cannot be opened to write (%u)",
                 m_path.c_str(), path.c_str(), static_cast<unsigned>(why));
    return kDBFailed;
  }
  return kDBOk;
}

VXDBRetCode OpenFile::CheckInPlace() const {
  const auto isInPlace = [](const Place& place) {
    struct stat named;
    return stat(place.path.c_str(), &named) == 0 && named.st_dev == place.device &&
           named.st_ino == place.inode;
  };
  const char* lost = m_sql.HasFileMoved() ? m_path.c_str() : nullptr;
  for (size_t i = 0; i < m_places.size() && !lost; ++i) {
    if (!isInPlace(m_places[i])) lost = m_places[i].path.c_str();
  }
  if (!lost) return kDBOk;
  VX_LOG_ERROR(Util::kLevelUnexpected, "Nothing more is saved in %s: %s has been deleted or replaced",
               m_path.c_str(), lost);
  return kDBNoSuchFile;
}

void OpenFile::Close(bool inAHurry) {
  if (!m_file.IsOpen()) return;

  m_sql.CheckBeforeCommits({});
  // Without the gate the users' files stay, and the next to come who finds itself alone deletes them.
  const bool holdsGate = !inAHurry && m_mayWrite && TakeGate(m_file);
  // Our lock would keep the connection from finding that it is the last.
  m_file.Unlock(kConnectionBytes);
  m_presence.Leave(holdsGate);
  if (m_isRefused) m_sql.LeaveLogAtClose();
  m_sql.Close();
  if (m_isRefused) DeleteWhatSqliteMade();

  // The platform layer keeps the descriptors of a file that SQLite still has open elsewhere in this process.
  for (HANDLE& companion : m_companionModes) {
    if (companion != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(companion, INVALID_HANDLE_VALUE));
  }
  if (m_shareMode != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(m_shareMode, INVALID_HANDLE_VALUE));
  m_places.clear();
  m_isRefused = false;
  m_file.Close();
}

// A connection locks the bytes before it looks at the log or its index, and holds them until it closes, so
// whoever has them alone has the file alone and may delete what SQLite deletes at its last close. A log that
// holds anything stays.
void OpenFile::DeleteWhatSqliteMade() {
  const bool madeLog = !m_hadLog && Exists(LogOf(m_path));
  const bool madeIndex = !m_hadIndex && Exists(IndexOf(m_path));
  if ((!madeLog && !madeIndex) || !m_mayWrite || !m_file.TryLock(kConnectionBytes, kExclusive)) return;
  if (madeLog && !HoldsCommits(LogOf(m_path))) unlink(LogOf(m_path).c_str());
  if (madeIndex) unlink(IndexOf(m_path).c_str());
}

}  // namespace Vaultserve
