#include "vxbasekit/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

#include "vxbasekit/ops.h"
#include "vxplatform/mutex.h"

namespace Util {
namespace {

// Addresses are kept inverted, or the table would hide every leaked block from a leak checker.
uintptr_t KeyOf(const void* block) { return ~reinterpret_cast<uintptr_t>(block); }

// No block outgrows what a 32-bit size can count; a request for more is a negative size in disguise.
constexpr size_t kLargestBlock = UINT32_MAX;

// The table of blocks takes its own memory straight from the system. Running out of it is then a refusal of
// the request, and never a call of the new-handler, which reports and so may need the manager, while the
// manager's lock is held.
template <typename T>
struct SystemAllocator {
  using value_type = T;

  SystemAllocator() = default;
  template <typename U>
  explicit(false) SystemAllocator(const SystemAllocator<U>&) {}

  T* allocate(size_t count) {
    void* memory = count <= SIZE_MAX / sizeof(T) ? std::malloc(count * sizeof(T)) : nullptr;
    if (!memory) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, size_t) { std::free(memory); }

  friend bool operator==(const SystemAllocator&, const SystemAllocator&) { return true; }
};

using SizeTable = std::unordered_map<uintptr_t, size_t, std::hash<uintptr_t>, std::equal_to<>,
                                     SystemAllocator<std::pair<const uintptr_t, size_t>>>;

}  // namespace

struct MemoryManager::State {
  bool Refuses(size_t size) const VX_REQUIRES(mutex) {
    return size > kLargestBlock || (policy && policy(size));
  }

  Platform::Mutex mutex;
  SizeTable sizes VX_GUARDED_BY(mutex);
  FailurePolicy policy VX_GUARDED_BY(mutex);
};

MemoryManager& GetMemoryManager() {
  static MemoryManager manager(*new MemoryManager::State);
  return manager;
}

void* MemoryManager::Allocate(size_t size) {
  const Platform::MutexLock lock(m_state.mutex);
  void* block = m_state.Refuses(size) ? nullptr : std::malloc(std::max<size_t>(size, 1));
  if (!block) return nullptr;
  try {
    m_state.sizes.emplace(KeyOf(block), size);
  } catch (const std::bad_alloc&) {
    std::free(block);
    return nullptr;
  }
  return block;
}

void* MemoryManager::AllocateZeroed(size_t size) {
  void* block = Allocate(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

bool MemoryManager::Resize(void** block, size_t size) {
  if (!*block) return (*block = Allocate(size)) != nullptr;

  Platform::MutexLock lock(m_state.mutex);
  // Room for the moved entry first, which may rehash: once the block has moved, nothing may fail.
  try {
    m_state.sizes.reserve(m_state.sizes.size() + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const auto found = m_state.sizes.find(KeyOf(*block));
  if (found == m_state.sizes.end()) {
    lock.Unlock();
    return VX_VERIFY_AS(false, "a live block to resize");
  }
  void* moved = m_state.Refuses(size) ? nullptr : std::realloc(*block, std::max<size_t>(size, 1));
  if (!moved) return false;

  auto entry = m_state.sizes.extract(found);
  entry.key() = KeyOf(moved);
  entry.mapped() = size;
  m_state.sizes.insert(std::move(entry));
  *block = moved;
  return true;
}

void MemoryManager::Free(void* block) {
  if (!block) return;
  Platform::MutexLock lock(m_state.mutex);
  const bool wasLive = m_state.sizes.erase(KeyOf(block)) != 0;
  lock.Unlock();
  if (VX_VERIFY_AS(wasLive, "a live block to free")) std::free(block);
}

bool MemoryManager::IsValidBlock(const void* block, size_t size, size_t alignment) const {
  const Platform::MutexLock lock(m_state.mutex);
  const auto found = m_state.sizes.find(KeyOf(block));
  return found != m_state.sizes.end() && found->second >= size &&
         reinterpret_cast<uintptr_t>(block) % std::max<size_t>(alignment, 1) == 0;
}

size_t MemoryManager::BlockSize(const void* block) const {
  const Platform::MutexLock lock(m_state.mutex);
  const auto found = m_state.sizes.find(KeyOf(block));
  return found == m_state.sizes.end() ? 0 : found->second;
}

size_t MemoryManager::LiveBlockCount() const {
  const Platform::MutexLock lock(m_state.mutex);
  return m_state.sizes.size();
}

MemoryManager::FailurePolicy MemoryManager::SetFailurePolicy(FailurePolicy policy) {
  const Platform::MutexLock lock(m_state.mutex);
  return std::exchange(m_state.policy, std::move(policy));
}

}  // namespace Util
