/*
 * Answers questions about the disk behind a path: its kind, its free space and whether a file
 * pattern matches anything on it. For the kind and the free space, a path that does not exist yet
 * is judged by its nearest existing ancestor. Types declared through SetDriveType come before what
 * the system reports.
 */
#include "vxplatform/files/drives.h"

#include <fmt/core.h>
#include <fnmatch.h>
#include <linux/magic.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <filesystem>
#include <map>

#include "descriptor.h"
#include "vxplatform/files/file_system.h"

namespace Platform {
namespace {

// Of two folders one inside the other, the inner comes first.
auto& DeclaredDriveTypes() {
  // A longer string with the same start compares greater, so "/mnt/a/b" precedes "/mnt/a" and
  // GetDriveTypeA can take the first hit.
  static std::map<std::string, UINT, std::greater<>> types;
  return types;
}

std::optional<std::string> NearestExisting(const char* path) {
  const auto name = SystemName(FullPath(path));
  if (!name) return std::nullopt;
  std::filesystem::path nearest = *name;
  // With only "/mnt" present, "/mnt/new/sub" ends at "/mnt". Any error but ENOENT stops the climb
  // and is left for the caller's statfs to meet.
  while (access(nearest.c_str(), F_OK) != 0 && errno == ENOENT && nearest.has_relative_path()) {
    nearest = nearest.parent_path();
  }
  return nearest.string();
}

// A flag that cannot be read compares unequal to "1\n", so a device without one counts as not
// removable.
bool IsOnRemovableDevice(const std::string& name) {
  struct stat status;
  if (stat(name.c_str(), &status) != 0) return false;
  const std::string device = fmt::format("/sys/dev/block/{}:{}/", major(status.st_dev), minor(status.st_dev));
  // A partition leaves the question to its disk.
  return ReadWholeFile(device + "removable") == "1\n" || ReadWholeFile(device + "../removable") == "1\n";
}

// The same pattern for fnmatch, to which brackets are special and "*.*" means "with a dot".
std::string GlobOf(std::string_view pattern) {
  if (pattern == "*.*") return "*";
  std::string glob;
  // "a[1]*" becomes "a[[]1]*"; a closing bracket on its own is already literal.
  for (const char c : pattern) glob += c == '[' ? "[[]" : std::string(1, c);
  return glob;
}

}  // namespace

void SetDriveType(const char* folder, UINT type) {
  DeclaredDriveTypes()[NativePath(FullPath(folder))] = type;
}

bool GetDiskSpace(const char* path, DiskSpace& space) {
  const auto name = NearestExisting(path);
  if (!name) return false;
  struct statfs system;
  if (statfs(name->c_str(), &system) != 0) return FailOnPath(*name);
  // Free blocks are counted in fragments; the block size stands in where no fragment size is
  // given. 1000 blocks of 4096 bytes make 4,096,000.
  space.blockSize = static_cast<uint32_t>(system.f_frsize ? system.f_frsize : system.f_bsize);
  space.availableBytes = uint64_t{system.f_bavail} * space.blockSize;
  return true;
}

bool AnyFileMatches(const char* pattern) {
  const auto name = SystemName(pattern);
  if (!name) return false;
  const std::string leaf = name->substr(name->rfind('/') + 1);
  // Only the last step may hold wildcards; the folders before it are taken literally.
  if (leaf.find_first_of("*?") == leaf.npos) return PathFileExistsA(pattern);

  const std::string glob = GlobOf(leaf);
  std::error_code error;
  for (std::filesystem::directory_iterator entry(FolderOf(*name), error), end; entry != end;
       entry.increment(error)) {
    if (fnmatch(glob.c_str(), entry->path().filename().c_str(), FNM_CASEFOLD) == 0) return true;
  }
  // A failed step also ends the loop, so `error` tells a folder that could not be listed from one
  // without a match.
  return Fail(error ? ErrorFromErrno(error.value()) : ERROR_FILE_NOT_FOUND);
}

}  // namespace Platform

BOOL GetVolumeInformationA(const char* root) {
  const auto name = Platform::SystemName(root);
  struct statfs system;
  return name && (statfs(name->c_str(), &system) == 0 || Platform::FailOnPath(*name));
}

UINT GetDriveTypeA(const char* path) {
  for (const auto& [folder, type] : Platform::DeclaredDriveTypes()) {
    if (Platform::NativePath(Platform::FullPath(path)).starts_with(folder)) return type;
  }
  const auto name = Platform::NearestExisting(path);
  struct statfs system;
  if (!name || statfs(name->c_str(), &system) != 0) return DRIVE_NO_ROOT_DIR;
  // The field is signed on common platforms, and a magic number with its top bit set, such as that
  // of CIFS, might otherwise not compare equal.
  switch (static_cast<uint32_t>(system.f_type)) {
    case NFS_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CEPH_SUPER_MAGIC:
    case AFS_SUPER_MAGIC: return DRIVE_REMOTE;
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC: return DRIVE_CDROM;
    case TMPFS_MAGIC:
    case RAMFS_MAGIC: return DRIVE_RAMDISK;
    default: return Platform::IsOnRemovableDevice(*name) ? DRIVE_REMOVABLE : DRIVE_FIXED;
  }
}
