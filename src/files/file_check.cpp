#include "vxtools/files/file_check.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "vxbasekit/memory.h"
#include "vxplatform/errors.h"
#include "vxplatform/files/file.h"
#include "vxtools/core/imports/hostshell.h"
#include "vxtools/core/net_errors.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/files/file_io.h"
#include "vxtools/files/progress.h"

namespace {

constexpr DWORD kBestBlockSize = 32768;
constexpr DWORD kLeastBlockSize = 2048;

constexpr int32_t kWorkingWithBar = 1;

// The largest buffer that memory allows; its size is 0 when there is none.
struct ReadBuffer {
  ReadBuffer() {
    for (DWORD wanted = kBestBlockSize; wanted >= kLeastBlockSize && !bytes; wanted /= 2) {
      bytes.reset(Util::GetMemoryManager().Allocate(wanted));
      size = bytes ? wanted : 0;
    }
  }

  Util::Block<void> bytes;
  DWORD size = 0;
};

// None when the file could not be read to its end.
std::optional<uint32_t> ChecksumOf(HANDLE file, int64_t size, bool showProgress) {
  if (size == 0) return 0;
  const ReadBuffer buffer;
  if (buffer.size == 0) return std::nullopt;

  // The bar counts in 32 bits, so a larger file is counted in larger units.
  const int64_t unit = size / INT32_MAX + 1;
  std::optional<WorkingScope> working;
  if (showProgress) {
    working.emplace(GetVXWinInstance(), static_cast<uint32_t>(size / unit), kWorkingMessageList,
                    WorkingMessageTexts::kVerifyingFile, kWorkingWithBar | kWorkingAbortable);
  }

  uint32_t sum = 0;
  for (int64_t done = 0; done < size;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer.bytes.get(), buffer.size, &read)) {
      DealWithPossibleNetError(GetLastError(), file, nullptr);
      return std::nullopt;
    }
    const auto steps = static_cast<uint32_t>((done + read) / unit - done / unit);
    if (read == 0 || (showProgress && !Percent(steps, false))) return std::nullopt;
    sum = GlueRunningChecksum(buffer.bytes.get(), static_cast<int>(read), sum);
    done += read;
  }
  return sum;
}

}  // namespace

uint32_t GlueRunningChecksum(const void* bytes, int count, uint32_t running) {
  if (count <= 0) return running;
  const auto* first = static_cast<const unsigned char*>(bytes);
  return std::accumulate(first, first + count, running + static_cast<uint32_t>(count));
}

bool GlueFileDoubleCheck(const GlueFSSpecTag* spec, bool showProgress, bool checksum, uint32_t expected) {
  const ScopedFile file(GlueOpen(spec, kOpenReadExclusive));
  if (!file) return false;
  const int64_t size = GlueSizeEx(file.Get());
  if (size < 0) return false;
  const auto sum = ChecksumOf(file.Get(), size, showProgress);
  return sum && (!checksum || *sum == expected);
}
