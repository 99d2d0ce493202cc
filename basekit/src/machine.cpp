#include "vxbasekit/machine.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>

#include "vxplatform/files/file_system.h"

namespace Util {
namespace {

constinit std::atomic<bool> shuttingDown = false;

std::optional<uint64_t> OpenHandleCount() {
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir("/proc/self/fd"), closedir);
  if (!folder) return {};
  uint64_t count = 0;
  while (const dirent* entry = readdir(folder.get())) count += entry->d_name[0] != '.';
  return count;
}

std::optional<uint64_t> AddressSpaceInUse() {
  const auto pageCounts = Platform::ReadWholeFile("/proc/self/statm");
  if (!pageCounts) return {};
  return std::strtoull(pageCounts->c_str(), nullptr, 10) * sysconf(_SC_PAGESIZE);
}

bool MeasurePercentLeft(decltype(RLIMIT_AS) resource, std::optional<uint64_t> used, int* percent) {
  rlimit limit;
  if (!used || getrlimit(resource, &limit) != 0) return false;
  *percent = *used >= limit.rlim_cur ? 0 : 100 - static_cast<int>(*used * 100 / limit.rlim_cur);
  return true;
}

}  // namespace

bool OSShutdown::IsInProgress() { return shuttingDown; }

void OSShutdown::SetInProgress(bool inProgress) { shuttingDown = inProgress; }

bool GetFreeSystemResources32(int* handles, int* addressSpace) {
  return MeasurePercentLeft(RLIMIT_NOFILE, OpenHandleCount(), handles) &&
         MeasurePercentLeft(RLIMIT_AS, AddressSpaceInUse(), addressSpace);
}

}  // namespace Util
