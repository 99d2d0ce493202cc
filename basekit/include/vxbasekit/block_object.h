// A base for classes whose objects, when on the heap, are blocks of the memory manager. `new` then answers
// null when the manager has none to give.
#pragma once

#include <cstddef>

#include "vxbasekit/export.h"
#include "vxbasekit/memory.h"

namespace Util {

struct VXBASEKIT_API BlockObject {
  static void* operator new(size_t size) noexcept { return GetMemoryManager().Allocate(size); }
  static void operator delete(void* block) { GetMemoryManager().Free(block); }
};

}  // namespace Util
