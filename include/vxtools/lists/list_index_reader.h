// ListIndexReader: the names and balances of stored elements, read from the index that their list keeps
// (CElDictionary::GetIndex) by filters and sort keys that go through a list element after element.
//
//   ListIndexReader reader;
//   const IndexedField field = IndexedFieldOf(*entry, kMainComponent);   // Once, for the field.
//   if (field != IndexedField::kNone)
//     if (const ListIndexEntry* indexed = reader.Entry(dictionary, recNum)) data = DataOf(*indexed, field);
//
// What it answers is what GetDataPtr answers for the same element and field.
#pragma once

#include <cstdint>
#include <span>

#include "vxtools/export.h"
#include "vxtools/lists/imports/element_dictionary.h"

enum class IndexedField : uint8_t { kNone, kName, kBalance };

// Which field of the index the dictionary entry is, if either.
VXTOOLS_API IndexedField IndexedFieldOf(const DictEntryTag& entry, VxEnumerations::ComponentType component);

inline const void* DataOf(const ListIndexEntry& entry, IndexedField field) {
  return field == IndexedField::kName ? static_cast<const void*>(entry.name) : &entry.balance;
}

class VXTOOLS_API ListIndexReader {
 public:
  // Null for a number without an element. The index is fetched again whenever the list's change counter has
  // moved, and when it was empty, which may only mean that the list could not be read.
  const ListIndexEntry* Entry(CElDictionary* dictionary, int32_t recNum) {
    const EdListTag* list = dictionary->GetEdList();
    if (dictionary != m_dictionary || m_index.empty() || m_changeCounter != list->changeCounter) {
      m_index = dictionary->GetIndex();
      m_dictionary = dictionary;
      m_changeCounter = list->changeCounter;  // Reading the list for the first time changes it.
    }
    if (recNum < 1 || recNum > std::ssize(m_index)) return nullptr;
    const ListIndexEntry& entry = m_index[recNum - 1];
    return entry.name ? &entry : nullptr;
  }

 private:
  CElDictionary* m_dictionary = nullptr;
  std::span<const ListIndexEntry> m_index;
  uint32_t m_changeCounter = 0;
};
