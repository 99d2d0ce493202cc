/*
 * Decides whether a list element passes a filter by fetching the value of the filter's field and
 * handing it to In or InText, which subclasses override. The value comes from the record or header
 * the caller already holds when that yields one, and otherwise from the dictionary or the list's
 * index. The dictionary is reached through the bag the filter was added to, so the element tests
 * here let nothing through for a filter without a bag.
 */
#include "vxtools/lists/filters/filter.h"

#include "vxbasekit/ops.h"
#include "vxtools/lists/filters/filter_bag.h"

CFilter::~CFilter() = default;

bool CFilter::In(void*) { return true; }

bool CFilter::InText(const char* text, size_t /*length*/) { return In(const_cast<char*>(text)); }

// The dictionary entry is looked up once per dictionary and the outcome kept, because this runs
// for each element tested. Component and field id must therefore stay the same once a dictionary
// has been seen.
inline IndexedField CFilter::IndexedFieldIn(CElDictionary* dictionary) {
  if (dictionary != m_fieldKnownFor) {
    const DictEntryTag* entry = dictionary->GetDictEntry(m_component, m_fieldId);
    m_indexedField = entry ? IndexedFieldOf(*entry, m_component) : IndexedField::kNone;
    m_fieldKnownFor = dictionary;
  }
  return m_indexedField;
}

// As GetDataPtr would answer; the list's index has the two fields filtered by most at hand.
inline bool CFilter::StoredElementIn(CElDictionary* dictionary, int32_t recNum) {
  const IndexedField field = IndexedFieldIn(dictionary);
  if (field == IndexedField::kNone) {
    void* data = dictionary->GetDataPtr(recNum, m_component, m_fieldId);
    // An element with no data for the field fails without In being asked, so In can count on a
    // non-null pointer here.
    return data && In(data);
  }
  const ListIndexEntry* entry = m_index.Entry(dictionary, recNum);
  if (!entry) return false;
  if (field == IndexedField::kName) return InText(entry->name, entry->nameLength);
  return In(const_cast<void*>(DataOf(*entry, field)));
}

bool CFilter::ElementIn(int32_t recNum, void* record) {
  if (!m_bag) return false;
  if (GetApplyType() == kApplyToRecNum) return In(&recNum);

  CElDictionary* dictionary = m_bag->GetPDict();
  if (!dictionary) return false;
  // A custom field that is not used in any view cannot narrow the list, so each element passes.
  if (m_component == VxEnumerations::kCustomFieldComponent &&
      !dictionary->FieldIsUsed(m_component, m_fieldId, kUsedInAnyView)) {
    return true;
  }

  void* prepared = dictionary->PrepareForGetDataPtrFromDisk(record, m_component);
  // Without a prepared record the stored element is read. Once one is prepared, a missing field
  // fails the element and there is no second attempt, unlike in GetFilterData.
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

// A subclass that answers true from IWillUseTheCacheIfAsked must override this, since the base has
// no query to run and goes straight to a failing Verify.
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
  // Data missing from both the record and the header is looked for once more in the dictionary, so
  // null comes back only when that has none either.
  return data ? data : dictionary->GetDataPtr(recNum, component, fieldId);
}
