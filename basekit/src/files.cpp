#include "vxbasekit/files.h"

#include <cerrno>

#include "vxplatform/errors.h"
#include "vxplatform/files/file_system.h"

namespace Util {
namespace {

bool CanName(const char* name) { return name && !Platform::IsDriveOrShareName(name); }

FILE* Refuse(DWORD error) {
  SetLastError(error);
  return nullptr;
}

}  // namespace

FILE* _VXfopen(const char* name, const char* mode) {
  if (!CanName(name)) {
    errno = ENOENT;
    return Refuse(ERROR_PATH_NOT_FOUND);
  }

  std::string nativeMode = mode;
  std::erase(nativeMode, 't');
  nativeMode += 'e';  // Not to be inherited by a launched program.

  const bool writes = nativeMode.find_first_of("wa+") != nativeMode.npos;
  if (struct stat status; writes && _VX_stat(name, &status) == 0 && !(status.st_mode & S_IWUSR)) {
    errno = EACCES;
    return Refuse(ERROR_ACCESS_DENIED);
  }
  FILE* stream = std::fopen(Platform::NativePath(name).c_str(), nativeMode.c_str());
  return stream ? stream : Refuse(Platform::ErrorFromErrno(errno));
}

int _VX_tunlink(const char* name) { return name && DeleteFileA(name) ? 0 : -1; }

int _VX_stat(const char* name, struct stat* status) {
  return CanName(name) ? stat(Platform::NativePath(name).c_str(), status) : -1;
}

}  // namespace Util
