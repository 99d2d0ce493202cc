/*
 * Orders the items of a list by a sequence of keys and, unless the sort is free, keeps children
 * under their parents. BuildKey packs the used fields one after another into the item's key area
 * and CompareKeys walks the same area, so both must skip the same keys and step by the same
 * widths. Compare settles the hierarchy first, climbing to two siblings where needed, and then
 * compares their keys. While m_keyRecNum is set, the data in m_keyData stands in for the stored
 * level and parent of that record.
 */
#include "vxtools/lists/sorting/sort_bag.h"

#include <algorithm>
#include <new>

#include "vxbasekit/ops.h"
#include "vxtools/lists/sorting/name_keys.h"
#include "vxtools/lists/sorting/value_keys.h"

using namespace VxEnumerations;

namespace {

// An enumeration sorts as the integer of its width.
DictDataType SortedType(const DictEntryTag& entry) {
  if (entry.GetDataType() != kDictEnum) return entry.GetDataType();
  switch (entry.GetDataSize()) {
    case sizeof(int8_t): return kDictChar;
    case sizeof(int16_t): return kDictShort;
    case sizeof(int32_t): return kDictLong;
    // An enumeration of another size gets no key, as CreateSort has no case for an opaque type.
    default: return kDictOpaque;
  }
}

char* KeyArea(ElfListItemType* item, int16_t offset) { return reinterpret_cast<char*>(item) + offset; }

// Whether what was built into `item` can be trusted, by the mark of the view of `first`.
bool IsCached(const ElfListItemType* first, const ElfListItemType* item) {
  // An item that has since been given another record number fails the last test, so its old key is
  // not used for the new record.
  return first->view && first->view->keysAreCached && item->keyRecNum == item->recNum;
}

}  // namespace

CSortBag::~CSortBag() = default;

// ---- Making it

void CSortBag::AddDictEntrySort(CElDictionary* dictionary, DictEntryTag* entry, ComponentType component,
                                bool descending) {
  // A type without a sort class, or a failed allocation, adds no key, and the bag then sorts
  // without that field. A calculated field is noted all the same.
  if (CSort* key = CreateSort(entry, component, descending)) Add(key);
  if (dictionary->IsCalculatedField(component, entry->GetFieldId())) m_hasCalculatedFields = true;
}

// The caller must take ownership of the result, which may be null.
CSort* CSortBag::CreateSort(DictEntryTag* entry, ComponentType component, bool descending) {
  const int32_t field = entry->GetFieldId();
  CSort* key = nullptr;
  switch (SortedType(*entry)) {
    case kDictChar: key = new (std::nothrow) CCharSort(component, field, descending); break;
    case kDictShort: key = new (std::nothrow) CShortSort(component, field, descending); break;
    case kDictLong: key = new (std::nothrow) CLongSort(component, field, descending); break;
    case kDictString: key = new (std::nothrow) CStringSort(component, field, descending); break;
    case kDictBalType: key = new (std::nothrow) CBalTypeSort(component, field, descending); break;
    case kDictDate: key = new (std::nothrow) CDateTypeSort(component, field, descending); break;
    case kDictTimeType: key = new (std::nothrow) CTimeTypeSort(component, field, descending); break;
    case kDictFloat: key = new (std::nothrow) CFloatSort(component, field, descending); break;
    case kDictCurrency: key = new (std::nothrow) CCurrencyCodeSort(component, field, descending); break;
    case kDictListElement:
      // m_freeSort is passed as useIndex: a free sort compares qualified names, by rank where it
      // can, and a hierarchical one compares full names. The flag is read here, so changing it
      // later does not alter keys already made.
      key = entry->GetDataSource() == kSourceRecNum
                ? new (std::nothrow)
                      CEdListRecNumSort(entry->GetEdList(), component, field, m_freeSort, descending)
                : new (std::nothrow) CEdListSort(entry->GetEdList(), component, field, descending);
      break;
    default: break;
  }
  if (key) key->SetSortBag(this);
  return key;
}

bool CSortBag::UsesDiskFields() {
  return std::ranges::any_of(m_keys, [&](const CSortPtr& key) {
    return key->FieldIsUsed(m_dictionary) &&
           !m_dictionary->IsFromMemoryField(key->m_component, key->m_fieldId);
  });
}

bool CSortBag::operator==(const CSortBag& other) const {
  // Two bags without a dictionary can be equal, but a bag with one never equals a bag without.
  const bool haveOneDictionary = m_dictionary && other.m_dictionary
                                     ? m_dictionary->GetDictId() == other.m_dictionary->GetDictId()
                                     : m_dictionary == other.m_dictionary;
  return m_hasCalculatedFields == other.m_hasCalculatedFields && m_freeSort == other.m_freeSort &&
         haveOneDictionary &&
         std::ranges::equal(m_keys, other.m_keys,
                            [](const CSortPtr& a, const CSortPtr& b) { return *a == *b; });
}

// ---- Keys

void CSortBag::PrepareToSortOrSearch() {
  for (const CSortPtr& key : m_keys) key->PrepareToSortOrSearch();
}

void CSortBag::DoneWithSortingOrSearching() {
  for (const CSortPtr& key : m_keys) key->DoneWithSortingOrSearching();
}

int16_t CSortBag::GetKeySize() {
  int16_t size = 0;
  for (const CSortPtr& key : m_keys) {
    if (key->FieldIsUsed(m_dictionary)) size += key->m_width;
  }
  return size;
}

// With keyOffset 16 and used keys of widths 4 and 20, the fields start at 16 and 20 and take 24
// bytes, the sum that GetKeySize returns.
void CSortBag::BuildKey(ElfListItemType* item, ElfListKeyDataType* keyData) {
  char* area = KeyArea(item, item->keyOffset);
  for (const CSortPtr& key : m_keys) {
    if (!key->FieldIsUsed(m_dictionary)) continue;
    m_keyRecNum = keyData->record || keyData->header ? item->recNum : 0;
    // At most one of the two is kept, the record before the header, which lets LevelOf test the
    // header first. Only pointers are held, so the caller's data must outlive their use, up to
    // ClearKeyData or the next key built.
    m_keyData = {keyData->record, keyData->record ? nullptr : keyData->header};
    key->Pack(area, FieldData(*key, item->recNum, *keyData));
    area += key->m_width;
  }
  // Marks the key as built for this record, which is what IsCached looks for.
  item->keyRecNum = item->recNum;
}

// Header fields come from the header given. Others come from the record given if it can be
// prepared, else from the list index for an indexed field, else from the dictionary. A null result
// is packed as zeros.
const void* CSortBag::FieldData(const CSort& key, int32_t recNum, const ElfListKeyDataType& keyData) {
  if (key.m_dataSource == kSourceHeader)
    return m_dictionary->GetHeaderDataPtr(recNum, key.m_component, key.m_fieldId, keyData.header);
  if (void* prepared = m_dictionary->PrepareForGetDataPtrFromDisk(keyData.record, key.m_component))
    return m_dictionary->GetDataPtrFromDisk(prepared, recNum, key.m_component, key.m_fieldId, true);
  if (key.m_indexedField == IndexedField::kNone)
    return m_dictionary->GetDataPtr(recNum, key.m_component, key.m_fieldId);
  const ListIndexEntry* entry = m_index.Entry(m_dictionary, recNum);
  return entry ? DataOf(*entry, key.m_indexedField) : nullptr;
}

void CSortBag::ClearKeyData() {
  m_keyRecNum = 0;
  m_keyData = {};
}

// ---- Comparing

// Nearly every comparison of a sort ends here, so this is inlined into Compare.
inline int CSortBag::CompareKeys(ElfListItemType* a, ElfListItemType* b) {
  int16_t offset = a->keyOffset;
  for (const CSortPtr& key : m_keys) {
    if (!key->FieldIsUsed(m_dictionary)) continue;
    // Only b is refreshed here, when its key is not cached; the key of a must have been built
    // beforehand. Both are read at the offset of a.
    if (key->m_dataSource == kSourceCalculated && !IsCached(a, b))
      key->Pack(KeyArea(b, offset), m_dictionary->GetDataPtr(b->recNum, key->m_component, key->m_fieldId));
    if (const int order = key->Compare(KeyArea(a, offset), KeyArea(b, offset))) return order;
    offset += key->m_width;
  }
  return 0;
}

int CSortBag::CompareSorts(ElfListItemType* a, ElfListItemType* b) { return CompareKeys(a, b); }

inline int CSortBag::CompareSiblings(ElfListItemType* a, ElfListItemType* b) {
  const int order = CompareKeys(a, b);
  // Ties between keys fall back to the position in the list, to which the keys' directions are not
  // applied.
  return order != 0 ? order : FlaggedIndexPositionCompare(m_dictionary->GetEdList(), a, b);
}

// An item whose key is cached holds the level that the key was built with. The edited record's item is
// still asked of its key data.
inline CSortBag::Levels CSortBag::LevelsOf(ElfListItemType* a, ElfListItemType* b) const {
  if (IsCached(a, b) && IsCached(a, a) && a->recNum != m_keyRecNum) return {a->sublevel, b->sublevel};
  return LevelsAsked(a, b);
}

CSortBag::Levels CSortBag::LevelsAsked(ElfListItemType* a, ElfListItemType* b) const {
  const int16_t levelB =
      IsCached(a, b) ? b->sublevel : EdListElementGetSublevel(m_dictionary->GetEdList(), b->recNum, nullptr);
  // Only a may be the edited record, so only its level is asked through the key data.
  return {LevelOf(a->recNum), levelB};
}

int CSortBag::Compare(const void* a, const void* b) {
  auto* first = static_cast<ElfListItemType*>(const_cast<void*>(a));
  auto* second = static_cast<ElfListItemType*>(const_cast<void*>(b));
  if (m_keys.empty()) return FlaggedIndexPositionCompare(m_dictionary->GetEdList(), first, second);
  if (first->recNum == second->recNum) return 0;
  if (!m_freeSort) {
    const Levels levels = LevelsOf(first, second);
    // Two records at the top level are siblings already and need no climb.
    if (levels.a != 0 || levels.b != 0) return CompareInHierarchy(first, levels.a, second, levels.b);
  }
  return CompareSiblings(first, second);
}

// Say a is record 7 at level 2 under 4, and b is record 5 at level 1, while 4 and 5 share parent
// 2. Then a is raised to 4, the parents agree at once, and 4 is compared with 5.
int CSortBag::CompareInHierarchy(ElfListItemType* a, int16_t levelA, ElfListItemType* b, int16_t levelB) {
  int32_t ancestorA = levelA > levelB ? AncestorAt(levelB, a->recNum, levelA) : a->recNum;
  int32_t ancestorB = levelB > levelA ? AncestorAt(levelA, b->recNum, levelB) : b->recNum;
  // A shared ancestor here means that one item lies above the other. The shallower one goes first,
  // whatever the direction of the keys.
  if (ancestorA == ancestorB) return levelA > levelB ? 1 : -1;

  // The key data is asked only for the first parent of a; later steps use stored parents. A side
  // that has reached the top waits at 0 while the other climbs, so the loop ends at a common
  // parent or with both at 0.
  for (int32_t parentA = ParentOf(ancestorA), parentB = StoredParentOf(ancestorB); parentA != parentB;) {
    if (parentA != 0) parentA = StoredParentOf(ancestorA = parentA);
    if (parentB != 0) parentB = StoredParentOf(ancestorB = parentB);
  }
  return CompareAncestors(a, ancestorA, b, ancestorB);
}

int CSortBag::CompareAncestors(ElfListItemType* a, int32_t ancestorA, ElfListItemType* b, int32_t ancestorB) {
  // The numbers are saved first because the fetch below overwrites a and b and may leave either
  // null.
  const int32_t givenA = a->recNum, givenB = b->recNum;
  const bool fetchA = ancestorA != givenA, fetchB = ancestorB != givenB;
  if ((!fetchA && !fetchB) || ElfListGetItemPtrs(a->view, ancestorA, &a, fetchA, ancestorB, &b, fetchB))
    return CompareSiblings(a, b);

  VX_LOG(
      "Cannot find one of the record's parents in the elf-list.  Parent (missing) is %d; original kid being "
      "compared was %d.",
      a ? ancestorB : ancestorA, a ? givenB : givenA);
  // The side whose item was found sorts after the side whose item is missing; if both are missing
  // they tie.
  return a ? 1 : b ? -1 : 0;
}

int16_t CSortBag::LevelOf(int32_t recNum) const {
  const ElfListKeyDataType keyData = recNum == m_keyRecNum ? m_keyData : ElfListKeyDataType();
  if (keyData.header) return keyData.header->GetSublevel();
  return EdListElementGetSublevel(m_dictionary->GetEdList(), recNum, keyData.record);
}

// This and the next answer 0 for every parent that means the top.
int32_t CSortBag::ParentOf(int32_t recNum) const {
  // Key data applies to its own record only; other records get an empty one and are read from the
  // list.
  const ElfListKeyDataType keyData = recNum == m_keyRecNum ? m_keyData : ElfListKeyDataType();
  if (keyData.record)
    return std::max(EdListElementGetParent(m_dictionary->GetEdList(), recNum, keyData.record), 0);
  return keyData.header ? std::max(keyData.header->GetParent(), 0) : StoredParentOf(recNum);
}

int32_t CSortBag::StoredParentOf(int32_t recNum) const {
  const EdListItemHdrTag* header = EdListGetElementHeader(m_dictionary->GetEdList(), recNum);
  return header ? std::max(header->GetParent(), 0) : 0;
}

// Or the topmost ancestor, when none is at that level.
int32_t CSortBag::AncestorAt(int16_t wantedLevel, int32_t recNum, int16_t level) const {
  // An edited record may name its own descendant as its parent, so its word is taken only once.
  for (bool metKeyData = false; level > 0 && level != wantedLevel;) {
    const int32_t parent = metKeyData ? StoredParentOf(recNum) : ParentOf(recNum);
    if (parent == 0) break;
    metKeyData = metKeyData || recNum == m_keyRecNum;
    recNum = parent;
    // The level is read from the list at each step rather than counted down, so it is the stored
    // level of the record reached.
    level = EdListElementGetSublevel(m_dictionary->GetEdList(), recNum, nullptr);
  }
  return recNum;
}
