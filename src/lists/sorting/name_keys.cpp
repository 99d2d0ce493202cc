/*
 * Compares keys that are codes or record numbers by the texts they stand for. The simpler classes
 * only supply the text of one value, while CEdListRecNumSort and CEmpPItemTypeSort compare whole
 * keys themselves. CEdListRecNumSort chooses among ranks from the name index, names read from the
 * list, and the name in the record data that the bag holds. During a run it keeps one list element
 * and moves it from record to record.
 */
#include "vxtools/lists/sorting/name_keys.h"

#include <algorithm>

#include "vxtools/core/imports/choicebox.h"
#include "vxtools/core/string_ids.h"
#include "vxtools/core/string_lists.h"
#include "vxtools/lists/sorting/sort_bag.h"

using Util::TString;

namespace {

int Collate(const TString& a, const TString& b) { return GlueCompare(a.c_str(), b.c_str()); }

template <class Element>
int CompareQualifiedNames(Element (&pair)[2], int32_t a, int32_t b) {
  // Each side has its own element, so loading b leaves a loaded.
  pair[0].SetRecNum(a);
  pair[1].SetRecNum(b);
  return Collate(pair[0].GetQualifiedName(), pair[1].GetQualifiedName());
}

}  // namespace

TString CTransTypeSort::TextOf(uint16_t type) const { return GetVXWinString(kTransactionTypeList, type); }

TString CUserSort::TextOf(int16_t userId) const { return VXGetUserName(userId, kSearchAllUsers); }

int CUserSort::CompareTexts(const char* a, const char* b) const {
  return Util::CompareStrings(a, b, Util::kIgnoreCase);
}

TString CCurrencyCodeSort::TextOf(int32_t recNum) const { return CCurrency(recNum).GetCode(); }

bool CEdListSort::IsAlike(const CSort& other) const {
  // The class check must come first, since it is what makes the downcast valid; the overrides that
  // call this one rely on it too.
  return IsOfSameClass(other) && m_list == static_cast<const CEdListSort&>(other).m_list;
}

TString CEdListSort::TextOf(int32_t recNum) const { return LentElement(m_list, recNum)->GetQualifiedName(); }

bool CEdListDescNameSort::IsAlike(const CSort& other) const {
  return CEdListSort::IsAlike(other) && m_show == static_cast<const CEdListDescNameSort&>(other).m_show;
}

TString CEdListDescNameSort::TextOf(int32_t recNum) const {
  return LentElement(m_list, recNum)->GetNameAndDescription(m_show);
}

// ---- CEdListRecNumSort

CEdListRecNumSort::CEdListRecNumSort(EdListTag* list, ComponentType component, int32_t fieldId, bool useIndex,
                                     bool descending)
    : CEdListSort(list, component, fieldId, descending), m_useIndex(useIndex) {
  if (!useIndex) return;
  m_index = std::make_unique<CEDListFullNameSort>();
  // When no index can be built, m_useIndex stays set, so comparisons still go by qualified name,
  // but read it from the list.
  if (!m_index->BuildSortedIndex(list)) m_index.reset();
}

bool CEdListRecNumSort::IsAlike(const CSort& other) const {
  return CEdListSort::IsAlike(other) && m_useIndex == static_cast<const CEdListRecNumSort&>(other).m_useIndex;
}

void CEdListRecNumSort::PrepareToSortOrSearch() {
  CEdListSort::PrepareToSortOrSearch();
  // Makes the first comparison by rank in the new run check the index again.
  m_indexCheckedAt.reset();
}

void CEdListRecNumSort::DoneWithSortingOrSearching() {
  CEdListSort::DoneWithSortingOrSearching();
  m_element.reset();
}

int CEdListRecNumSort::Compare(const void* a, const void* b) {
  const auto first = LoadSortKey<int32_t>(a), second = LoadSortKey<int32_t>(b);
  // Only the first key is matched with the bag's record, so an edited item has to be passed as a.
  // The ranks come from the list's own elements and not from that record, so they are bypassed for
  // it.
  const void* editedRecord = m_bag->GetRecNum() == first ? m_bag->GetData() : nullptr;
  if (!editedRecord && m_index && m_index->HasSortedIndex(m_list))
    return Directed(CompareRanks(first, second));

  const int order = editedRecord ? CompareEdited(first, editedRecord, second)
                                 : Collate(FullNameOf(first), FullNameOf(second));
  // When lookups are not being kept for a run, the element is given up after each comparison.
  if (!m_keepLookup) m_element.reset();
  return Directed(order);
}

int CEdListRecNumSort::CompareEdited(int32_t edited, const void* record, int32_t other) {
  const TString newName = m_bag->GetPDict()->GetDataForPrimaryField(record);
  if (!m_useIndex) return Collate(newName, FullNameOf(other));

  // Under the path of the parent that the record names, which may be new, unless only the lowest level shows.
  const auto& edits = *static_cast<const EdListRecord*>(record);
  const bool showsPaths =
      m_list->type != VxEnumerations::kAccountList || !PreferencesOrDefaults().GetShowLowestSub();
  TString qualified = newName;
  if (showsPaths && edits.parent > 0) {
    // Load hands out the one shared element, so the parent's name must be copied into the result
    // before the other record is loaded below. Parent "Auto" and new name "Fuel" give "Auto", the
    // separator and "Fuel"; an invalid parent leaves just "Fuel".
    if (const CAbstractEdListElement& parent = Load(edits.parent); parent.IsValid())
      qualified = parent.GetQualifiedName() + std::string_view(&kLevelSeparator, 1) + newName.View();
  }

  // A descendant of the edited element sorts under the new name, which that shows with the number.
  const CAbstractEdListElement& element = Load(other);
  const std::string_view bareName = edits.name.View();
  return Collate(qualified, element.GetSublevel() > 0 ? element.GetQualifiedNameWithData(edited, bareName)
                                                      : element.GetQualifiedName());
}

int CEdListRecNumSort::CompareRanks(int32_t a, int32_t b) {
  if (m_indexCheckedAt != m_list->changeCounter) {
    // A failed rebuild leaves no index behind, so the next Compare finds none and goes by name.
    if (!m_index->RebuildSortedIndex(m_list)) return 0;
    // Remembering the counter spares a rebuild check on every comparison until the list changes.
    m_indexCheckedAt = m_list->changeCounter;
  }
  return m_index->SortedValue(m_list, a) - m_index->SortedValue(m_list, b);
}

const CAbstractEdListElement& CEdListRecNumSort::Load(int32_t recNum) {
  if (m_element) {
    (*m_element)->SetRecNum(recNum);
  } else {
    m_element.emplace(m_list, recNum);
  }
  return **m_element;
}

// Returns a text of its own, because both sides of a comparison are read through the same element.
TString CEdListRecNumSort::FullNameOf(int32_t recNum) {
  const CAbstractEdListElement& element = Load(recNum);
  return m_useIndex ? element.GetQualifiedName() : element.GetFullName();
}

// ---- CEmpPItemTypeSort

int CEmpPItemTypeSort::Compare(const void* a, const void* b) {
  const auto first = LoadSortKey<EmpPItemSortKey>(a), second = LoadSortKey<EmpPItemSortKey>(b);
  const int order = CompareQualifiedNames(m_employees, first.employee, second.employee);
  // The payroll item decides only between equal employee names. The direction is applied once, to
  // the combined result.
  return Directed(order != 0 ? order
                             : CompareQualifiedNames(m_payrollItems, first.payrollItem, second.payrollItem));
}

bool CEmpPItemTypeSort::IsAlike(const CSort& other) const {
  if (!IsOfSameClass(other)) return false;
  const auto& sort = static_cast<const CEmpPItemTypeSort&>(other);
  return std::ranges::equal(m_employees, sort.m_employees) &&
         std::ranges::equal(m_payrollItems, sort.m_payrollItems);
}
