/*
 * Holds bytes in heap blocks of fixed capacity that are overwritten before they are freed, and
 * builds joining, splitting and comparing on them. A failed allocation does not throw: it leaves a
 * null block, which the methods that make buffers check for.
 */
#include "vxtools/secure/support/buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace SCE {
namespace {

constexpr int kWiped = 0xFF;

// Called through a volatile pointer, or the compiler drops the filling of a block that is about to be freed.
void* (*const volatile fill)(void*, int, size_t) = std::memset;

}  // namespace

// A capacity beyond 32 bits gets no block, rather than one of a truncated size.
Memory::Memory(size_t capacity)
    : m_block(capacity <= UINT32_MAX ? new (std::nothrow) uint8_t[capacity] : nullptr,
              Wiper{static_cast<uint32_t>(capacity)}) {}

void Memory::Wipe() {
  if (m_block) fill(GetData(), kWiped, GetCapacity());
}

void Memory::Wiper::operator()(uint8_t* block) const {
  fill(block, kWiped, capacity);
  delete[] block;
}

Buffer::Buffer(Bytes bytes) : m_memory(bytes.size()) {
  if (!*this) return;
  std::ranges::copy(bytes, GetData());
  m_length = GetCapacity();
}

// An empty `other` gives the same result as a failure, not a copy of this buffer.
Buffer Buffer::Concat(const Buffer& other) const {
  if (other.GetLength() == 0) return {};
  Buffer both(size_t{GetLength()} + other.GetLength());
  if (!both) return {};
  std::ranges::copy(other.View(), std::ranges::copy(View(), both.GetData()).out);
  both.SetLength(both.GetCapacity());
  return both;
}

Buffer Buffer::Split(uint32_t offset, Buffer& rest) const {
  if (offset > GetLength()) return {};
  Buffer front(View().first(offset));
  Buffer back(View().subspan(offset));
  if (!front || !back) return {};
  // Assigned only once both copies exist, so a failure leaves `rest` as it was.
  rest = std::move(back);
  return front;
}

// Differences are gathered over the full length, so the time taken does not show where the first
// one lies.
bool Buffer::Equals(const Buffer& other) const {
  if (GetLength() != other.GetLength()) return false;
  uint8_t difference = 0;
  for (uint32_t i = 0; i < GetLength(); ++i) difference |= GetData()[i] ^ other.GetData()[i];
  return difference == 0;
}

}  // namespace SCE
