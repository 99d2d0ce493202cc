#include "vxtools/lists/filters/filter.h"

#include "vxbasekit/ops.h"
#include "vxtools/lists/filters/filter_bag.h"

CFilter::~CFilter() = default;

bool CFilter::In(void*) { return true; }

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
  void* data = prepared ? dictionary->GetDataPtrFromDisk(prepared, recNum, m_component, m_fieldId, true)
                        : dictionary->GetDataPtr(recNum, m_component, m_fieldId);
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
