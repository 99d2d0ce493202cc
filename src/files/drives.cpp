#include "vxtools/files/drives.h"

#include <algorithm>
#include <optional>

#include "files/file_access.h"
#include "vxbasekit/tstring.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/drives.h"
#include "vxplatform/time/clock.h"
#include "vxtools/core/net_errors.h"

namespace {

constexpr int kFreeSpaceAttempts = 3;
constexpr DWORD kFreeSpacePauseMs = 500;
constexpr uint32_t kAssumedClusterSize = 32768;

std::optional<Platform::DiskSpace> AskDisk(const GlueFSSpecTag& spec) {
  VXSetLastIOError(ERROR_SUCCESS);
  Platform::DiskSpace space;
  if (Platform::GetDiskSpace(ResolvedName(spec).c_str(), space)) return space;
  DealWithPossibleNetError(GetLastError(), nullptr, spec.name);
  return std::nullopt;
}

}  // namespace

GlueDriveType GlueGetDriveType(const GlueFSSpecTag* spec) {
  switch (GetDriveTypeA(ResolvedName(*spec).c_str())) {
    case DRIVE_REMOVABLE: return kDriveRemovable;
    case DRIVE_FIXED: return kDriveFixed;
    case DRIVE_REMOTE: return kDriveRemote;
    case DRIVE_RAMDISK: return kDriveRamDisk;
    case DRIVE_CDROM: return kDriveCdRom;
    default: return kDriveUnknown;
  }
}

bool IsFixed(const GlueFSSpecTag* spec) {
  const GlueDriveType type = GlueGetDriveType(spec);
  return type == kDriveFixed || type == kDriveRemote;
}

bool IsRemote(const GlueFSSpecTag* spec) { return GlueGetDriveType(spec) == kDriveRemote; }

void FindFirstRemovableDrive(char* out) {
  char root[] = "A:\\";
  while (root[0] <= 'Z' && GetDriveTypeA(root) != DRIVE_REMOVABLE) ++root[0];
  Util::CopyText(out, sizeof root, root[0] <= 'Z' ? root : "");
}

uint64_t GlueDiskFreeSpaceEx(const GlueFSSpecTag* spec, bool* accessDenied) {
  auto space = AskDisk(*spec);
  for (int attempt = 1; attempt < kFreeSpaceAttempts && space && space->availableBytes == 0; ++attempt) {
    Sleep(kFreeSpacePauseMs);
    space = AskDisk(*spec);
  }
  if (accessDenied) *accessDenied = !space && VXGetLastIOError() == ERROR_ACCESS_DENIED;
  return space ? space->availableBytes : 0;
}

uint32_t GlueDiskFreeSpace(const GlueFSSpecTag* spec) {
  return static_cast<uint32_t>(std::min<uint64_t>(GlueDiskFreeSpaceEx(spec, nullptr), UINT32_MAX));
}

uint32_t GlueGetMinFileSize(const GlueFSSpecTag* spec) {
  const auto space = AskDisk(*spec);
  return space ? space->blockSize : kAssumedClusterSize;
}

uint64_t ByteConverter(uint64_t bytes, DiskSpaceUnit unit) {
  for (int power = 0; power < unit && bytes != 0; ++power) bytes /= 1024;
  return bytes;
}
