// Growing a block of the memory manager in amortised constant time.
#pragma once

#include <bit>
#include <cstddef>

#include "vxbasekit/memory.h"

// Makes `block` hold at least `size` bytes. The manager knows how large a block really is, so the containers
// need not. False, with nothing changed, when there is no memory.
template <typename T>
bool GrowBlock(T*& block, size_t size) {
  auto& memory = Util::GetMemoryManager();
  return memory.BlockSize(block) >= size || memory.Resize(&block, std::bit_ceil(size));
}
