#include "vxtools/lists/filters/filter.h"

#include "vxbasekit/ops.h"
#include "vxtools/lists/filters/filter_bag.h"

CFilter::~CFilter() = default;

bool CFilter::In(void*) { return true; }

bool CFilter::InText(const char* text, size_t /*length*/) { return In(const_cast<char*>(text)); }

inline CFilter::FieldSource CFilter::SourceIn(CElDictionary* dictionary) {
  return dictionary == m_sourceKnownFor ? m_source : FindSource(dictionary);
}

CFilter::FieldSource CFilter::FindSource(CElDictionary* dictionary) {
  m_sourceKnownFor = dictionary;
  m_index = {};  // It was another list's.
  m_source = FieldSource::kDictionary;
  if (m_component != VxEnumerations::kMainComponent) return m_source;
  if (const DictEntryTag* entry = dictionary->GetDictEntry(m_component, m_fieldId)) {
    if (m_fieldId == kFieldName) m_source = FieldSource::kIndexedName;
    if (m_fieldId == kFieldBalance && entry->dataType == VxEnumerations::kDictBalType)
      m_source = FieldSource::kIndexedBalance;
  }
  return m_source;
}

// An index that was fetched empty may only have found the list unreadable, so it is asked for again.
inline const ListIndexEntry* CFilter::IndexEntry(CElDictionary* dictionary, int32_t recNum) {
  const EdListTag* list = dictionary->GetEdList();
  if (m_index.empty() || m_indexAt != list->changeCounter) {
    m_index = dictionary->GetIndex();
    m_indexAt = list->changeCounter;  // Reading the list for the first time changes it.
  }
  if (recNum < 1 || recNum > std::ssize(m_index)) return nullptr;
  const ListIndexEntry& entry = m_index[recNum - 1];
  return entry.name ? &entry : nullptr;
}

// As GetDataPtr would answer; the list's index has the two fields filtered by most at hand.
inline bool CFilter::StoredElementIn(CElDictionary* dictionary, int32_t recNum) {
  const FieldSource source = SourceIn(dictionary);
  if (source == FieldSource::kDictionary) {
    void* data = dictionary->GetDataPtr(recNum, m_component, m_fieldId);
    return data && In(data);
  }
  const ListIndexEntry* entry = IndexEntry(dictionary, recNum);
  if (!entry) return false;
  if (source == FieldSource::kIndexedName) return InText(entry->name, entry->nameLength);
  return In(const_cast<BalType*>(&entry->balance));
}

bool CFilter::ElementIn(int32_t recNum, void* record) {
  if (!m_bag) return false;
  if (GetApplyType() == kApplyToRecNum) return In(&recNum);

  CElDictionary* dictionary = m_bag->GetPDict();
  if (!dictionary) return false;
  if (m_component == VxEnumerations::kCustomFieldComponent &&
      !dictionary->FieldIsUsed(m_component, m_fieldId, kUsedInAnyView)) {
    return true;
  }

  void* prepared = dictionary->PrepareForGetDataPtrFromDisk(record, m_component);
  if (!prepared) return StoredElementIn(dictionary, recNum);
  void* data = dictionary->GetDataPtrFromDisk(prepared, recNum, m_component, m_fieldId, true);
  return data && In(data);
}

bool CFilter::ElementInHeader(int32_t recNum, EdListItemHdrTag* header) {
  CElDictionary* dictionary = GetBagDictionary();
  if (!dictionary) return false;
  if (GetApplyType() == kApplyToRecNum) return In(&recNum);

  void* data = FieldIndependentInfo(recNum, nullptr, header).GetFilterData(dictionary, this);
  return data && In(data);
}

bool CFilter::operator==(const CFilter& other) const {
  return m_classId == other.m_classId && m_component == other.m_component && m_fieldId == other.m_fieldId &&
         HasSameValues(other);
}

bool CFilter::FillCacheNow(FilterCache*) {
  return Util::Ops::Verify(false, "FALSE", {__FILE__, __LINE__, "CFilter::FillCacheNow"});
}

CElDictionary* CFilter::GetBagDictionary() const { return m_bag ? m_bag->GetPDict() : nullptr; }

void* FieldIndependentInfo::GetFilterData(CElDictionary* dictionary, const CFilter* filter) const {
  const VxEnumerations::ComponentType component = filter->GetComponentID();
  const int32_t fieldId = filter->GetFieldID();

  void* data = nullptr;
  if (void* prepared = dictionary->PrepareForGetDataPtrFromDisk(diskRecord, component)) {
    data = dictionary->GetDataPtrFromDisk(prepared, recNum, component, fieldId, true);
  } else if (header) {
    data = dictionary->GetHeaderDataPtr(recNum, component, fieldId, header);
  }
  return data ? data : dictionary->GetDataPtr(recNum, component, fieldId);
}
