// Owners of host memory. Each one wipes what it gives back, and reports a shortage instead of throwing.
#pragma once

#include <string.h>

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "base/bytes.h"
#include "vxtoolkit/host.h"

namespace Toolkit {

// Zeros that the optimiser may not leave out.
inline void Wipe(void* memory, size_t size) {
  if (size != 0) explicit_bzero(memory, size);
}

inline void WipeAndFree(void* block, size_t size) {
  if (!block) return;
  Wipe(block, size);
  CryptoFree(block);
}

// A plain value that starts as zeros and is wiped when it goes out of scope.
template <class T>
struct Wiped : T {
  static_assert(std::is_trivially_destructible_v<T>);
  Wiped() : T{} {}
  ~Wiped() { Wipe(static_cast<T*>(this), sizeof(T)); }
};

// The base of objects that live on the host's heap. For them std::make_unique gives null when memory is
// short.
struct HostAllocated {
  static void* operator new(size_t size) noexcept { return CryptoAllocate(size); }
  static void operator delete(void* block, size_t size) { WipeAndFree(block, size); }
};

template <class T>
class HostArray {
 public:
  HostArray() = default;
  HostArray(HostArray&& other) noexcept { *this = std::move(other); }
  HostArray& operator=(HostArray&& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    return *this;
  }
  ~HostArray() {
    std::destroy_n(m_data, m_size);
    WipeAndFree(m_data, m_size * sizeof(T));
  }

  // Replaces the contents with `size` fresh elements, in the same block if the size is unchanged. When memory
  // is short the array is left empty.
  [[nodiscard]] bool Reset(size_t size) {
    std::destroy_n(m_data, m_size);
    Wipe(m_data, m_size * sizeof(T));
    if (size != m_size) m_data = static_cast<T*>(CryptoResize(m_data, size * sizeof(T)));
    m_size = m_data ? size : 0;
    std::uninitialized_value_construct_n(m_data, m_size);
    return m_size == size;
  }

  size_t size() const { return m_size; }
  T* data() const { return m_data; }
  T* begin() const { return m_data; }
  T* end() const { return m_data + m_size; }
  T& operator[](size_t index) const { return m_data[index]; }

 private:
  T* m_data = nullptr;
  size_t m_size = 0;
};

// The buffers that a key or an algorithm object has made for itself. They last as long as the list.
class AllocationList {
 public:
  ~AllocationList();

  // Each of these gives null when memory is short.
  uint8_t* Copy(Bytes bytes);

  template <class T>
  T* NewArray(size_t count) {
    static_assert(std::is_trivially_destructible_v<T>);
    T* array = static_cast<T*>(Allocate(count * sizeof(T)));
    if (array) std::uninitialized_value_construct_n(array, count);
    return array;
  }

  template <class T>
  T* New(const T& value) {
    T* copy = NewArray<T>(1);
    if (copy) *copy = value;
    return copy;
  }

  // Points `item` at a copy of its bytes. False when memory is short.
  [[nodiscard]] bool Adopt(CryptoItem& item);

 private:
  struct Entry {
    void* buffer;
    size_t length;
  };

  void* Allocate(size_t length);

  HostArray<Entry> m_entries;
  size_t m_count = 0;
};

}  // namespace Toolkit
