/*
 * Holds the root folder of the program's data behind a mutex and derives the known folders from
 * it, each name ending in a slash.
 */
#include "vxplatform/files/data_folders.h"

#include <cstdlib>

#include "vxplatform/files/file_system.h"
#include "vxplatform/mutex.h"

namespace Platform {
namespace {

std::string DefaultRoot() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The XDG standard has relative values ignored.
  if (data && *data == '/') return std::string(data) + "/vxtools/";
  const char* home = std::getenv("HOME");
  return FullPath(home && *home ? home : ".") + "/.local/share/vxtools/";
}

struct Root {
  Mutex mutex;
  std::string path VX_GUARDED_BY(mutex) = DefaultRoot();
};

// Never destroyed, so it stays usable while other statics are torn down.
Root& TheRoot() {
  static auto& root = *new Root;
  return root;
}

}  // namespace

std::string DataRoot() {
  Root& root = TheRoot();
  const MutexLock lock(root.mutex);
  return root.path;
}

void SetDataRoot(std::string_view folder) {
  // Made absolute now, so a later change of the working folder does not move it.
  std::string path = NativePath(FullPath(folder));
  if (!path.ends_with('/')) path += '/';
  Root& root = TheRoot();
  const MutexLock lock(root.mutex);
  root.path = std::move(path);
}

std::string KnownFolderPath(KnownFolder folder) {
  return DataRoot() + (folder == KnownFolder::kCommonData ? "common/" : "user/");
}

}  // namespace Platform
