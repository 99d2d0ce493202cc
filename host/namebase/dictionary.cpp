#include "namebase/dictionary.h"

#include <algorithm>
#include <cstring>

#include "namebase/list.h"
#include "namebase/qualified_name.h"

using namespace VxEnumerations;

namespace Namebase {
namespace {

constexpr int16_t kQualifiedNameSize = 4096;

constexpr Field kCommonFields[] = {
    TextField<&EdListRecord::name>(kFieldName, kElementNameSize),
    ValueField<&EdListRecord::parent>(kFieldParent, kDictListElement, kSourceHeader),
    ValueField<&EdListRecord::type>(kFieldType, kDictEnum, kSourceHeader),
    ValueField<&EdListRecord::inactive>(kFieldInactive, kDictChar, kSourceHeader),
    ValueField<&EdListRecord::sortsLast>(kFieldSortsLast, kDictChar, kSourceHeader),
    ValueField<&EdListRecord::timeStamp>(kFieldTimeStamp, kDictDate),
    ValueField<&EdListRecord::modTimeStamp>(kFieldModTimeStamp, kDictDate),
    TextField<&EdListRecord::description>(kFieldDescription, kElementDescriptionSize),
};

Dictionary& Of(CElDictionary* dictionary) { return static_cast<Dictionary&>(*dictionary); }

}  // namespace

Dictionary::Dictionary(EdListTag* list, const Definition& definition)
    : CElDictionary(list),
      m_stored(std::begin(kCommonFields), std::end(kCommonFields)),
      m_fullNameEntry{kFieldFullName, kDictListElement, sizeof m_recNum, kSourceRecNum, definition.type},
      m_qualifiedNameEntry{kFieldQualifiedName, kDictString, kQualifiedNameSize} {
  m_stored.insert(m_stored.end(), definition.ownFields.begin(), definition.ownFields.end());
  for (Field& field : m_stored) {
    const size_t id = field.entry.fieldId;
    m_storedById.resize(std::max(m_storedById.size(), id + 1));
    m_storedById[id] = &field;
  }
  m_storedById[kFieldParent]->entry.listType = definition.type;
  if (const Field* balance = StoredField(kFieldBalance); balance && balance->entry.dataType == kDictBalType)
    m_balance = balance;

  for (int position = 0; position < definition.customFieldCount; ++position)
    m_customEntries.push_back({position, kDictString, kCustomValueSize});
}

const Field* Dictionary::StoredField(int64_t id) const {
  return id >= 0 && id < std::ssize(m_storedById) ? m_storedById[id] : nullptr;
}

ListIndexEntry Dictionary::IndexEntryOf(const EdListRecord& record) const {
  const char* name = record.name.c_str();
  ListIndexEntry entry = {name, static_cast<uint32_t>(std::strlen(name)), BalType::Zero()};
  if (m_balance) std::memcpy(&entry.balance, m_balance->data(record), sizeof entry.balance);
  return entry;
}

bool Dictionary::TextsFit(const EdListRecord& record) const {
  const auto fieldFits = [&](const Field& field) {
    return field.entry.dataType != kDictString ||
           std::strlen(static_cast<const char*>(field.data(record))) < size_t(field.entry.dataSize);
  };
  const auto valueFits = [](const Util::TString& value) { return value.Length() < kCustomValueSize; };
  return std::ranges::all_of(m_stored, fieldFits) && record.customValues.size() <= m_customEntries.size() &&
         std::ranges::all_of(record.customValues, valueFits);
}

DictEntryTag* Dictionary::Entry(ComponentType component, int32_t fieldId) {
  if (component == kCustomFieldComponent)
    return fieldId >= 0 && fieldId < CustomFieldCount() ? &m_customEntries[fieldId] : nullptr;
  if (component != kMainComponent) return nullptr;
  if (fieldId == kFieldFullName) return &m_fullNameEntry;
  if (fieldId == kFieldQualifiedName) return &m_qualifiedNameEntry;
  return StoredField(fieldId) ? &m_storedById[fieldId]->entry : nullptr;
}

void* Dictionary::Data(const EdListRecord& record, int32_t recNum, ComponentType component, int32_t fieldId) {
  const void* data = nullptr;
  if (component == kMainComponent) {
    const Field* field = StoredField(fieldId);
    data = field ? field->data(record) : DerivedData(record, recNum, fieldId);
  } else if (Entry(component, fieldId)) {
    data = fieldId < std::ssize(record.customValues) ? record.customValues[fieldId].c_str() : "";
  }
  return const_cast<void*>(data);
}

const void* Dictionary::DerivedData(const EdListRecord& record, int32_t recNum, int32_t fieldId) {
  if (fieldId == kFieldFullName) return &(m_recNum = recNum);
  if (fieldId != kFieldQualifiedName) return nullptr;
  WriteQualifiedName(m_qualifiedName, AsList(GetEdList()), recNum, record);
  return m_qualifiedName.c_str();
}

}  // namespace Namebase

using Namebase::AsList;
using Namebase::Of;

DictEntryTag* CElDictionary::GetDictEntry(ComponentType component, int32_t fieldId) {
  return Of(this).Entry(component, fieldId);
}

bool CElDictionary::FieldIsUsed(ComponentType component, int32_t fieldId, FieldUseQuery) {
  if (!GetDictEntry(component, fieldId)) return false;
  if (component != kCustomFieldComponent) return true;
  for (int view = 0; m_list->customFields && view < EdListCustomFieldBlock::kViews; ++view) {
    if (std::ranges::count(m_list->customFields->Shown(view), fieldId) > 0) return true;
  }
  return false;
}

bool CElDictionary::IsCalculatedField(ComponentType component, int32_t fieldId) {
  const DictEntryTag* entry = GetDictEntry(component, fieldId);
  return entry && entry->dataSource == kSourceCalculated;
}

bool CElDictionary::IsFromMemoryField(ComponentType component, int32_t fieldId) {
  const DictEntryTag* entry = GetDictEntry(component, fieldId);
  return entry && entry->dataSource != kSourceRecord;
}

void* CElDictionary::GetDataPtr(int32_t recNum, ComponentType component, int32_t fieldId) {
  const EdListRecord* record = AsList(m_list).RecordOf(recNum);
  return record ? Of(this).Data(*record, recNum, component, fieldId) : nullptr;
}

std::span<const ListIndexEntry> CElDictionary::GetIndex() { return AsList(m_list).Index(); }

void* CElDictionary::GetHeaderDataPtr(int32_t recNum, ComponentType component, int32_t fieldId,
                                      const EdListItemHdrTag* header) {
  const DictEntryTag* entry = GetDictEntry(component, fieldId);
  if (!entry || entry->dataSource != kSourceHeader) return nullptr;
  if (!header) return GetDataPtr(recNum, component, fieldId);
  return header->record ? Of(this).Data(*header->record, recNum, component, fieldId) : nullptr;
}

void* CElDictionary::GetDataPtrFromDisk(void* prepared, int32_t recNum, ComponentType component,
                                        int32_t fieldId, bool withCalculated) {
  if (withCalculated && IsCalculatedField(component, fieldId)) {
    if (void* latest = GetDataPtr(recNum, component, fieldId)) return latest;
  }
  return Of(this).Data(*static_cast<const EdListRecord*>(prepared), recNum, component, fieldId);
}

Util::TString CElDictionary::GetDataForPrimaryField(const void* record) const {
  const auto& edited = *static_cast<const EdListRecord*>(record);
  return LevelName(AsList(m_list), edited, edited.name.View());
}

CElDictionary* GetElDictionary(DictIdType id) {
  // The numbering only swaps two lists, so it is its own inverse.
  EdListTag* list = EdListListGetEdList(DictIdOf(static_cast<EdListTypeType>(id)));
  return list ? &AsList(list).GetDictionary() : nullptr;
}
