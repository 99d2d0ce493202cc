/*
 * Opens files and takes locks on their byte ranges with fcntl's F_OFD commands. Request describes
 * a range and Apply submits it, starting over when a signal interrupts the call. A failed call
 * leaves its cause in errno, which WaitForLock reads to tell a held range from an error.
 */
#include "vaultserve/lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace Vaultserve {
namespace {

// Fields not named here become zero; the F_OFD commands demand that of l_pid.
struct flock Request(LockFile::Range range, short type) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = range.start, .l_len = range.length};
}

bool Apply(int descriptor, int command, struct flock request) {
  return TEMP_FAILURE_RETRY(fcntl(descriptor, command, &request)) == 0;
}

}  // namespace

int OpenOrCreate(const std::string& path, mode_t permissions) {
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
  // A file deleted between the two opens gives ENOENT, and the loop tries to create it again. A
  // link gives ELOOP, which ends it.
  for (;;) {
    if (const int created = open(path.c_str(), kFlags | O_CREAT | O_EXCL, permissions); created >= 0) {
      // The umask may have cut the mode at creation, such as 0666 to 0644 under 022.
      fchmod(created, permissions);
      return created;
    }
    if (errno != EEXIST) return -1;
    if (const int opened = open(path.c_str(), kFlags); opened >= 0 || errno != ENOENT) return opened;
  }
}

bool LockFile::OpenToLock(const std::string& path) {
  Close();
  m_descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
  return IsOpen();
}

bool LockFile::OpenToShare(const std::string& path) {
  Close();
  m_descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return IsOpen();
}

void LockFile::Close() {
  if (IsOpen()) close(std::exchange(m_descriptor, -1));
}

bool LockFile::TryLock(Range range, Sharing sharing) {
  return Apply(m_descriptor, F_OFD_SETLK, Request(range, sharing == Sharing::kShared ? F_RDLCK : F_WRLCK));
}

// Those who hold the lock for us to wait for keep it for a few milliseconds, so the first tries come quickly.
// A descriptor that may only read never gets an exclusive lock, and does not wait for one.
bool LockFile::WaitForLock(Range range, std::chrono::milliseconds patience) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // Pauses run 50us, 100us and so on up to 12.8ms, then stay at 20ms. Even with no patience, one
  // try is made.
  for (auto pause = 50us;; pause = std::min<std::chrono::microseconds>(pause * 2, 20ms)) {
    if (TryLock(range, Sharing::kExclusive)) return true;
    const bool isHeld = errno == EAGAIN || errno == EACCES;
    if (!isHeld || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

bool LockFile::Unlock(Range range) { return Apply(m_descriptor, F_OFD_SETLK, Request(range, F_UNLCK)); }

std::optional<LockFile::Range> LockFile::FindLock(Range range) const {
  // Asking for an exclusive lock makes shared ones conflict too. The range found may reach beyond
  // the one asked about, and a length of 0 means to the end of the file.
  struct flock found = Request(range, F_WRLCK);
  if (fcntl(m_descriptor, F_OFD_GETLK, &found) != 0 || found.l_type == F_UNLCK) return std::nullopt;
  return Range{found.l_start, found.l_len};
}

bool LockFile::IsLockedExclusively(int64_t start) const {
  struct flock found = Request({start}, F_WRLCK);
  return fcntl(m_descriptor, F_OFD_GETLK, &found) == 0 && found.l_type == F_WRLCK;
}

bool LockFile::IsStillAt(const std::string& path) const {
  // Our open descriptor keeps the inode number from being reused, so equal numbers mean the same
  // file.
  struct stat held, named;
  return fstat(m_descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace Vaultserve
