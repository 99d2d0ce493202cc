// The file systems behind names. A name that does not exist yet lies on that of its nearest existing folder.
#pragma once

#include "vxplatform/export.h"
#include "vxplatform/types.h"

inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;  // Every name on a drive letter or a share.
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

VXPLATFORM_API UINT GetDriveTypeA(const char* path);

// Whether the file system at `root`, which must exist, answers. The last error says why not.
VXPLATFORM_API BOOL GetVolumeInformationA(const char* root);

namespace Platform {

// Says what kind of drive the names that start with `folder` lie on, where the system cannot tell. Call it
// before other threads ask.
VXPLATFORM_API void SetDriveType(const char* folder, UINT type);

struct DiskSpace {
  uint64_t availableBytes;  // To this user.
  uint32_t blockSize;       // The file system's unit, which serves as both sector and cluster.
};

// False, with the last error set, when the file system cannot be asked.
VXPLATFORM_API bool GetDiskSpace(const char* path, DiskSpace& space);

// Whether any file or folder matches `pattern`, whose last name may hold '*' and '?'.
VXPLATFORM_API bool AnyFileMatches(const char* pattern);

}  // namespace Platform
