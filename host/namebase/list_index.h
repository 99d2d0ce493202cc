// The index of one list: for each record number, the element's name and balance, with copies of the names
// kept one after another. A filter that reads only these streams through a few megabytes instead of
// visiting every record.
//
// Each element costs its entry (24 bytes) and its name with a NUL. A replaced name stays where it was until
// the dead names outweigh the live ones; then the live ones are copied together again, unless element data
// is pinned, in which case no text moves or goes away before the pin ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "vxtools/lists/imports/element_dictionary.h"

namespace Namebase {

class ListIndex {
 public:
  // By record number from 1. A null name marks a number without an element.
  std::span<const ListIndexEntry> Entries() const { return m_entries; }

  // Makes room for the record numbers up to `count`, with no element.
  void GrowTo(int32_t count);

  // `entry` names the element's own text, which the index copies. Null takes the element out.
  void Set(int32_t recNum, const ListIndexEntry* entry, bool isPinned);

  // Forgets every element.
  void Clear(bool isPinned);
  // The texts that were kept while element data was pinned.
  void DropUnpinned() { m_keptChunks.clear(); }

 private:
  static constexpr size_t kChunkSize = 64 * 1024;

  const char* Store(std::string_view text);
  void Compact();

  std::vector<ListIndexEntry> m_entries;
  std::vector<std::unique_ptr<char[]>> m_chunks;
  char* m_next = nullptr;  // In the last chunk, which has m_room bytes left.
  size_t m_room = 0;
  size_t m_liveBytes = 0;
  size_t m_deadBytes = 0;
  std::vector<std::unique_ptr<char[]>> m_keptChunks;
};

}  // namespace Namebase
