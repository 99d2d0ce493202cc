/*
 * Builds the names of the files beside a company file by adding suffixes, checks that those names
 * are usable, and opens, locks or deletes what stands at them. A file found by name is remembered
 * as a Place, its device and inode, and later deletions and index openings compare against that
 * rather than trust the name. The index descriptor opened here is what the three lock functions
 * work on. Nothing is kept between calls, so the caller owns each descriptor returned.
 */
#include "vaultserve/companions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <vector>

#include "vaultserve/byte_map.h"

namespace Vaultserve {
namespace {

constexpr char kLogSuffix[] = "-wal";
constexpr char kIndexSuffix[] = "-shm";
constexpr char kJournalSuffix[] = "-journal";
constexpr char kUsersSuffix[] = "-users";

// Neither command used here waits, so false means either a conflicting lock or an error. The
// unnamed l_pid becomes zero, which F_OFD_SETLK requires.
bool LockConnectionsByte(int index, int command, short type) {
  struct flock asked = {.l_type = type,
                        .l_whence = SEEK_SET,
                        .l_start = ByteMap::kIndexConnections.start,
                        .l_len = ByteMap::kIndexConnections.length};
  return TEMP_FAILURE_RETRY(fcntl(index, command, &asked)) == 0;
}

}  // namespace

std::string LogPathOf(const std::string& database) { return database + kLogSuffix; }

std::string LogIndexPathOf(const std::string& database) { return database + kIndexSuffix; }

std::string JournalPathOf(const std::string& database) { return database + kJournalSuffix; }

bool AreSqliteFilesBesideRegular(const std::string& database) {
  return std::ranges::all_of(
      std::array{LogPathOf(database), LogIndexPathOf(database), JournalPathOf(database)},
      [](const std::string& path) {
        struct stat file;
        // A link fails because lstat looks at the link itself, and an error other than ENOENT
        // counts as unusable rather than missing.
        return lstat(path.c_str(), &file) == 0 ? S_ISREG(file.st_mode) : errno == ENOENT;
      });
}

bool HasRoomForCompanionNames(const std::string& companyPath) {
  const std::filesystem::path path(companyPath);
  const long longestName = pathconf(path.parent_path().c_str(), _PC_NAME_MAX);
  // This is the longest name: "-users-journal" adds 14 bytes, so where names may have 255, the
  // company file's own may have 241.
  std::vector<std::string> names = {JournalPathOf(PathOf(Companion::kUsers, companyPath))};
  for (const Companion companion : kCompanions) names.push_back(PathOf(companion, companyPath));
  return std::ranges::all_of(names, [&](const std::string& companion) {
    // PATH_MAX counts the terminating null, hence the strict comparison. A negative longestName
    // means no limit is known, and only the path's length is checked.
    return companion.size() < PATH_MAX &&
           (longestName < 0 ||
            std::filesystem::path(companion).filename().native().size() <= static_cast<size_t>(longestName));
  });
}

std::string PathOf(Companion companion, const std::string& companyPath) {
  const std::string users = companyPath + kUsersSuffix;
  switch (companion) {
    case Companion::kLog: return LogPathOf(companyPath);
    case Companion::kIndex: return LogIndexPathOf(companyPath);
    case Companion::kUsers: return users;
    case Companion::kUsersLog: return LogPathOf(users);
    case Companion::kUsersIndex: return LogIndexPathOf(users);
  }
  return {};
}

std::optional<Place> PlaceOf(const std::string& path) {
  struct stat file;
  // Follows links, unlike IsStillThere, so a Place reached through a link never matches its name
  // and is not deleted.
  if (stat(path.c_str(), &file) != 0) return std::nullopt;
  return Place{path, file.st_dev, file.st_ino};
}

bool IsStillThere(const Place& place) {
  struct stat named;
  return lstat(place.path.c_str(), &named) == 0 && named.st_dev == place.device &&
         named.st_ino == place.inode;
}

// Between the look and the deletion only somebody outside the library could change the name: whoever comes
// through it is kept out while the file's own users still hold what is there.
void RemoveIfStillThere(const Place& place) {
  if (IsStillThere(place)) unlink(place.path.c_str());
}

int OpenIndexToLock(const Place& place) {
  const int index = open(place.path.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  struct stat file;
  // Checks the opened descriptor, not the name, so a swap after the opening cannot mislead it.
  if (index >= 0 && fstat(index, &file) == 0 && file.st_dev == place.device && file.st_ino == place.inode) {
    return index;
  }
  if (index >= 0) close(index);
  return -1;
}

// The lock is the process's, as SQLite's own locks are, so it replaces the shared lock that SQLite took,
// through whichever descriptor.
bool KeepOthersFromIndex(int index) { return LockConnectionsByte(index, F_SETLK, F_WRLCK); }

// Converting the lock in one call leaves no moment when the byte is unlocked.
void LetOthersIntoIndex(int index) { LockConnectionsByte(index, F_SETLK, F_RDLCK); }

// A lock of the descriptor's own, which even this process's SQLite locks exclude, and which outlasts them.
bool HoldIndexAlone(int index) { return LockConnectionsByte(index, F_OFD_SETLK, F_WRLCK); }

int OpenOrCreate(const std::string& path, mode_t permissions) {
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
  for (;;) {
    if (const int created = open(path.c_str(), kFlags | O_CREAT | O_EXCL, permissions); created >= 0) {
      // The umask may have narrowed the mode: 0660 under 022 becomes 0640. O_EXCL ensures that
      // only a file made here is changed.
      fchmod(created, permissions);
      return created;
    }
    if (errno != EEXIST) return -1;
    // ENOENT means that the file was deleted between the two openings, so creation is tried again.
    if (const int opened = open(path.c_str(), kFlags); opened >= 0 || errno != ENOENT) return opened;
  }
}

}  // namespace Vaultserve
