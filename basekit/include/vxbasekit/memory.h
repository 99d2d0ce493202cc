// The memory manager behind the library's C-style containers and the blocks that it hands to callers.
// Unlike the heap it can say whether a pointer is one of its blocks, and can be made to refuse.
//
// When memory runs out, the same holds in the whole library. A request to the manager that cannot be met
// answers null; its caller then either ends the application through MemFailAbort
// (vxtools/core/memory_guards.h), which tells the user that memory has run out, or carries on as its header
// says. Anything else that allocates (a standard container, a string, `new`) ends the application in the
// same way: when the modules start, GMemInitMod installs a new-handler that calls MemFailAbort, so
// std::bad_alloc never leaves a function of the library. The one exception is a function whose header
// promises an answer of its own to a shortage (kSignatureOutOfMemory): it holds a ShortageIsAnswered while it
// works, and meanwhile operator new on its thread throws for it to catch.
//
// What a host gets. Loading the library installs nothing: until the modules start, and again after
// GMemTermMod, the process's new-handler is whatever the host has set, and `new (std::nothrow)` answers null
// as the standard says. A host that has a new-handler of its own when the modules start keeps it, and with it
// the choice of what a shortage does; std::bad_alloc may then leave the library, and a ShortageIsAnswered
// answers only as that handler lets it. A host without one gets the library's, which GMemTermMod takes
// away at shutdown. A host may install its own after start-up too; shutdown leaves that one in place.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "vxbasekit/export.h"

namespace Util {

// Any thread may use it. Every operation takes constant time, apart from moving a block's bytes.
class VXBASEKIT_API MemoryManager {
 public:
  // A new block, aligned for any type, or null. A size of 0 gives a block too.
  void* Allocate(size_t size);
  void* AllocateZeroed(size_t size);

  // Gives `*block` (null: a new one) the new size, keeping its bytes; it may move. When that fails the answer
  // is false and the block is as it was.
  bool Resize(void** block, size_t size);

  template <typename T>
  bool Resize(T** block, size_t size) {
    void* untyped = *block;
    const bool resized = Resize(&untyped, size);
    *block = static_cast<T*>(untyped);
    return resized;
  }

  // Null is ignored. Any other pointer that is not a live block is left alone and logged as a failed check.
  void Free(void* block);

  // Whether `block` is live, has at least `size` bytes and is so aligned. The pointer is never followed.
  bool IsValidBlock(const void* block, size_t size, size_t alignment = 1) const;
  // 0 for anything but a live block.
  size_t BlockSize(const void* block) const;
  size_t LiveBlockCount() const;

  // Is asked before each allocation and resize, and answers true to make it fail. It must not use the
  // manager.
  using FailurePolicy = std::function<bool(size_t size)>;
  // Installs `policy` (empty: none) and answers the one installed before.
  FailurePolicy SetFailurePolicy(FailurePolicy policy);

 private:
  friend VXBASEKIT_API MemoryManager& GetMemoryManager();
  struct State;

  explicit MemoryManager(State& state) : m_state(state) {}

  State& m_state;
};

// Usable from the first static constructor to the last static destructor.
VXBASEKIT_API MemoryManager& GetMemoryManager();

struct BlockDeleter {
  void operator()(void* block) const { GetMemoryManager().Free(block); }
};

// Owns a block of the memory manager. No destructor of T is run.
template <typename T>
using Block = std::unique_ptr<T, BlockDeleter>;

}  // namespace Util
