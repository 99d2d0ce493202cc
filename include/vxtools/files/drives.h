// The disk on which a file lies, or would lie: its kind and its free space. A relative name is taken from the
// start-up folder.
#pragma once

#include <cstdint>

#include "vxtools/core/file_spec.h"
#include "vxtools/export.h"

enum GlueDriveType : int {
  kDriveUnknown = 0,
  kDriveRemovable = 1,
  kDriveFixed = 2,
  kDriveRemote = 3,
  kDriveRamDisk = 4,
  kDriveCdRom = 5,
};

VXTOOLS_API GlueDriveType GlueGetDriveType(const GlueFSSpecTag* spec);
// A remote drive counts as fixed too: nobody takes it out.
VXTOOLS_API bool IsFixed(const GlueFSSpecTag* spec);
VXTOOLS_API bool IsRemote(const GlueFSSpecTag* spec);

// The first removable drive that has a letter, as "A:\", or the empty text. `out` needs four bytes.
VXTOOLS_API void FindFirstRemovableDrive(char* out);

// The bytes that this user may still write. A disk that reports none is asked three times over a second,
// since some are slow to count what was just deleted. A failure gives 0 and goes to DealWithPossibleNetError.
// `accessDenied` may be null.
VXTOOLS_API uint64_t GlueDiskFreeSpaceEx(const GlueFSSpecTag* spec, bool* accessDenied);
// The same, but no more than 32 bits can hold.
VXTOOLS_API uint32_t GlueDiskFreeSpace(const GlueFSSpecTag* spec);

// The room that the smallest file takes; 32768 when the disk cannot be asked.
VXTOOLS_API uint32_t GlueGetMinFileSize(const GlueFSSpecTag* spec);

// Powers of 1024.
enum DiskSpaceUnit : int { kBytes = 0, kKilobytes = 1, kMegabytes = 2, kGigabytes = 3 };

// Rounds down.
VXTOOLS_API uint64_t ByteConverter(uint64_t bytes, DiskSpaceUnit unit);
