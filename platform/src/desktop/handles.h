// Handles of windows, menus, monitors and hooks are serial numbers, not addresses: a stale one finds nothing.
#pragma once

#include <cstdint>

namespace Platform {

template <typename Handle>
Handle HandleOf(uintptr_t serial) {
  return reinterpret_cast<Handle>(serial);
}

inline uintptr_t SerialOf(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace Platform
