// Which copy of the process this is.
//
// A child made by fork shares its parent's descriptors, and with them the locks that belong to them, and has
// a copy of SQLite's memory of what it holds. Whatever the child does to a company file that the parent
// opened would be done to the parent's: unlocking the child's copy unlocks the parent, and closing it as the
// last user deletes what the parent still uses. So what was opened in one copy is let go of in another
// without being touched.
#pragma once

#include <atomic>
#include <cstdint>

namespace Vaultserve {

namespace Detail {
inline constinit std::atomic<uint64_t> forkGeneration = 0;
}

// Changes in the child at every fork once ForkGenerationAtOpening has been called. What is opened remembers
// it, and knows itself inherited when it differs. Asked at every query, so it costs one load.
inline uint64_t ForkGeneration() { return Detail::forkGeneration.load(std::memory_order_relaxed); }

// The same, for something that is being opened: forks are counted from the first call on.
uint64_t ForkGenerationAtOpening();

}  // namespace Vaultserve
