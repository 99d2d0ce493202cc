// The byte strings of the secure content engine. They may hold secrets, so they wipe themselves.
//
// No support class throws or reports a status. One that fails, for lack of memory or otherwise, answers an
// invalid Buffer, which tests false. An empty Buffer is valid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "vxtools/export.h"

namespace SCE {

using Bytes = std::span<const uint8_t>;

// A null `data` stands for no bytes.
inline Bytes AsBytes(const void* data, size_t length) {
  return {static_cast<const uint8_t*>(data), data ? length : 0};
}
inline Bytes AsBytes(std::string_view text) { return AsBytes(text.data(), text.size()); }

// A heap block that is overwritten with 0xFF before it is freed.
class VXTOOLS_API Memory {
 public:
  Memory() = default;
  // Without data when memory is short, or `capacity` is beyond 32 bits.
  explicit Memory(size_t capacity);

  uint8_t* GetData() const { return m_block.get(); }
  uint32_t GetCapacity() const { return m_block ? m_block.get_deleter().capacity : 0; }
  void Wipe();

 private:
  struct VXTOOLS_API Wiper {
    void operator()(uint8_t* block) const;
    uint32_t capacity;
  };

  std::unique_ptr<uint8_t[], Wiper> m_block;
};

class VXTOOLS_API Buffer {
 public:
  // Invalid, like one that was moved from.
  Buffer() = default;
  // Empty, with room for `capacity` bytes.
  explicit Buffer(size_t capacity) : m_memory(capacity) {}
  // A copy.
  explicit Buffer(Bytes bytes);

  explicit operator bool() const { return GetData() != nullptr; }

  uint8_t* GetData() const { return m_memory.GetData(); }
  uint32_t GetCapacity() const { return m_memory.GetCapacity(); }
  uint32_t GetLength() const { return *this ? m_length : 0; }
  // At most the capacity.
  void SetLength(uint32_t length) { m_length = length; }

  Bytes View() const { return {GetData(), GetLength()}; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(GetData()), GetLength()}; }

  // Overwrites the whole capacity with 0xFF. The length stays.
  void Wipe() { m_memory.Wipe(); }

  // These bytes and then the other's; invalid when the other has none.
  Buffer Concat(const Buffer& other) const;

  // The first `offset` bytes; `rest`, which may be this buffer, receives the others. Invalid, with `rest`
  // unchanged, when `offset` lies beyond the end.
  Buffer Split(uint32_t offset, Buffer& rest) const;

  // The time that it takes does not tell where the bytes differ.
  bool Equals(const Buffer& other) const;

 private:
  Memory m_memory;
  uint32_t m_length = 0;
};

}  // namespace SCE
