// The memory manager's refusals, and a replacement of operator new that refuses with them when asked to: the
// standard containers then run out of memory as the manager's blocks do.
#include <cstdlib>
#include <new>

#include "support/recorders.h"

namespace Support {
namespace {

std::atomic<FailingAllocations*> refusesEveryAllocation = nullptr;

bool RefusesOperatorNew() {
  FailingAllocations* failing = refusesEveryAllocation.load(std::memory_order_acquire);
  return failing && failing->Refuses();
}

}  // namespace

FailingAllocations::FailingAllocations(int granted, int most, Reach reach)
    : m_granted(granted), m_most(most), m_reach(reach) {
  m_previous = Util::GetMemoryManager().SetFailurePolicy([this](size_t) { return Refuses(); });
  if (m_reach == kEveryAllocation) refusesEveryAllocation.store(this, std::memory_order_release);
}

FailingAllocations::~FailingAllocations() {
  if (m_reach == kEveryAllocation) refusesEveryAllocation.store(nullptr, std::memory_order_release);
  Util::GetMemoryManager().SetFailurePolicy(m_previous);
}

bool FailingAllocations::Refuses() {
  if (m_granted.fetch_sub(1) > 0) return false;
  m_granted = 0;
  for (int count = refused; count < m_most;) {
    if (refused.compare_exchange_weak(count, count + 1)) return true;
  }
  return false;
}

}  // namespace Support

namespace {

// As the standard has it: while there is no memory the new-handler is called, and without one the request
// fails. The library's handler ends the application.
void* Allocate(size_t size, size_t alignment) {
  for (;;) {
    if (!Support::RefusesOperatorNew()) {
      void* block = alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__
                        ? std::malloc(size ? size : 1)
                        : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
      if (block) return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateOrNull(size_t size, size_t alignment) noexcept {
  try {
    return Allocate(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(size_t size) { return Allocate(size, 0); }
void* operator new(size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size, 0); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull(size, static_cast<size_t>(alignment));
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
