#include "vxtools/containers/byte_block.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "vxbasekit/memory.h"

namespace {

// Every offset stays below the value that stands for a failure.
constexpr uint64_t kMaxSize = UINT32_MAX - 1;

}  // namespace

ByteBlock::ByteBlock(const ByteBlock& other) {
  if (other.m_data && Allocate(other.m_size)) Append({other.m_data, other.m_size});
}

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

ByteBlock& ByteBlock::operator=(ByteBlock other) noexcept {
  std::swap(m_data, other.m_data);
  std::swap(m_size, other.m_size);
  std::swap(m_capacity, other.m_capacity);
  return *this;
}

ByteBlock::~ByteBlock() { Util::GetMemoryManager().Free(m_data); }

bool ByteBlock::Allocate(uint32_t capacity) {
  ByteBlock fresh;
  fresh.m_capacity = capacity;
  fresh.m_data = static_cast<char*>(Util::GetMemoryManager().Allocate(capacity));
  if (!fresh.m_data) return false;
  *this = std::move(fresh);
  return true;
}

char* ByteBlock::Release() {
  m_size = m_capacity = 0;
  return std::exchange(m_data, nullptr);
}

bool ByteBlock::Splice(uint32_t offset, uint32_t oldCount, std::string_view bytes) {
  // Growing or shifting would pull our own bytes away from under the copy.
  if (!std::less<>()(bytes.data(), m_data) && std::less<>()(bytes.data(), m_data + m_size)) {
    return Splice(offset, oldCount, std::string(bytes));
  }

  const uint64_t size = uint64_t{m_size} - oldCount + bytes.size();
  if (!Reserve(size)) return false;
  std::memmove(m_data + offset + bytes.size(), m_data + offset + oldCount, m_size - offset - oldCount);
  bytes.copy(m_data + offset, bytes.size());
  m_size = static_cast<uint32_t>(size);
  return true;
}

bool ByteBlock::Reserve(uint64_t size) {
  if (!m_data || size > kMaxSize) return false;
  if (size <= m_capacity) return true;

  const auto capacity = static_cast<uint32_t>(std::clamp(2 * uint64_t{m_capacity}, size, kMaxSize));
  if (!Util::GetMemoryManager().Resize(&m_data, capacity)) return false;
  m_capacity = capacity;
  return true;
}
