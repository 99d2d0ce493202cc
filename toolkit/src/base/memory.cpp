/*
 * Records each buffer with its length in a growing table, so that the list's destructor can wipe
 * and free them all.
 */
#include "base/memory.h"

#include <algorithm>

namespace Toolkit {

AllocationList::~AllocationList() {
  for (const Entry& entry : std::span(m_entries).first(m_count)) WipeAndFree(entry.buffer, entry.length);
}

void* AllocationList::Allocate(size_t length) {
  constexpr size_t kGrowth = 10;
  // The table grows before the buffer is allocated, so a failed growth leaves no buffer without an
  // entry.
  if (m_count == m_entries.size()) {
    HostArray<Entry> grown;
    if (!grown.Reset(m_count + kGrowth)) return nullptr;
    std::copy_n(m_entries.data(), m_count, grown.data());
    // The move swaps, so `grown` wipes and frees the old table.
    m_entries = std::move(grown);
  }
  void* buffer = CryptoAllocate(length);
  if (buffer) m_entries[m_count++] = {buffer, length};
  return buffer;
}

uint8_t* AllocationList::Copy(Bytes bytes) {
  auto* copy = static_cast<uint8_t*>(Allocate(bytes.size()));
  if (copy) CopyTo(copy, bytes);
  return copy;
}

bool AllocationList::Adopt(CryptoItem& item) {
  item.data = Copy(BytesOf(item));
  return item.data != nullptr;
}

}  // namespace Toolkit
