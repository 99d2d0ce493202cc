#include "files/open_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <unordered_map>
#include <vector>

#include "vxplatform/mutex.h"

namespace Platform::OpenFiles {
namespace {

struct FileId {
  dev_t device;
  ino_t inode;
  auto operator<=>(const FileId&) const = default;
};

FileId IdOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// What a descriptor set aside must have been opened with to stand in for a new one. The rest can be changed
// on the descriptor afterwards.
constexpr int kLastingFlags = O_ACCMODE | O_SYNC | O_DSYNC | O_APPEND | O_DIRECT | O_NOATIME;

struct SetAside {
  int descriptor;
  int flags;
};

struct File {
  int holders = 0;
  std::vector<SetAside> setAside;
};

class Table {
 public:
  // Used by handles that are closed at exit, so it is never destroyed.
  static Table& OfProcess() {
    static Table& table = *new Table;
    return table;
  }

  void Hold(int descriptor) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return;
    const MutexLock lock(m_mutex);
    if (m_held.emplace(descriptor, IdOf(status)).second) ++m_files[IdOf(status)].holders;
  }

  bool Close(int descriptor) {
    if (const int flags = fcntl(descriptor, F_GETFL); flags >= 0 && (flags & O_PATH))
      return close(descriptor) == 0;
    const MutexLock lock(m_mutex);
    FileId id;
    struct stat status;
    if (const auto held = m_held.find(descriptor); held != m_held.end()) {
      id = held->second;
      m_held.erase(held);
      --m_files[id].holders;
    } else if (fstat(descriptor, &status) == 0) {
      id = IdOf(status);
    } else {
      return close(descriptor) == 0;
    }
    const auto file = m_files.find(id);
    if (file == m_files.end()) return close(descriptor) == 0;
    if (file->second.holders > 0) {
      file->second.setAside.push_back({descriptor, WithoutLocks(descriptor)});
      m_setAsideCount.fetch_add(1, std::memory_order_relaxed);
      return true;
    }
    // The last one that held the file: nothing is left to lose.
    for (const SetAside& kept : file->second.setAside) close(kept.descriptor);
    m_setAsideCount.fetch_sub(file->second.setAside.size(), std::memory_order_relaxed);
    m_files.erase(file);
    return close(descriptor) == 0;
  }

  // One set aside for `name` in `folder` and opened with `flags`, or -1.
  int Take(int folder, const char* name, int flags) {
    if (m_setAsideCount.load(std::memory_order_relaxed) == 0) return -1;
    struct stat status;
    if (fstatat(folder, name, &status, flags & O_NOFOLLOW ? AT_SYMLINK_NOFOLLOW : 0) != 0) return -1;
    int descriptor = -1;
    {
      const MutexLock lock(m_mutex);
      const auto file = m_files.find(IdOf(status));
      if (file == m_files.end()) return -1;
      auto& setAside = file->second.setAside;
      for (auto kept = setAside.begin(); kept != setAside.end(); ++kept) {
        if (kept->flags != (flags & kLastingFlags)) continue;
        descriptor = kept->descriptor;
        setAside.erase(kept);
        m_setAsideCount.fetch_sub(1, std::memory_order_relaxed);
        break;
      }
    }
    if (descriptor < 0) return -1;
    const int statusFlags = fcntl(descriptor, F_GETFL);
    fcntl(descriptor, F_SETFL, (statusFlags & ~O_NONBLOCK) | (flags & O_NONBLOCK));
    fcntl(descriptor, F_SETFD, flags & O_CLOEXEC ? FD_CLOEXEC : 0);
    lseek(descriptor, 0, SEEK_SET);
    return descriptor;
  }

 private:
  // A descriptor set aside says nothing to anybody: the marks and locks that belong to it go, while those
  // that belong to the process stay. Answers what it was opened with.
  static int WithoutLocks(int descriptor) {
    struct flock whole = {.l_type = F_UNLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0};
    fcntl(descriptor, F_OFD_SETLK, &whole);
    flock(descriptor, LOCK_UN);
    return fcntl(descriptor, F_GETFL) & kLastingFlags;
  }

  Mutex m_mutex;
  std::map<FileId, File> m_files VX_GUARDED_BY(m_mutex);
  std::unordered_map<int, FileId> m_held VX_GUARDED_BY(m_mutex);
  // Spares a look at the file's name for every open while nothing is set aside, which is nearly always.
  std::atomic<size_t> m_setAsideCount = 0;
};

}  // namespace

void Hold(int descriptor) { Table::OfProcess().Hold(descriptor); }

bool Close(int descriptor) { return Table::OfProcess().Close(descriptor); }

int Open(const char* name, int flags, mode_t mode) { return OpenAt(AT_FDCWD, name, flags, mode); }

int OpenAt(int folder, const char* name, int flags, mode_t mode) {
  // A new file, or one with no name, can be nobody's yet.
  const bool makesNew = (flags & O_TMPFILE) == O_TMPFILE || ((flags & O_CREAT) && (flags & O_EXCL));
  if (const int kept = makesNew ? -1 : Table::OfProcess().Take(folder, name, flags); kept >= 0) return kept;
  return TEMP_FAILURE_RETRY(openat(folder, name, flags, mode));
}

}  // namespace Platform::OpenFiles
