// Which copy of the process this is.
//
// A child made by fork shares its parent's descriptors, and with them the locks that belong to them, and has
// a copy of SQLite's memory of what it holds. Whatever the child does to a company file that the parent
// opened would be done to the parent's: unlocking the child's copy unlocks the parent, and closing it as the
// last user deletes what the parent still uses. So what was opened in one copy is let go of in another
// without being touched.
#pragma once

#include <cstdint>

namespace Vaultserve {

// Changes in the child at every fork. What is opened remembers it, and knows itself inherited when it
// differs.
uint64_t ForkGeneration();

}  // namespace Vaultserve
