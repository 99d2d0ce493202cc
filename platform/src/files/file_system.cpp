#include "vxplatform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "descriptor.h"
#include "files/lock_line.h"
#include "files/own_place.h"
#include "vxplatform/mutex.h"
#include "vxplatform/text/code_page.h"

namespace Platform {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr mode_t kPermissionBits = 07777;
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kSharedFile = 0666;  // As far as the umask lets it.

constexpr mode_t FileModeFor(Privacy privacy) {
  return privacy == Privacy::kPrivate ? kPrivateFile : kSharedFile;
}

int64_t WriteTimeOf(const struct stat& status) {
  return status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec;
}

constexpr std::string_view kStagedPrefix = ".staged-";

// ".staged-<process>-<random number>".
bool IsStagedName(std::string_view name) {
  if (!name.starts_with(kStagedPrefix)) return false;
  name.remove_prefix(kStagedPrefix.size());
  return !name.empty() && name.find_first_not_of("0123456789-") == name.npos;
}

bool IsNamedBy(int descriptor, int folder, const std::string& name) {
  struct stat opened, named;
  return fstat(descriptor, &opened) == 0 && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A writer holds a lock on its staged file for as long as it lives, so one that nobody holds was left by a
// writer that died. Nobody else would ever complete it.
void RemoveAbandonedStagedFiles(int folder) {
  const int saved = errno;
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
  if (entries == nullptr && listed >= 0) close(listed);
  while (const dirent* entry = entries != nullptr ? readdir(entries) : nullptr) {
    const std::string name = entry->d_name;
    if (!IsStagedName(name)) continue;
    const Descriptor file(
        OpenFiles::OpenAt(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && IsNamedBy(file.Get(), folder, name))
      unlinkat(folder, name.c_str(), 0);
  }
  if (entries != nullptr) closedir(entries);
  errno = saved;
}

// Through this layer, in this process or another.
bool IsNameOpenElsewhere(int folder, const std::string& name) {
  const Descriptor file(
      OpenFiles::OpenAt(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  return file && IsOpenElsewhere(file.Get());
}

// Where a file is to be written: the folder, held open, and the file's own name in it.
struct Place {
  Descriptor folder;
  std::string name;
  std::string path;        // For the last error.
  bool isRefused = false;  // With the last error set already.
};

Place PlaceOf(const std::string& path) {
  const size_t last = path.rfind('/');
  const std::string folder = last == path.npos ? "." : path.substr(0, last + 1);
  return {Descriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), path.substr(last + 1), path};
}

// The place of one of the user's own files; a closed folder, with the last error set, when it is refused.
Place PrivatePlaceOf(const std::string& path, LastStep last) {
  auto place = OwnPlaceOf(path, last);
  if (!place) return {Descriptor(-1), "", path, /*isRefused=*/true};
  return {std::move(place->folder), std::move(place->name), path};
}

// Where a write of `path` goes.
Place WritingPlaceOf(const std::string& path, LastStep last, Privacy privacy);

// A file written apart that takes its final name only once it is whole and on disk. Where the file system
// allows, it has no name at all until then, so a writer that dies leaves nothing behind; otherwise, and for
// the moment between naming it and moving it into place, it is a staged file beside the target. Whatever
// stands at the target's name is replaced, a link included: nothing is written through one.
class StagedFile {
 public:
  explicit StagedFile(Place place, mode_t mode = kSharedFile)
      : m_place(std::move(place)), m_mode(mode), m_file(Open()) {}
  ~StagedFile() {
    if (!m_name.empty()) unlinkat(Folder(), m_name.c_str(), 0);
  }

  // Must come first: the contents may be secret, and are never to have wider permissions than the target's.
  // Whoever has the target open would go on with the old file, so an open one is not replaced.
  bool Prepare(bool replace) {
    if (m_place.isRefused) return false;
    if (!m_file) return FailOnPath(m_place.path);
    struct stat status;
    if (fstatat(Folder(), Target(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(status.st_mode))
      return true;
    if (!S_ISREG(status.st_mode) || IsReadOnly(status)) return Fail(ERROR_ACCESS_DENIED);
    if (replace && IsNameOpenElsewhere(Folder(), m_place.name)) return Fail(ERROR_SHARING_VIOLATION);
    // Only the superuser can keep another's ownership; for everyone else the permissions have to do.
    [[maybe_unused]] const int ignored = fchown(m_file.Get(), status.st_uid, status.st_gid);
    return fchmod(m_file.Get(), status.st_mode & kPermissionBits) == 0 || FailOnDescriptor(m_file.Get());
  }

  // After Prepare, before any contents.
  bool SetPermissions(uint32_t permissions) {
    return fchmod(m_file.Get(), permissions & 0777) == 0 || FailOnDescriptor(m_file.Get());
  }

  bool Append(std::string_view bytes) {
    return WriteAll(m_file.Get(), bytes) == bytes.size() || FailOnDescriptor(m_file.Get());
  }

  bool Publish(bool replace) {
    if (replace) OutdateTarget();
    if (fsync(m_file.Get()) != 0) return FailOnDescriptor(m_file.Get());
    if (m_name.empty()) {
      // A link never replaces anything, so a new file needs no staged name.
      if (!replace) return (LinkAs(m_place.name) || FailOnPath(m_place.path)) && SyncFolder();
      if (!LinkAsStaged()) return FailOnPath(m_place.path);
    }
    if (renameat2(Folder(), m_name.c_str(), Folder(), Target(), replace ? 0 : RENAME_NOREPLACE) != 0)
      return FailOnPath(m_place.path);
    m_name.clear();
    return SyncFolder();
  }

 private:
  int Folder() const { return m_place.folder.Get(); }
  const char* Target() const { return m_place.name.c_str(); }

  // Never one that is taken: even a process of another machine or container may be at work in the folder.
  static std::string StagedName() {
    uint32_t number = 0;
    if (getrandom(&number, sizeof number, 0) != sizeof number) number = static_cast<uint32_t>(gettid());
    return fmt::format("{}{}-{}", kStagedPrefix, getpid(), number);
  }

  std::string ProcessName() const { return fmt::format("/proc/self/fd/{}", m_file.Get()); }

  Descriptor Open() {
    if (!m_place.folder) return Descriptor(-1);
    RemoveAbandonedStagedFiles(Folder());
    Descriptor nameless(openat(Folder(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, m_mode));
    struct stat status;
    if (nameless && stat(fmt::format("/proc/self/fd/{}", nameless.Get()).c_str(), &status) == 0) {
      flock(nameless.Get(), LOCK_EX);  // Nobody can see it yet, so this never waits.
      return nameless;
    }
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
      m_name = StagedName();
      Descriptor named(openat(Folder(), m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, m_mode));
      if (!named && errno == EEXIST) continue;
      if (!named) break;
      // Until it is locked, another writer may take it for abandoned and remove it.
      if (flock(named.Get(), LOCK_EX) == 0 && IsNamedBy(named.Get(), Folder(), m_name)) return named;
    }
    m_name.clear();
    return Descriptor(-1);
  }

  bool LinkAs(const std::string& name) const {
    return linkat(AT_FDCWD, ProcessName().c_str(), Folder(), name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }

  bool LinkAsStaged() {
    for (int attempt = 0; attempt < kNamingAttempts; ++attempt) {
      std::string name = StagedName();
      if (LinkAs(name)) {
        m_name = std::move(name);
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  bool SyncFolder() const {
    const Descriptor folder(OpenFiles::OpenAt(Folder(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) fsync(folder.Get());
    return true;
  }

  // Readers tell by the write time that a file has changed, and two saves can fall in one tick of the clock.
  // The step grows until the file system can tell the difference.
  void OutdateTarget() {
    struct stat target;
    if (fstatat(Folder(), Target(), &target, AT_SYMLINK_NOFOLLOW) != 0) return;
    const int64_t old = WriteTimeOf(target);
    for (int64_t step = 1000; step <= 10 * kNanosecondsPerSecond; step *= 10) {
      struct stat status;
      if (fstat(m_file.Get(), &status) != 0 || WriteTimeOf(status) > old) return;
      const int64_t later = old + step;
      const timespec times[] = {{0, UTIME_OMIT},
                                {later / kNanosecondsPerSecond, later % kNanosecondsPerSecond}};
      futimens(m_file.Get(), times);
    }
  }

  Place m_place;
  mode_t m_mode;
  static constexpr int kNamingAttempts = 5;

  std::string m_name;  // Empty while the file has none.
  Descriptor m_file;
};

// The folder that `name` lies in, opened beneath `inside`, and the last step of `name`, which is never a
// folder of its own. The folder is closed when a step leads out, with the last error set.
Place PlaceBeneath(int inside, const std::string& folder, const std::string& name) {
  const size_t last = name.rfind('/');
  Place place{Descriptor(-1), name.substr(last + 1), folder + '/' + name};
  if (place.name.empty() || place.name == "." || place.name == "..") {
    Fail(ERROR_ACCESS_DENIED);
    return place;
  }
  const std::string parent = last == name.npos ? "." : name.substr(0, last + 1);
  place.folder = OpenBeneath(inside, parent, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (!place.folder) FailBeneath(place.path);
  return place;
}

// Where a file written to `name` beneath `inside` belongs. A link is followed as long as it stays inside, so
// that a link between two names of the folder is kept and its target written; one that leads out is
// refused, as is a name whose folders lead out. Nothing, with the last error set, when it is refused.
std::optional<Place> TargetBeneath(int inside, const std::string& folder, const std::string& name) {
  constexpr int kMostLinks = 40;  // As many as the system follows in one name.
  std::string followed = name;
  Place place = PlaceBeneath(inside, folder, followed);
  for (int link = 0; place.folder; ++link) {
    std::array<char, PATH_MAX> target;
    const ssize_t length = readlinkat(place.folder.Get(), place.name.c_str(), target.data(), target.size());
    if (length < 0) return place;  // A file, or nothing yet.
    if (link == kMostLinks || static_cast<size_t>(length) == target.size()) {
      Fail(ErrorFromErrno(ELOOP));
      return std::nullopt;
    }
    if (target[0] == '/') {  // Wherever it leads, it does not start inside.
      Fail(ERROR_ACCESS_DENIED);
      return std::nullopt;
    }
    followed = followed.substr(0, followed.rfind('/') + 1) + std::string(target.data(), length);
    place = PlaceBeneath(inside, folder, followed);
  }
  return std::nullopt;
}

// The folder that names beneath it are taken in, or a closed descriptor with the last error set.
Descriptor OpenInside(const std::string& folder) {
  Descriptor inside(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!inside) FailOnPath(folder);
  return inside;
}

// Writes the file that `name` stands for beneath `folder`, block by block as `fill` gives them.
template <typename Fill>
bool WriteBeneath(std::string_view folder, std::string_view name, bool replace, Fill fill) {
  const auto folderName = SystemName(folder), fileName = SystemName(name);
  if (!folderName || !fileName) return false;
  const Descriptor inside = OpenInside(*folderName);
  auto target = inside ? TargetBeneath(inside.Get(), *folderName, *fileName) : std::nullopt;
  if (!target) return false;
  StagedFile staged(std::move(*target));
  return staged.Prepare(replace) && fill(staged) && staged.Publish(replace);
}

// The files and folders, by device and inode, whose lock this process waited for in vain: the holder is
// taken for stuck, and not waited for again until the lock is had once more. So one who never lets go
// costs a program one wait, not one for each line of the log or each change of the registry.
class StuckLocks {
 public:
  static bool IsStuck(int descriptor) {
    const auto file = FileOf(descriptor);
    StuckLocks& stuck = The();
    const MutexLock lock(stuck.m_mutex);
    return file && std::ranges::find(stuck.m_files, *file) != stuck.m_files.end();
  }

  static void Remember(int descriptor, bool isStuck) {
    const auto file = FileOf(descriptor);
    if (!file) return;
    StuckLocks& stuck = The();
    const MutexLock lock(stuck.m_mutex);
    std::erase(stuck.m_files, *file);
    if (isStuck) stuck.m_files.push_back(*file);
  }

 private:
  using File = std::pair<dev_t, ino_t>;

  static std::optional<File> FileOf(int descriptor) {
    struct stat status;
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    return File(status.st_dev, status.st_ino);
  }

  static StuckLocks& The() {
    static auto& stuck = *new StuckLocks;
    return stuck;
  }

  Mutex m_mutex;
  std::vector<File> m_files VX_GUARDED_BY(m_mutex);
};

// One turn at the end of a file among all who append to it. A holder that has stopped must not hold up the
// others for good, so the wait has a bound.
bool TakeTurnToAppend(int descriptor) {
  constexpr auto kPause = std::chrono::milliseconds(1);
  constexpr int kMostPauses = 1000;
  const bool wasStuck = StuckLocks::IsStuck(descriptor);
  for (int pause = 0; pause < (wasStuck ? 1 : kMostPauses); ++pause) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      if (wasStuck) StuckLocks::Remember(descriptor, false);
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return FailOnDescriptor(descriptor);
    if (!wasStuck) std::this_thread::sleep_for(kPause);
  }
  StuckLocks::Remember(descriptor, true);
  return Fail(ERROR_LOCK_VIOLATION);
}

// Hands the file to `take` block by block, for as long as that answers true.
template <typename Take>
bool ReadBlocks(int descriptor, Take take) {
  std::array<char, 32 * 1024> block;
  for (;;) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, block.data(), block.size()));
    if (count <= 0) return count == 0 || FailOnDescriptor(descriptor);
    if (!take(std::string_view(block.data(), static_cast<size_t>(count)))) return false;
  }
}

// The length of the part of an absolute name that ".." cannot climb out of.
size_t RootLength(std::string_view path) {
  if (path.starts_with("\\\\")) {
    const size_t afterServer = std::min(path.find_first_of(kSeparators, 2), path.size());
    return std::min(path.find_first_of(kSeparators, afterServer + 1), path.size());
  }
  return IsDriveOrShareName(path) ? 2 : 0;
}

// A file reached through a link is replaced where it really is, so that the link stays.
std::string FollowLinks(const std::string& name) {
  std::error_code missing;
  const auto real = std::filesystem::canonical(name, missing);
  return missing ? name : real.string();
}

Place WritingPlaceOf(const std::string& path, LastStep last, Privacy privacy) {
  if (privacy == Privacy::kPrivate) return PrivatePlaceOf(path, last);
  return PlaceOf(last == LastStep::kFile ? FollowLinks(path) : path);
}

// The file that a lock or an append opens by `name`, made with `mode` where `flags` say so. A link at the
// name, one that somebody planted since the place was found, is refused.
Descriptor OpenPlaced(const Place& place, int flags, mode_t mode) {
  if (place.isRefused) return Descriptor(-1);
  Descriptor file(OpenFiles::OpenAt(place.folder.Get(), place.name.c_str(), flags | O_NOFOLLOW, mode));
  if (!file && errno == ELOOP) Fail(ERROR_ACCESS_DENIED);
  if (!file && errno != ELOOP) FailOnPath(place.path);
  return file;
}

}  // namespace

bool IsDriveOrShareName(std::string_view path) {
  const bool onDrive = path.size() >= 2 && path[1] == ':' && AsciiUpper(path[0]) != AsciiLower(path[0]);
  return onDrive || path.starts_with("\\\\");
}

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::ranges::replace(native, '\\', '/');
  return native;
}

std::string FolderOf(std::string_view path) {
  const size_t last = path.find_last_of(kSeparators);
  return last == path.npos ? "./" : std::string(path.substr(0, last + 1));
}

std::string FullPath(std::string_view path) {
  std::string whole(path);
  if (!IsDriveOrShareName(path) && (path.empty() || !IsSeparator(path.front()))) {
    std::error_code ignored;
    whole = std::filesystem::current_path(ignored).string() + '/' + whole;
  }

  const size_t root = RootLength(whole);
  std::string full = whole.substr(0, root);
  // Each step is one name with the separator before it.
  for (size_t at = root, end; at < whole.size(); at = end) {
    end = std::min(whole.find_first_of(kSeparators, at + 1), whole.size());
    const std::string_view step = std::string_view(whole).substr(at, end - at);
    const std::string_view name = step.substr(IsSeparator(step.front()));
    if (name == "..") {
      const size_t parent = full.find_last_of(kSeparators);
      if (parent != full.npos && parent >= root) full.resize(parent);
    } else if (name != "." && (!name.empty() || end == whole.size())) {
      full += step;
    }
  }
  if (full.size() == root && whole.size() > root && IsSeparator(whole[root])) full += whole[root];
  return full;
}

bool CreateFolders(std::string_view path, Privacy privacy) {
  const auto name = SystemName(path);
  if (!name) return false;
  if (privacy == Privacy::kPrivate) return OwnPlaceOf(*name, LastStep::kNewFolder).has_value();
  std::error_code error;
  std::filesystem::create_directories(*name, error);
  return !error || Fail(ErrorFromErrno(error.value()));
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  const auto name = SystemName(path);
  if (!name) return std::nullopt;
  // Only a plain file has a whole: a device may never end.
  const Descriptor file = OpenToLookInto(*name);
  if (!file) return std::nullopt;
  if (struct stat status; fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    Fail(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  std::string contents;
  const auto append = [&](std::string_view block) {
    contents += block;
    return true;
  };
  if (ReadBlocks(file.Get(), append)) return contents;
  return std::nullopt;
}

bool ReplaceFileContents(std::string_view path, std::string_view contents, Privacy privacy) {
  const auto name = SystemName(path);
  if (!name) return false;
  StagedFile staged(WritingPlaceOf(*name, LastStep::kFile, privacy), FileModeFor(privacy));
  return staged.Prepare(/*replace=*/true) && staged.Append(contents) && staged.Publish(/*replace=*/true);
}

bool CreateFileWithContents(std::string_view path, std::string_view contents, Privacy privacy) {
  const auto name = SystemName(path);
  if (!name) return false;
  StagedFile staged(WritingPlaceOf(*name, LastStep::kName, privacy), FileModeFor(privacy));
  return staged.Prepare(/*replace=*/false) && staged.Append(contents) && staged.Publish(/*replace=*/false);
}

bool ExistsBeneath(std::string_view folder, std::string_view name) {
  const auto folderName = SystemName(folder), fileName = SystemName(name);
  if (!folderName || !fileName) return false;
  const Descriptor inside = OpenInside(*folderName);
  if (!inside) return false;
  const Place place = PlaceBeneath(inside.Get(), *folderName, *fileName);
  struct stat status;
  return place.folder &&
         (fstatat(place.folder.Get(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
          FailOnPath(place.path));
}

bool CreateFoldersBeneath(std::string_view folder, std::string_view name) {
  const auto folderName = SystemName(folder), fileName = SystemName(name);
  if (!folderName || !fileName) return false;
  const Descriptor inside = OpenInside(*folderName);
  if (!inside) return false;
  for (size_t end = fileName->find('/'); end != fileName->npos; end = fileName->find('/', end + 1)) {
    const std::string step = fileName->substr(0, end);
    if (step.empty() || step.ends_with('/')) continue;
    if (OpenBeneath(inside.Get(), step, O_PATH | O_DIRECTORY | O_CLOEXEC)) continue;
    if (errno != ENOENT) return FailBeneath(*folderName + '/' + step);
    const Place place = PlaceBeneath(inside.Get(), *folderName, step);
    if (!place.folder) return false;
    if (mkdirat(place.folder.Get(), place.name.c_str(), 0777) != 0 && errno != EEXIST)
      return FailOnPath(place.path);
    if (!OpenBeneath(inside.Get(), step, O_PATH | O_DIRECTORY | O_CLOEXEC))
      return FailBeneath(*folderName + '/' + step);
  }
  return true;
}

bool ReplaceFileContentsBeneath(std::string_view folder, std::string_view name, std::string_view contents,
                                std::optional<uint32_t> permissions) {
  return WriteBeneath(folder, name, /*replace=*/true, [&](StagedFile& staged) {
    return (!permissions || staged.SetPermissions(*permissions)) && staged.Append(contents);
  });
}

bool CopyFileBeneath(std::string_view fromFolder, std::string_view from, std::string_view toFolder,
                     std::string_view to) {
  const HANDLE handle =
      CreateFileBeneath(fromFolder, from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const Descriptor source(DescriptorOf(handle));
  // A copy of a device or a pipe might never end.
  if (GetFileType(handle) != FILE_TYPE_DISK) return Fail(ERROR_ACCESS_DENIED);
  return WriteBeneath(toFolder, to, /*replace=*/false, [&](StagedFile& staged) {
    return ReadBlocks(source.Get(), [&](std::string_view block) { return staged.Append(block); });
  });
}

bool AppendToFile(std::string_view path, std::string_view bytes, Privacy privacy) {
  const auto name = SystemName(path);
  if (!name) return false;
  // Without O_NONBLOCK a pipe would not even open until somebody came to read it.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const Descriptor file = privacy == Privacy::kPrivate
                              ? OpenPlaced(PrivatePlaceOf(*name, LastStep::kFile), kFlags, kPrivateFile)
                              : Descriptor(OpenFiles::Open(name->c_str(), kFlags, kSharedFile));
  if (!file) return privacy == Privacy::kPrivate ? false : FailOnPath(*name);
  struct stat status;
  if (fstat(file.Get(), &status) != 0) return FailOnDescriptor(file.Get());
  if (!S_ISREG(status.st_mode) || IsReadOnly(status)) return Fail(ERROR_ACCESS_DENIED);
  // While the turn is ours nobody else appends, so the end found now is where these bytes begin, and what
  // did not fit can be cut off again without touching anyone else's.
  if (!TakeTurnToAppend(file.Get())) return false;
  if (fstat(file.Get(), &status) != 0) return FailOnDescriptor(file.Get());
  if (WriteAll(file.Get(), bytes) == bytes.size()) return true;
  const int error = errno;
  [[maybe_unused]] const int ignored = ftruncate(file.Get(), status.st_size);
  errno = error;
  return FailOnDescriptor(file.Get());
}

std::optional<int64_t> LastWriteTime(std::string_view path) {
  const auto name = SystemName(path);
  struct stat status;
  if (!name || (stat(name->c_str(), &status) != 0 && !FailOnPath(*name))) return std::nullopt;
  return WriteTimeOf(status);
}

FileLock::FileLock(std::string_view path, DWORD patienceMilliseconds, Privacy privacy) {
  const auto name = SystemName(path);
  if (!name) return;
  // Read access is enough to lock, so it does not matter which user made a shared companion.
  Place place = WritingPlaceOf(*name, LastStep::kFile, privacy);
  if (place.isRefused || !place.folder) {
    if (!place.isRefused) FailOnPath(*name);
    return;
  }
  place.name += ".lock";
  place.path += ".lock";
  constexpr int kOpeningAttempts = 3;
  for (int attempt = 0; attempt < kOpeningAttempts; ++attempt) {
    Descriptor opened = OpenPlaced(place, O_RDONLY | O_CREAT | O_CLOEXEC, FileModeFor(privacy));
    if (!opened) return;
    // Whoever may read it may lock it, and may stand in its line.
    if (struct stat status; privacy == Privacy::kPrivate && fstat(opened.Get(), &status) == 0 &&
                            status.st_uid == geteuid() && (status.st_mode & 077) != 0) {
      fchmod(opened.Get(), kPrivateFile);
    }
    if (!LockInTurn(opened.Get(), patienceMilliseconds)) return;
    // What we opened may have been taken away meanwhile, and whoever came later locks the one made since.
    if (IsNamedBy(opened.Get(), place.folder.Get(), place.name)) {
      OpenFiles::Hold(opened.Get());
      m_descriptor = opened.Release();
      return;
    }
  }
  Fail(ERROR_LOCK_VIOLATION);
}

FileLock::~FileLock() {
  if (IsHeld()) OpenFiles::Close(m_descriptor);
}

FolderLock::FolderLock(std::string_view folder, Privacy privacy) {
  const auto name = SystemName(folder);
  if (!name) return;
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  Descriptor opened(-1);
  if (privacy == Privacy::kShared) {
    opened = Descriptor(OpenFiles::Open(name->c_str(), kFlags));
  } else if (const auto place = OwnPlaceOf(*name, LastStep::kFolder)) {
    opened = Descriptor(OpenFiles::OpenAt(place->folder.Get(), ".", kFlags));
  } else {
    return;
  }
  if (!opened) {
    FailOnPath(*name);
    return;
  }
  const bool wasStuck = StuckLocks::IsStuck(opened.Get());
  if (!LockInTurn(opened.Get(), wasStuck ? 0 : kFolderLockPatienceMilliseconds)) {
    if (GetLastError() == ERROR_LOCK_VIOLATION) StuckLocks::Remember(opened.Get(), true);
    return;
  }
  if (wasStuck) StuckLocks::Remember(opened.Get(), false);
  OpenFiles::Hold(opened.Get());
  m_descriptor = opened.Release();
}

FolderLock::~FolderLock() {
  if (IsHeld()) OpenFiles::Close(m_descriptor);
}

}  // namespace Platform

using namespace Platform;

BOOL PathFileExistsA(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

DWORD GetFileAttributesA(const char* path) {
  const auto name = SystemName(path ? path : "");
  struct stat status;
  if (!name || (stat(name->c_str(), &status) != 0 && !FailOnPath(*name))) return INVALID_FILE_ATTRIBUTES;
  const DWORD attributes = (S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0) |
                           (IsReadOnly(status) ? FILE_ATTRIBUTE_READONLY : 0);
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributesA(const char* path, DWORD attributes) {
  const auto name = SystemName(path);
  if (!name) return FALSE;
  struct stat status;
  if (stat(name->c_str(), &status) != 0) return FailOnPath(*name);
  const mode_t mode = attributes & FILE_ATTRIBUTE_READONLY ? status.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                                           : status.st_mode | S_IWUSR;
  return chmod(name->c_str(), mode & kPermissionBits) == 0 || FailOnPath(*name);
}

BOOL CreateDirectoryA(const char* path) {
  const auto name = SystemName(path);
  if (!name) return FALSE;
  if (mkdir(name->c_str(), 0777) == 0) return TRUE;
  return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS) : FailOnPath(*name);
}

BOOL DeleteFileA(const char* path) {
  const auto name = SystemName(path);
  if (!name) return FALSE;
  const Descriptor file(OpenFiles::Open(name->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (struct stat status; file && fstat(file.Get(), &status) == 0) {
    if (IsReadOnly(status)) return Fail(ERROR_ACCESS_DENIED);
    if (IsOpenElsewhere(file.Get())) return Fail(ERROR_SHARING_VIOLATION);
  }
  return unlink(name->c_str()) == 0 || FailOnPath(*name);
}

// No share mode lets a file be moved while it is open, and those who have it open would lose it.
BOOL MoveFileA(const char* from, const char* to) {
  const auto source = SystemName(from), target = SystemName(to);
  if (!source || !target) return FALSE;
  if (IsNameOpenElsewhere(AT_FDCWD, *source)) return Fail(ERROR_SHARING_VIOLATION);
  if (renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0) return TRUE;
  if (errno != EXDEV) return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS) : FailOnPath(*target);

  if (!CopyFileA(from, to, /*failIfExists=*/TRUE)) return FALSE;
  if (DeleteFileA(from)) return TRUE;
  const DWORD why = GetLastError();
  unlink(target->c_str());
  return Fail(why);
}

BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists) {
  const auto target = SystemName(to);
  if (!target) return FALSE;
  const HANDLE handle = CreateFileA(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
  if (handle == INVALID_HANDLE_VALUE) return FALSE;
  const Descriptor source(DescriptorOf(handle));
  // A copy of a device or a pipe might never end.
  if (GetFileType(handle) != FILE_TYPE_DISK) return Fail(ERROR_ACCESS_DENIED);
  StagedFile staged(PlaceOf(FollowLinks(*target)));
  return staged.Prepare(/*replace=*/!failIfExists) &&
         ReadBlocks(source.Get(), [&](std::string_view block) { return staged.Append(block); }) &&
         staged.Publish(/*replace=*/!failIfExists);
}
