#include "vaultserve/range_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace Vaultserve {
namespace {

struct flock Request(RangeLocks::Range range, short type) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = range.start, .l_len = range.length};
}

bool Apply(int descriptor, int command, struct flock request) {
  return TEMP_FAILURE_RETRY(fcntl(descriptor, command, &request)) == 0;
}

}  // namespace

bool RangeLocks::OpenToLock(const std::string& path) {
  Close();
  m_descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return IsOpen();
}

bool RangeLocks::OpenToShare(const std::string& path) {
  Close();
  m_descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return IsOpen();
}

void RangeLocks::Close() {
  if (IsOpen()) close(std::exchange(m_descriptor, -1));
}

std::optional<struct stat> RangeLocks::Status() const {
  struct stat status;
  return fstat(m_descriptor, &status) == 0 ? std::optional(status) : std::nullopt;
}

std::optional<size_t> RangeLocks::Read(uint64_t offset, void* into, size_t size) const {
  size_t done = 0;
  while (done < size) {
    const ssize_t read = TEMP_FAILURE_RETRY(
        pread(m_descriptor, static_cast<char*>(into) + done, size - done, static_cast<off_t>(offset + done)));
    if (read < 0) return std::nullopt;
    if (read == 0) break;
    done += static_cast<size_t>(read);
  }
  return done;
}

bool RangeLocks::TryLock(Range range, Sharing sharing) {
  return Apply(m_descriptor, F_OFD_SETLK, Request(range, sharing == Sharing::kShared ? F_RDLCK : F_WRLCK));
}

// Those who hold the lock for us to wait for keep it for a few milliseconds, so the first tries come quickly.
// A descriptor that may only read never gets an exclusive lock, and does not wait for one.
bool RangeLocks::WaitForLock(Range range, std::chrono::milliseconds patience) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (auto pause = 50us;; pause = std::min<std::chrono::microseconds>(pause * 2, 20ms)) {
    if (TryLock(range, Sharing::kExclusive)) return true;
    const bool isHeld = errno == EAGAIN || errno == EACCES;
    if (!isHeld || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
}

bool RangeLocks::Unlock(Range range) { return Apply(m_descriptor, F_OFD_SETLK, Request(range, F_UNLCK)); }

std::optional<RangeLocks::Range> RangeLocks::FindLock(Range range) const {
  struct flock found = Request(range, F_WRLCK);
  if (fcntl(m_descriptor, F_OFD_GETLK, &found) != 0 || found.l_type == F_UNLCK) return std::nullopt;
  return Range{found.l_start, found.l_len};
}

// A shared lock conflicts only with exclusive ones, so asking for one passes over the others' shared locks.
std::optional<RangeLocks::Range> RangeLocks::FindExclusiveLock(Range range) const {
  struct flock found = Request(range, F_RDLCK);
  if (fcntl(m_descriptor, F_OFD_GETLK, &found) != 0 || found.l_type == F_UNLCK) return std::nullopt;
  return Range{found.l_start, found.l_len};
}

bool RangeLocks::IsLockedExclusively(int64_t start) const {
  struct flock found = Request({start}, F_WRLCK);
  return fcntl(m_descriptor, F_OFD_GETLK, &found) == 0 && found.l_type == F_WRLCK;
}

}  // namespace Vaultserve
