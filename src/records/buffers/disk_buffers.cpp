#include "vxtools/records/buffers/disk_buffers.h"

#include <new>
#include <utility>
#include <vector>

#include "vxbasekit/memory.h"
#include "vxbasekit/ops.h"
#include "vxtools/core/memory_guards.h"
#include "vxtools/records/buffers/db_buf.h"

namespace {

using Pool = std::vector<Util::Block<char>>;

// Not a static object: record buffers that are statics themselves give theirs back while the process ends.
Pool* pool = nullptr;

}  // namespace

char* AcquireDiskBuffer() {
  if (pool != nullptr && !pool->empty()) {
    char* buffer = pool->back().release();
    pool->pop_back();
    return buffer;
  }
  auto* pRet = static_cast<char*>(Util::GetMemoryManager().Allocate(MAX_CI_RECORD_SIZE));
  if (!VX_VERIFY(pRet)) MemFailAbort();
  return pRet;
}

void ReleaseDiskBuffer(char* buffer) {
  if (buffer == nullptr) return;
  Util::Block<char> block(buffer);
  try {
    if (pool == nullptr) pool = new Pool;
    pool->push_back(std::move(block));
  } catch (const std::bad_alloc&) {
    // With no room to keep it, the buffer is freed.
  }
}

void DiskIOTermMod() { delete std::exchange(pool, nullptr); }
