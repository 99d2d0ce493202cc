#include "namebase/list_index.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace Namebase {

void ListIndex::GrowTo(int32_t count) {
  if (count > std::ssize(m_entries)) m_entries.resize(count);
}

void ListIndex::Set(int32_t recNum, const ListIndexEntry* entry, bool isPinned) {
  ListIndexEntry& held = m_entries[recNum - 1];
  if (held.name) {
    m_liveBytes -= held.nameLength + 1;
    m_deadBytes += held.nameLength + 1;
  }
  held = {};
  if (entry) {
    held = *entry;
    held.name = Store({entry->name, entry->nameLength});
    m_liveBytes += entry->nameLength + 1;
  }
  if (!isPinned && m_deadBytes > kChunkSize && m_deadBytes > m_liveBytes) Compact();
}

void ListIndex::Clear(bool isPinned) {
  if (isPinned) std::ranges::move(m_chunks, std::back_inserter(m_keptChunks));
  m_chunks.clear();
  m_entries.clear();
  m_next = nullptr;
  m_room = m_liveBytes = m_deadBytes = 0;
}

const char* ListIndex::Store(std::string_view text) {
  const size_t size = text.size() + 1;
  if (size > m_room) {
    m_room = std::max(size, kChunkSize);
    m_next = m_chunks.emplace_back(std::make_unique_for_overwrite<char[]>(m_room)).get();
  }
  char* const stored = m_next;
  std::memcpy(stored, text.data(), text.size());
  stored[text.size()] = '\0';
  m_next += size;
  m_room -= size;
  return stored;
}

// Only when nothing is pinned: the old chunks go at once.
void ListIndex::Compact() {
  const std::vector<std::unique_ptr<char[]>> old = std::exchange(m_chunks, {});
  m_next = nullptr;
  m_room = m_deadBytes = 0;
  for (ListIndexEntry& entry : m_entries) {
    if (entry.name) entry.name = Store({entry.name, entry.nameLength});
  }
}

}  // namespace Namebase
