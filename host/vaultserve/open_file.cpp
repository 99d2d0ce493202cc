#include "vaultserve/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <span>
#include <utility>

#include "vaultserve/byte_map.h"
#include "vaultserve/companions.h"
#include "vaultserve/file_header.h"
#include "vaultserve/forks.h"
#include "vxbasekit/ops.h"
#include "vxplatform/errors.h"
#include "vxtools/core/net_errors.h"

namespace Vaultserve {
namespace {

using enum RangeLocks::Sharing;

// SQLite holds a shared lock on one of them for each connection to the file.
using ByteMap::kSqliteConnections;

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

// A user who is refused for want of a right is told so, and not left to take the file for damaged: the event
// log names the file and the cause, and the last I/O error is the system's, from the errno `number`.
VXDBRetCode Refuse(const std::string& path, const char* cause, int number) {
  const DWORD error = Platform::ErrorFromErrno(number);
  VXSetLastIOError(error);
  VX_LOG_ERROR(Util::kLevelUnexpected, "%s is not opened: %s (%s)", path.c_str(), cause,
               Platform::ErrorText(error));
  return kDBFailed;
}

// Why this process may not make and delete files in the folder of `path`, as an errno; 0 where it may.
int WhyNoFilesCanBeMadeBeside(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path();
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

VXDBRetCode OpenFile::Open(const std::string& path, OpenMode mode, std::optional<int32_t> userId,
                           const std::function<VXDBRetCode()>& read) {
  if (m_file.IsOpen() && m_forkGeneration != ForkGeneration()) LeaveToParent();
  if (m_file.IsOpen()) return kDBAlreadyOpen;
  if (const VXDBRetCode known = OpenOnce(path); known != kDBOk) {
    m_file.Close();
    return known;
  }
  // The users who share a file lock its bytes exclusively, which needs the right to write it.
  if (!m_mayWrite && mode == kOpenShared) {
    m_file.Close();
    return Refuse(path, "this user may not write it, and only those who may write it can share it",
                  m_whyMayNotWrite);
  }

  // One who holds the gate for longer than any user would is no user of ours. Nothing else is held yet, so
  // nothing waits for the gate again to give it back.
  if (m_mayWrite && !TakeGate(m_file)) {
    VX_LOG_ERROR(Util::kLevelUnexpected,
                 "%s is not opened: somebody who is none of its users has held the gate by which users "
                 "come and go for longer than any user would",
                 path.c_str());
    Close(true);
    return kDBFileInUse;
  }

  VXDBRetCode result = m_presence.Enter(m_file, path, mode, m_mayWrite);
  // One who may not write reads the file as it stands, which commits that are still in a log would change.
  if (result == kDBOk && !m_mayWrite && HoldsCommits(LogPathOf(path))) result = kDBFileInUse;
  // Whoever lets SQLite open a file holds a handle of it first, so that no call of the platform layer in this
  // process can close a descriptor that takes SQLite's locks away. Of the files beside it, those that are
  // not there yet SQLite makes, and they are held as soon as it has: nobody else in this process has them.
  if (result == kDBOk && m_mayWrite) {
    m_shareMode = OpenWithShareMode(path);
    if (IsRefused(m_shareMode)) result = kDBFileInUse;
  }
  if (result == kDBOk && m_mayWrite) result = HoldCompanions();

  if (result == kDBOk) {
    m_hadLog = Exists(LogPathOf(path));
    m_hadIndex = Exists(LogIndexPathOf(path));
    result = m_sql.Open(path, m_mayWrite ? Connection::Opening::kForWork : Connection::Opening::kAsItStands);
    // SQLite opens the file by its name, which might have been given to another file meanwhile.
    if (result == kDBOk && (m_sql.HasFileMoved() || !IsStillThere(*m_place))) result = kDBFileInUse;
    if (result == kDBOk) {
      result = read();
      m_isRefused = result != kDBOk;
      // SQLite has this very file, and its first read made what was missing beside it. Nothing else that
      // stands at those names may ever be taken for this file's.
      if (m_mayWrite) {
        for (const std::string& companion : {LogPathOf(path), LogIndexPathOf(path)}) {
          if (const std::optional<Place> place = PlaceOf(companion)) m_places.push_back(*place);
        }
      }
    }
  }
  if (result == kDBOk) result = m_presence.Join(userId, m_permissions);
  if (result == kDBOk) result = RaiseGuard();
  // SQLite and the users' database make their files beside it as they are first opened.
  if (const int why = result == kDBFailed && m_mayWrite ? WhyNoFilesCanBeMadeBeside(path) : 0; why != 0) {
    result = Refuse(path, "this user may not make files in its folder, where its users keep theirs", why);
  }

  if (result != kDBOk) {
    Close(false);
    return result;
  }
  if (!m_mayWrite) {
    VX_LOG("%s can only be read: this user may not write it, so nothing can be saved in it (%s)",
           path.c_str(), Platform::ErrorText(Platform::ErrorFromErrno(m_whyMayNotWrite)));
  }
  m_sql.CheckBeforeCommits([this] { return CheckInPlace(); });
  LetGoOfGate(m_file);
  return kDBOk;
}

VXDBRetCode OpenFile::OpenOnce(const std::string& path) {
  m_path = path;
  m_forkGeneration = ForkGenerationAtOpening();
  m_mayWrite = m_file.OpenToLock(path);
  m_whyMayNotWrite = m_mayWrite ? 0 : errno;
  if (!m_mayWrite && !m_file.OpenToShare(path)) {
    const int why = errno;
    if (why == ENOENT) return kDBNoSuchFile;
    return Refuse(path, why == EACCES || why == EPERM ? "this user may not read it" : "it cannot be opened",
                  why);
  }
  const std::optional<struct stat> file = m_file.Status();
  if (!file) return kDBFailed;
  if (!S_ISREG(file->st_mode)) return kDBNoSuchFile;
  if (std::ranges::find(m_leftToParent, std::pair(file->st_dev, file->st_ino)) != m_leftToParent.end()) {
    VX_LOG_ERROR(Util::kLevelWarning,
                 "%s is not opened: this process is a fork of one that has it open, and is no user of it",
                 path.c_str());
    return kDBFileInUse;
  }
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
  m_place = Place{path, file->st_dev, file->st_ino};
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
  if (!m_file.TryLock(kSqliteConnections, kShared)) return kDBFailed;
  // One who may not write makes nothing beside the file, and reads nothing there.
  if (!m_mayWrite) return kDBOk;

  return HoldCompanions();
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
    VXSetLastIOError(why);
    VX_LOG_ERROR(Util::kLevelUnexpected, "%s is not opened: %s beside it cannot be opened to write (%u)",
                 m_path.c_str(), path.c_str(), static_cast<unsigned>(why));
    return kDBFailed;
  }
  return kDBOk;
}

// Those who come by a link that has taken the file's name would reach the file at its new name, and keep a
// log of their own beside it: for the users in, a link is a move.
VXDBRetCode OpenFile::CheckInPlace() const {
  const char* lost = IsStillThere(*m_place) ? nullptr : m_path.c_str();
  for (size_t i = 0; i < m_places.size() && !lost; ++i) {
    if (!IsStillThere(m_places[i])) lost = m_places[i].path.c_str();
  }
  if (!lost) return kDBOk;
  VX_LOG_ERROR(Util::kLevelUnexpected, "Nothing more is saved in %s: %s has been moved, deleted or replaced",
               m_path.c_str(), lost);
  return kDBNoSuchFile;
}

void OpenFile::Close(bool inAHurry) {
  if (!m_file.IsOpen()) return;
  if (m_forkGeneration != ForkGeneration()) return LeaveToParent();

  m_sql.CheckBeforeCommits({});
  // Without the gate the users' files stay, and the next to come who finds itself alone deletes them.
  const bool holdsGate = !inAHurry && m_mayWrite && TakeGate(m_file);
  // Our lock would keep the connection from finding that it is the last.
  m_file.Unlock(kSqliteConnections);
  const bool isLast = m_presence.Leave(holdsGate);
  if (m_isRefused) m_sql.LeaveLogAtClose();
  // SQLite would not move the log into a file that has moved, and would delete by their names files that may
  // be another file's by now. Whoever cannot tell that it is the last leaves that to SQLite, as it may be.
  // The users of another file that has taken this one's name keep out of the files beside it once they are
  // held, but other programs do not, nor does one who came while SQLite was making them: whoever else has
  // the log may be committing to another file through it, and its commits are none of this file's. So the
  // log is moved in only while nobody else can reach it, and is otherwise left as it is.
  const auto indexPlace = std::ranges::find(m_places, LogIndexPathOf(m_path), &Place::path);
  const int index =
      isLast && !m_isRefused && indexPlace != m_places.end() ? OpenIndexToLock(*indexPlace) : -1;
  const bool tidiesUp = index >= 0 && KeepOthersFromIndex(index);
  if (tidiesUp) m_sql.LeaveFilesBesideAtClose();
  const bool isLogMovedIn = tidiesUp && MoveLogIn();
  if (tidiesUp) LetOthersIntoIndex(index);
  m_sql.Close();
  // Somebody may have come to the emptied log as the connection closed; they keep it, and it holds nothing
  // of this file's.
  if (m_isRefused || (isLogMovedIn && HoldIndexAlone(index))) RemoveFilesBeside(m_isRefused);
  if (index >= 0) close(index);

  // The platform layer keeps the descriptors of a file that SQLite still has open elsewhere in this process.
  for (HANDLE& companion : m_companionModes) {
    if (companion != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(companion, INVALID_HANDLE_VALUE));
  }
  if (m_shareMode != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(m_shareMode, INVALID_HANDLE_VALUE));
  m_places.clear();
  m_place.reset();
  m_isRefused = false;
  m_file.Close();
}

bool OpenFile::MoveLogIn() {
  const VXDBRetCode moved = m_sql.MoveLogIn();
  if (moved == kDBOk) return true;
  VX_LOG_ERROR(Util::kLevelUnexpected, "%s was closed with its latest saves still in %s (%d)", m_path.c_str(),
               LogPathOf(m_path).c_str(), moved);
  return false;
}

// The descriptors of the share modes are left open, since the platform layer lets go of a file's locks as
// it closes them, and those locks are the parent's too. The descriptor of the file's own locks may close:
// its locks belong to what parent and child share, and last as long as the parent keeps it.
void OpenFile::LeaveToParent() {
  VX_LOG_ERROR(
      Util::kLevelWarning,
      "%s is left to the process that opened it: this one is a fork of it, and lets go of nothing of "
      "the file",
      m_path.c_str());
  if (const std::optional<struct stat> file = m_file.Status())
    m_leftToParent.emplace_back(file->st_dev, file->st_ino);
  m_presence.LeaveToParent();
  m_sql.Close();
  m_companionModes = MissingHandles();
  m_shareMode = INVALID_HANDLE_VALUE;
  m_place.reset();
  m_places.clear();
  m_isRefused = false;
  m_file.Close();
}

// A connection locks the bytes before it looks at the log or its index, and holds them until it closes, so
// whoever has them alone has the file alone and may delete what SQLite deletes at its last close. A log that
// holds anything stays. A connection to another file that stands at the name now may already have opened the
// log, on its way to the index: were the two deleted, it would come back with that log to a new index, which
// others would share with a new log. Beside another file, the log and its index are left, emptied.
void OpenFile::RemoveFilesBeside(bool onlyWhatSqliteMade) {
  if (!m_mayWrite || m_places.empty() || IsAnotherFileAtName() ||
      !m_file.TryLock(kSqliteConnections, kExclusive))
    return;
  for (const Place& place : m_places) {
    const bool isLog = place.path == LogPathOf(m_path);
    if (onlyWhatSqliteMade && (isLog ? m_hadLog : m_hadIndex)) continue;
    if (!isLog || !HoldsCommits(place.path)) RemoveIfStillThere(place);
  }
}

bool OpenFile::IsAnotherFileAtName() const {
  struct stat named;
  if (!m_place) return true;
  if (lstat(m_path.c_str(), &named) != 0) return errno != ENOENT;
  return S_ISREG(named.st_mode) && (named.st_dev != m_place->device || named.st_ino != m_place->inode);
}

}  // namespace Vaultserve
