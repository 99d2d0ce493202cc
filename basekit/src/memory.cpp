#include "vxbasekit/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "vxbasekit/ops.h"

namespace Util {
namespace {

// Addresses are kept inverted, or the table would hide every leaked block from a leak checker.
uintptr_t KeyOf(const void* block) { return ~reinterpret_cast<uintptr_t>(block); }

// No block outgrows what a 32-bit size can count; a request for more is a negative size in disguise.
constexpr size_t kLargestBlock = UINT32_MAX;

}  // namespace

struct MemoryManager::State {
  bool Refuses(size_t size) const { return size > kLargestBlock || (policy && policy(size)); }

  std::mutex mutex;
  std::unordered_map<uintptr_t, size_t> sizes;
  FailurePolicy policy;
};

MemoryManager& GetMemoryManager() {
  static MemoryManager manager(*new MemoryManager::State);
  return manager;
}

void* MemoryManager::Allocate(size_t size) {
  const std::scoped_lock lock(m_state.mutex);
  void* block = m_state.Refuses(size) ? nullptr : std::malloc(std::max<size_t>(size, 1));
  if (block) m_state.sizes.emplace(KeyOf(block), size);
  return block;
}

void* MemoryManager::AllocateZeroed(size_t size) {
  void* block = Allocate(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

bool MemoryManager::Resize(void** block, size_t size) {
  if (!*block) return (*block = Allocate(size)) != nullptr;

  std::unique_lock lock(m_state.mutex);
  const auto found = m_state.sizes.find(KeyOf(*block));
  if (found == m_state.sizes.end()) {
    lock.unlock();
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
  std::unique_lock lock(m_state.mutex);
  const bool wasLive = m_state.sizes.erase(KeyOf(block)) != 0;
  lock.unlock();
  if (VX_VERIFY_AS(wasLive, "a live block to free")) std::free(block);
}

bool MemoryManager::IsValidBlock(const void* block, size_t size, size_t alignment) const {
  const std::scoped_lock lock(m_state.mutex);
  const auto found = m_state.sizes.find(KeyOf(block));
  return found != m_state.sizes.end() && found->second >= size &&
         reinterpret_cast<uintptr_t>(block) % std::max<size_t>(alignment, 1) == 0;
}

size_t MemoryManager::BlockSize(const void* block) const {
  const std::scoped_lock lock(m_state.mutex);
  const auto found = m_state.sizes.find(KeyOf(block));
  return found == m_state.sizes.end() ? 0 : found->second;
}

size_t MemoryManager::LiveBlockCount() const {
  const std::scoped_lock lock(m_state.mutex);
  return m_state.sizes.size();
}

MemoryManager::FailurePolicy MemoryManager::SetFailurePolicy(FailurePolicy policy) {
  const std::scoped_lock lock(m_state.mutex);
  return std::exchange(m_state.policy, std::move(policy));
}

}  // namespace Util
