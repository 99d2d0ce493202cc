/*
 * Learns from the dictionary where a sort field's value comes from and how wide it is, and packs
 * values into keys of that width. LookUp has to find the field before its source or width is asked
 * for. A run opened by PrepareToSortOrSearch keeps the result of the lookup.
 */
#include "vxtools/lists/sorting/sort_key.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "vxbasekit/ops.h"

using namespace VxEnumerations;

CSort::~CSort() = default;

bool CSort::operator==(const CSort& other) const {
  return m_component == other.m_component && m_fieldId == other.m_fieldId &&
         m_descending == other.m_descending && IsAlike(other);
}

// Compares the exact dynamic classes, so a base and a class derived from it differ.
bool CSort::IsOfSameClass(const CSort& other) const { return typeid(*this) == typeid(other); }

void CSort::PrepareToSortOrSearch() {
  m_lookedUp = false;
  m_keepLookup = true;
}

bool CSort::LookUp(CElDictionary* dictionary) {
  m_lookedUp = m_keepLookup;
  const bool mayBeUsed = dictionary && (m_component != kCustomFieldComponent ||
                                        dictionary->FieldIsUsed(m_component, m_fieldId, kUsedInAnyView));
  const DictEntryTag* entry = mayBeUsed ? dictionary->GetDictEntry(m_component, m_fieldId) : nullptr;
  // Without an entry the earlier source and width stay in place; only the false result tells that
  // they no longer apply.
  if (entry) {
    m_dataSource = entry->GetDataSource();
    m_width = std::min(entry->GetDataSize(), kWidestKey);
    m_isText = entry->GetDataType() == kDictString;
    m_indexedField = IndexedFieldOf(*entry, m_component);
  }
  return m_fieldIsUsed = entry != nullptr;
}

DictDataSourceType CSort::DictionaryDataSource() const {
  VX_VERIFY(m_fieldIsUsed);
  return m_dataSource;
}

int16_t CSort::FilterDataSize() const {
  VX_VERIFY(m_fieldIsUsed);
  return m_width;
}

void CSort::Pack(char* key, const void* data) const {
  const auto* bytes = static_cast<const char*>(data);
  // In a width of 5, "Oak" is packed as three letters and two zeros, while "Maple" fills the key
  // and leaves no NUL. Null data gives all zeros, so no bytes of an earlier key remain.
  const size_t size = !bytes ? 0 : m_isText ? strnlen(bytes, m_width) : m_width;
  std::fill(std::copy_n(bytes, size, key), key + m_width, 0);
}
