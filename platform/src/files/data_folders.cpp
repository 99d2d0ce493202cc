#include "vxplatform/files/data_folders.h"

#include <cstdlib>
#include <mutex>

#include "vxplatform/files/file_system.h"

namespace Platform {
namespace {

std::string DefaultRoot() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data == '/') return std::string(data) + "/vxtools/";
  const char* home = std::getenv("HOME");
  return FullPath(home && *home ? home : ".") + "/.local/share/vxtools/";
}

struct Root {
  std::mutex mutex;
  std::string path = DefaultRoot();
};

Root& TheRoot() {
  static auto& root = *new Root;
  return root;
}

}  // namespace

std::string DataRoot() {
  const std::scoped_lock lock(TheRoot().mutex);
  return TheRoot().path;
}

void SetDataRoot(std::string_view folder) {
  std::string path = NativePath(FullPath(folder));
  if (!path.ends_with('/')) path += '/';
  const std::scoped_lock lock(TheRoot().mutex);
  TheRoot().path = std::move(path);
}

std::string KnownFolderPath(KnownFolder folder) {
  return DataRoot() + (folder == KnownFolder::kCommonData ? "common/" : "user/");
}

}  // namespace Platform
