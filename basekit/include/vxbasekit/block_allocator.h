// Lets a standard container take its storage from the memory manager, for code that must survive a refusal.
#pragma once

#include <cstddef>
#include <new>

#include "vxbasekit/memory.h"

namespace Util {

template <typename T>
struct BlockAllocator {
  using value_type = T;

  BlockAllocator() = default;
  template <typename Other>
  BlockAllocator(const BlockAllocator<Other>&) {}

  T* allocate(size_t count) {
    void* block = GetMemoryManager().Allocate(count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { GetMemoryManager().Free(block); }

  bool operator==(const BlockAllocator&) const = default;
};

// Runs `grow`, and answers false if it ran out of memory.
template <typename Grow>
bool TryToGrow(Grow grow) {
  try {
    grow();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace Util
