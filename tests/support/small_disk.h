// A full disk, for real: a small one that only the calling process sees.
#pragma once

#include <cstddef>
#include <string>

namespace Support {

// Mounts a disk of `bytes` at `folder`, which is made if it is missing, in a mount namespace of the calling
// process's own, so that it goes with the process. False when the system does not let it mount one; call it
// in a child process.
bool MountSmallDisk(const std::string& folder, size_t bytes);

// Leaves the disk of `path`, a new file, without room for one more block.
void FillUp(const std::string& path);

}  // namespace Support
