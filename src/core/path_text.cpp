#include "vxtools/core/path_text.h"

#include <cstring>
#include <string_view>

namespace {

constexpr size_t kNone = std::string_view::npos;

size_t LastSeparator(std::string_view path) { return path.find_last_of("\\/:"); }

}  // namespace

void AddFilenameToPath(char* path, const char* name) {
  if (!path) return;
  size_t length = std::strlen(path);
  if (length > 0 && LastSeparator(path) != length - 1) path[length++] = '\\';
  std::memcpy(path + length, name, std::strlen(name) + 1);
}

void RemoveFilenameFromPath(char* path, bool keepSeparator) {
  const size_t separator = LastSeparator(path);
  if (separator != kNone) path[keepSeparator ? separator + 1 : separator] = '\0';
}

char* GetFilenameFromPath(char* path) {
  const size_t separator = LastSeparator(path);
  return separator == kNone || separator == 0 ? path : path + separator + 1;
}
