// Ownership of the objects of C libraries.
#pragma once

#include <memory>

namespace Platform {

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

// Owns a pointer from a C library, which `Free` gives back.
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace Platform
