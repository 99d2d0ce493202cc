// The fields of one list, by id.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "namebase/definition.h"

namespace Namebase {

class Dictionary final : public CElDictionary {
 public:
  Dictionary(EdListTag* list, const Definition& definition);

  // The members of the memory record, other than the custom values.
  std::span<const Field> StoredFields() const { return m_stored; }
  // Null when the list has no such member.
  const Field* StoredField(int64_t id) const;
  int CustomFieldCount() const { return static_cast<int>(m_customEntries.size()); }

  // Whether every text of the record has room in its field.
  bool TextsFit(const EdListRecord& record) const;

  // What the list's index holds for the record.
  ListIndexEntry IndexEntryOf(const EdListRecord& record) const;

  DictEntryTag* Entry(ComponentType component, int32_t fieldId);
  void* Data(const EdListRecord& record, int32_t recNum, ComponentType component, int32_t fieldId);

 private:
  const void* DerivedData(const EdListRecord& record, int32_t recNum, int32_t fieldId);

  std::vector<Field> m_stored;
  std::vector<Field*> m_storedById;
  const Field* m_balance = nullptr;  // Where the list has one.
  std::vector<DictEntryTag> m_customEntries;
  DictEntryTag m_fullNameEntry;
  DictEntryTag m_qualifiedNameEntry;

  // The latest values of those two, which no record holds.
  int32_t m_recNum = 0;
  std::string m_qualifiedName;
};

}  // namespace Namebase
