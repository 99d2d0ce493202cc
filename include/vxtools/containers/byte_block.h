// ByteBlock: growable bytes in one block of the memory manager, which the caches and buckets are made of.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxtools/export.h"

class VXTOOLS_API ByteBlock {
 public:
  // Without a block.
  ByteBlock() = default;
  // A copy has its own block, or none when there is no memory.
  ByteBlock(const ByteBlock& other);
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock other) noexcept;
  ~ByteBlock();

  // Starts afresh with no bytes and room for `capacity`. False, with nothing changed, when there is no
  // memory.
  bool Allocate(uint32_t capacity);

  // Hands the block, or null, to the caller, who frees it through the memory manager.
  char* Release();

  // Replaces the `oldCount` bytes at `offset`, which must exist, by `bytes`, which may be some of this
  // block's own. Growth takes amortised constant time. False, with nothing changed, without a block or
  // memory.
  bool Splice(uint32_t offset, uint32_t oldCount, std::string_view bytes);
  // Inline, as the caches append many short items.
  bool Append(std::string_view bytes) {
    if (bytes.size() >= m_capacity - m_size) return Splice(m_size, 0, bytes);
    m_size += static_cast<uint32_t>(bytes.copy(m_data + m_size, bytes.size()));
    return true;
  }

  // Keeps only the first `size` bytes, which must exist, and all of the room.
  void Truncate(uint32_t size) { m_size = size; }

  char* GetData() const { return m_data; }
  uint32_t GetSize() const { return m_size; }

 private:
  bool Reserve(uint64_t size);

  char* m_data = nullptr;
  uint32_t m_size = 0;
  uint32_t m_capacity = 0;
};
