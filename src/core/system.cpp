#include "vxtools/core/system.h"

#include <string_view>

#include "vxbasekit/tstring.h"
#include "vxplatform/files/file_system.h"
#include "vxplatform/time/time_zone.h"
#include "vxplatform/version.h"

char* GetSortableDateTime(char* out) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  Util::CopyText(out, kSortableDateTimeSize,
                 Util::Format("%04d/%02d/%02d:%02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                              now.wMinute, now.wSecond));
  return out;
}

bool GlueCreateDir(const char* path) {
  std::string_view name = path ? path : "";
  if (name.size() < 2) return false;

  while (!name.empty() && Platform::IsSeparator(name.back())) name.remove_suffix(1);
  Platform::CreateFolders(Platform::FolderOf(name));
  return CreateDirectoryA(path);
}

int16_t GetWindowsPlatform() {
  const auto [major, minor] = Platform::GetSystemVersion();
  return major == 3 && minor <= 11 ? 16 : 32;
}
