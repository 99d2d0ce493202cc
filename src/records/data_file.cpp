#include "vxtools/records/data_file.h"

#include <cstring>
#include <string>
#include <string_view>

#include "vxbasekit/tstring.h"
#include "vxplatform/files/file_system.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/records/borrowed_session.h"

namespace {

std::string PathOf(const GlueFSSpecTag* file) {
  return file != nullptr ? std::string(file->name, strnlen(file->name, sizeof file->name)) : std::string();
}

bool HasCompanyExtension(std::string_view path) {
  constexpr std::string_view kExtension = ".VXW";
  return path.size() >= kExtension.size() &&
         Util::CompareStrings(path.substr(path.size() - kExtension.size()), kExtension, Util::kIgnoreCase) ==
             0;
}

}  // namespace

int32_t CI_bopen(IDBManager* manager, const GlueFSSpecTag* file, OpenMode mode, int32_t userId) {
  return manager->Open(mode, userId, PathOf(file).c_str(), 0, false);
}

int32_t CIdbopen(IDBManager* manager, const GlueFSSpecTag* file, void*, int, OpenMode mode, int32_t userId,
                 uint32_t cacheKilobytes) {
  return manager->Open(mode, userId, PathOf(file).c_str(), cacheKilobytes, true);
}

int32_t CIdbcreate(IDBManager* manager, const GlueFSSpecTag* file, void*, int, OpenMode mode, int,
                   uint32_t cacheKilobytes, uint32_t fileKind, uint32_t userId, uint32_t pageSize) {
  return manager->Create(mode, PathOf(file).c_str(), fileKind, userId, pageSize, cacheKilobytes);
}

bool CIUserStillAttached(int32_t userId, const char* computerName) {
  const BorrowedSession session;
  return session && session->UserStillAttached(userId, computerName);
}

bool IsDataFileNative() { return VXCompanyFile::GetCurrentEmulationMgr()->IsNative(); }

bool DoCopyFile(const GlueFSSpecTag* from, const GlueFSSpecTag* to) {
  VXSetLastIOError(0);
  const std::string source = PathOf(from), destination = PathOf(to);
  return !source.empty() && !destination.empty() && CopyFileA(source.c_str(), destination.c_str(), FALSE);
}

void FileNameToMirrorName(const GlueFSSpecTag* from, GlueFSSpecTag* to, bool isIndex, DataFileType type) {
  const std::string path = PathOf(from);
  *to = *from;
  if (path.size() < 2) return;
  to->name[path.size() - 1] = isIndex ? 'I' : 'M';
  if (type == kCompanyDataFile || (type == kDataFileByExtension && HasCompanyExtension(path))) {
    to->name[path.size() - 2] = 'A';
  }
}
